#ifndef VRDN_LUA_EMISSIONS_DETAIL_PUSH_GAME_H
#define VRDN_LUA_EMISSIONS_DETAIL_PUSH_GAME_H

#include "emissions/history.h"

#include <lua.hpp>

namespace lua_emissions::detail {

// Pushes the game as a new "emissions.history" userdata.
void push_game(lua_State* L, emissions::history game);

} // namespace lua_emissions::detail

#endif
