// Until the game's own Lua type is in place: a plain "emissions.history"
// userdata that holds the game and destroys it when collected.

#include "lua_emissions/detail/push_game.h"

#include "frontend/luaR/lua_params.h"

#include <new>
#include <utility>

namespace lua_emissions::detail {

void push_game(lua_State* L, emissions::history game)
{
    void* block = lua_newuserdata(L, sizeof(emissions::history));
    if (luaL_newmetatable(L, "emissions.history")) {
        lua_pushcfunction(L, luaR::gc<emissions::history>);
        lua_setfield(L, -2, "__gc");
        lua_pushvalue(L, -1);
        lua_setfield(L, -2, "__index");
    }
    new (block) emissions::history(std::move(game));
    lua_setmetatable(L, -2);
}

} // namespace lua_emissions::detail
