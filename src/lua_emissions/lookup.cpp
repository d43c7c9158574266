#include "lua_emissions/lookup.h"

#include "lua_emissions/history_type.h"

#include <cstdint>
#include <stdexcept>

namespace lua_emissions {

const emissions::globe& get_globe(lua_State* L)
{
    if (lua_type(L, 2) > LUA_TNIL && lua_isnumber(L, 2)) {
        const auto turn = static_cast<std::uint32_t>(luaL_checkinteger(L, 2));
        lua_remove(L, 2);
        try {
            return check_history(L, 1).get_globe_for_turn(turn - 1u);
        } catch (const std::out_of_range& e) {
            luaL_error(L, "%s", e.what());
        }
    }
    return check_history(L, 1).get_last_globe();
}

const emissions::region& region::get_region(lua_State* L)
{
    const emissions::globe& g = get_globe(L);
    const char* name = luaL_checkstring(L, 2);
    const auto found = g.regions.find(name);
    if (found == g.regions.end())
        luaL_error(L, "Unknown region '%s'", name);
    return found->second;
}

} // namespace lua_emissions
