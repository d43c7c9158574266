// Effect tables of cards: each becomes one effect primitive bound to the
// values its table gives.

#include "emissions/turn/eeffect_impl.h"
#include "emissions/turn/rules_by_name.h"
#include "lua_emissions/detail/fields.h"
#include "lua_emissions/detail/malformed_object.h"
#include "lua_emissions/detail/readers.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lua_emissions::detail {

namespace eff = emissions::eff;

namespace {

// Any of the six tag operators.
emissions::op::tag_operator as_op(lua_State* L, int index)
{
    // Same field and error path as as_op_nontmp, but looked up in the tag table, so an operator
    // that attributes lack is accepted here.
    return as_word(L, index, "op", "effects[?][?].op", "op", emissions::op::tag_by_name);
}

// Attributes have no temporary operators.
emissions::op::attr_operator as_op_nontmp(lua_State* L, int index)
{
    return as_word(L, index, "op", "effects[?][?].op", "op", emissions::op::attr_by_name);
}

double number(lua_State* L, int index, const char* key)
{
    // The error path names the field; for example, key "young" gives "effects[?][?].young".
    const std::string name = std::string("effects[?][?].") + key;
    return number_field(L, index, key, name.c_str());
}

std::vector<eff::set_mix_frac::entry> mix_entries(lua_State* L, int index)
{
    // During the loop the stack holds the attrs list at list, then one element and its value on
    // top. Both are popped for each element, and the final pop removes the ending nil and the
    // list.
    lua_getfield(L, index, "attrs");
    luaR::check_type(L, -1, LUA_TTABLE, "effects[?][?].attrs");
    const int list = lua_gettop(L);
    std::vector<eff::set_mix_frac::entry> entries;
    for (int i = 1;; ++i) {
        push_element(L, list, i);
        // The list ends at the first nil element, so entries after a gap are not read.
        if (lua_isnil(L, -1))
            break;
        const auto attr = as_attr<emissions::region>(L, -1);
        lua_getfield(L, -1, "value");
        std::optional<double> value;
        // A missing value leaves the entry's value empty; a present value that is not a number is
        // an error.
        if (!lua_isnil(L, -1)) {
            luaR::check_type(L, -1, LUA_TNUMBER, "effects[?][?].values[?][2]");
            value = lua_tonumber(L, -1);
        }
        entries.emplace_back(attr, value);
        lua_pop(L, 2);
    }
    lua_pop(L, 2);
    return entries;
}

emissions::effect as_effect(lua_State* L, int index)
{
    luaR::check_type(L, index, LUA_TTABLE, "effects[?][?] value");
    const int t = absolute(L, index);
    const std::string type = string_field(L, t, "type", "effects[?][?].type");
    // value is read before tag and op, so a bad value is the error reported first.
    if (type == "g_tag" || type == "r_tag") {
        const double value = number(L, t, "value");
        std::string tag = string_field(L, t, "tag", "effects[?][?].tag");
        auto op = as_op(L, t);
        return type == "g_tag" ? eff::make_g_tag(std::move(tag), std::move(op), value)
                               : eff::make_r_tag(std::move(tag), std::move(op), value);
    }
    if (type == "g_attr") {
        const double value = number(L, t, "value");
        auto op = as_op_nontmp(L, t);
        return eff::make_g_attr(as_attr<emissions::globe>(L, t), std::move(op), value);
    }
    if (type == "r_attr") {
        const double value = number(L, t, "value");
        auto op = as_op_nontmp(L, t);
        return eff::make_r_attr(as_attr<emissions::region>(L, t), std::move(op), value);
    }
    if (type == "r_attr_set_mix_frac")
        return eff::make_set_mix_frac(mix_entries(L, t));
    if (type == "death") {
        const double young = number(L, t, "young");
        const double working = number(L, t, "working");
        // young and working are read into locals so the fields are checked in the order young,
        // working, old; the order of function arguments is unspecified.
        return eff::make_death(young, working, number(L, t, "old"));
    }
    if (type == "agent_death")
        return eff::make_agent_death(number(L, t, "p"));
    if (type == "emissions_dump")
        return eff::make_emissions_dump(number(L, t, "amount"));
    if (type == "end_game")
        return eff::make_end_game(luaR::to_uint32(number(L, t, "priority")));
    // Any other type string raises malformed_object with the field name and the value read.
    throw malformed_object("type", type);
}

} // namespace

std::vector<emissions::effect> as_effect_vector(lua_State* L, int index)
{
    // Each element of the list at index becomes one effect through as_effect, in list order.
    return read_list(L, index, "effects[?] value", as_effect);
}

} // namespace lua_emissions::detail
