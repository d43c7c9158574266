#include "lua_emissions/lookup.h"

#include "core/logging.h"
#include "luaR/lua_params.h"
#include "lua_emissions/history_type.h"

#include <cctype>
#include <cstdint>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace lua_emissions {

namespace {

// Whether argument 2 is a turn: a number, or a string that reads as one. A
// string that starts with a letter other than those of "inf" and "nan"
// cannot, which spares the conversion for region names.
bool turn_given(lua_State* L)
{
    switch (lua_type(L, 2)) {
    case LUA_TNUMBER:
        return true;
    case LUA_TSTRING: {
        const char first = *lua_tostring(L, 2);
        const bool inf_or_nan = first == 'i' || first == 'I' || first == 'n' || first == 'N';
        if (std::isalpha(static_cast<unsigned char>(first)) && !inf_or_nan)
            return false;
        return lua_isnumber(L, 2) != 0;
    }
    default:
        return false;
    }
}

} // namespace

const emissions::globe& get_globe(lua_State* L)
{
    if (turn_given(L)) {
        const auto turn = static_cast<std::uint32_t>(luaL_checkinteger(L, 2));
        lua_remove(L, 2);
        try {
            return check_history(L, 1).get_globe_for_turn(turn - 1u);
        } catch (const std::out_of_range& e) {
            luaR::error(L, e.what());
        }
    }
    return check_history(L, 1).get_last_globe();
}

const emissions::region& region::get_region(lua_State* L)
{
    const emissions::globe& g = get_globe(L);
    const std::string name = luaR::checked_string(L, 2);
    const auto found = g.regions.find(name);
    if (found == g.regions.end())
        luaR::error(L, "Unknown region '" + logging::bounded(name) + "'");
    return found->second;
}

} // namespace lua_emissions
