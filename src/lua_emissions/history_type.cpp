#include "lua_emissions/history_type.h"

#include "luaR/userdata.h"
#include "lua_emissions/history_methods.h"

#include <stdexcept>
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
    luaR::new_userdata<game_ptr>(L, std::move(game));
    lua_insert(L, -2);
    lua_setmetatable(L, -2);
    return result;
}

// What the block holds, not its metatable, tells a game: a script can give
// its own userdata the game's metatable.
emissions::history& check_history(lua_State* L, int index)
{
    if (const game_ptr* game = luaR::to_userdata<game_ptr>(L, index))
        return **game;
    luaL_typerror(L, index, history_type_name);
    throw std::logic_error("unreachable: a Lua error leaves by exception");
}

} // namespace lua_emissions
