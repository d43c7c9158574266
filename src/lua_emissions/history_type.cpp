#include "lua_emissions/history_type.h"

#include "luaR/lua_params.h"
#include "lua_emissions/history_methods.h"

#include <new>
#include <stdexcept>
#include <utility>

namespace lua_emissions {

namespace {

using game_ptr = std::shared_ptr<emissions::history>;

// The metatable is also kept under the address of this variable, which the
// argument check reads without hashing the type name.
const char metatable_key = 0;

// Leaves the metatable of the type on the stack, making it on first use.
void push_metatable(lua_State* L)
{
    if (luaL_newmetatable(L, history_type_name) == 0)
        return;
    register_methods(L, -1);
    lua_pushcfunction(L, &luaR::gc<game_ptr>);
    lua_setfield(L, -2, "__gc");
    lua_pushvalue(L, -1);
    lua_setfield(L, -2, "__index");
    lua_pushlightuserdata(L, const_cast<char*>(&metatable_key));
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

} // namespace

emissions::history& push_history(lua_State* L, std::shared_ptr<emissions::history> game)
{
    emissions::history& result = *game;
    push_metatable(L);
    void* block = lua_newuserdata(L, sizeof(game_ptr));
    new (block) game_ptr(std::move(game));
    lua_insert(L, -2);
    lua_setmetatable(L, -2);
    return result;
}

emissions::history& check_history(lua_State* L, int index)
{
    void* block = lua_touserdata(L, index);
    if (block && lua_getmetatable(L, index)) {
        lua_pushlightuserdata(L, const_cast<char*>(&metatable_key));
        lua_rawget(L, LUA_REGISTRYINDEX);
        const bool same = lua_rawequal(L, -1, -2);
        lua_pop(L, 2);
        if (same)
            return **static_cast<game_ptr*>(block);
    }
    luaL_typerror(L, index, history_type_name);
    throw std::logic_error("unreachable: a Lua error leaves by exception");
}

} // namespace lua_emissions
