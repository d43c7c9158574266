// The region statement of a mission script: one region of the starting
// globe, every value required.

#include "emissions/records/attr_tables.h"
#include "core/logging.h"
#include "luaR/frame_loan.h"
#include "luaR/lua_params.h"
#include "lua_emissions/detail/fields.h"
#include "lua_emissions/detail/readers.h"
#include "lua_emissions/read.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace lua_emissions {

namespace {

using namespace detail;

// The names of the attribute table, for the check of every key of "attr".
bool is_region_attr(std::string_view name)
{
    // Built once, on the first call, from the same region_attrs table that read_attrs walks, so
    // the two checks always agree.
    static const std::unordered_set<std::string_view> names = [] {
        std::unordered_set<std::string_view> set;
        for (const auto& row : emissions::region_attrs)
            set.insert(row.name);
        return set;
    }();
    return names.count(name) != 0;
}

// Every attribute of the table, in its order; then no string key that names
// none.
void read_attrs(lua_State* L, const std::string& id, emissions::region& r)
{
    lua_getfield(L, 1, "attr");
    luaR::check_type(L, -1, LUA_TTABLE, "attr");
    // An absolute index, because the values pushed in the loops move the table away from -1.
    const int attrs = lua_gettop(L);
    for (const auto& row : emissions::region_attrs) {
        lua_getfield(L, attrs, row.name);
        // Every attribute of the table is required; for example, a missing gdp in region "eu"
        // gives "attr.gdp missing in eu".
        if (lua_isnil(L, -1))
            luaR::error(L, std::string("attr.") + row.name + " missing in " + logging::bounded(id));
        const std::string path = std::string("attr.") + row.name;
        luaR::check_type(L, -1, LUA_TNUMBER, path.c_str());
        // Stored through the row's member pointer, so the table alone decides which field of the
        // region each name fills.
        r.*row.member = lua_tonumber(L, -1);
        lua_pop(L, 1);
    }
    lua_pushnil(L);
    while (lua_next(L, attrs)) {
        // Only string keys are checked, so numeric keys in "attr" are ignored rather than refused.
        if (lua_type(L, -2) == LUA_TSTRING) {
            const std::string name = luaR::string_at(L, -2);
            if (!is_region_attr(name))
                luaR::error(L, "region " + logging::bounded(id) + ": unknown attr " + logging::bounded(name));
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

void read_ages(lua_State* L, emissions::region& r)
{
    lua_getfield(L, 1, "ages");
    luaR::check_type(L, -1, LUA_TTABLE, "ages");
    // The region's ages array fixes the count: entries 1 up to its size are all required numbers,
    // and any further entries are ignored.
    for (std::size_t age = 0; age < r.ages.size(); ++age) {
        lua_rawgeti(L, -1, static_cast<int>(age) + 1);
        luaR::check_type(L, -1, LUA_TNUMBER, "ages[?]");
        r.ages[age] = lua_tonumber(L, -1);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

} // namespace

int read_region(lua_State* L)
{
    auto& regions = luaR::lent<std::map<std::string, emissions::region>>(L);
    luaL_checktype(L, 1, LUA_TTABLE);
    const std::string id = string_field(L, 1, "id", "id");
    emissions::region r;
    r.emissions_dump_co2 = number_field(L, 1, "emissions_dump_co2", "emissions_dump_co2");
    read_attrs(L, id, r);
    lua_getfield(L, 1, "tag");
    // Missing tags only log a warning, and the region keeps an empty tag set; any other non-table
    // value is an error.
    if (lua_isnil(L, -1)) {
        VRDN_WARNING << "region without tags: " << logging::excerpt(id);
    } else {
        luaR::check_type(L, -1, LUA_TTABLE, "tag");
        // read_tags is given the absolute index of the tag table.
        read_tags(L, lua_gettop(L), r.tags);
    }
    lua_pop(L, 1);
    read_ages(L, r);
    r.abandoned = boolean_field(L, 1, "abandoned", "abandoned");
    r.reset_per_turn_trackers();
    // The first region of an id stays.
    regions.emplace(id, std::move(r));
    return 0;
}

} // namespace lua_emissions
