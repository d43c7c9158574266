/*
 * Turns single Lua arguments into C++ values, raising a Lua error for a wrong type; the
 * last-argument readers clamp an empty stack to index 1 so that the check reports a missing value.
 */
#include "frontend/scriptable/window/detail/arguments.h"

#include "luaR/lua_params.h"

namespace Scriptable::detail {

int last_argument(lua_State* L)
{
    const int top = lua_gettop(L);
    // With no arguments, index 1 is a valid index holding no value, so the later type check fails
    // as "no value" instead of reading below the frame.
    return top > 0 ? top : 1;
}

lua_Number check_last_number(lua_State* L)
{
    // luaL_argerror raises and does not return, so the -1 read below only runs with at least one
    // argument.
    if (lua_gettop(L) == 0)
        luaL_argerror(L, -1, "number expected, got no value");
    return luaL_checknumber(L, -1);
}

bool check_last_boolean(lua_State* L, const char* name)
{
    const int index = last_argument(L);
    luaR::check_type(L, index, LUA_TBOOLEAN, name);
    return lua_toboolean(L, index) != 0;
}

bool optional_boolean(lua_State* L, int index)
{
    if (lua_isnoneornil(L, index))
        return true;
    luaR::check_type(L, index, LUA_TBOOLEAN, "bad boolean value?");
    return lua_toboolean(L, index) != 0;
}

} // namespace Scriptable::detail
