#include "lua_emissions/history_type.h"

#include "frontend/luaR/lua_params.h"
#include "lua_emissions/history_methods.h"

#include <new>
#include <utility>

namespace lua_emissions {

namespace {

using game_ptr = std::shared_ptr<emissions::history>;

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
    return **static_cast<game_ptr*>(luaL_checkudata(L, index, history_type_name));
}

} // namespace lua_emissions
