#ifndef VRDN_LUA_EMISSIONS_HISTORY_TYPE_H
#define VRDN_LUA_EMISSIONS_HISTORY_TYPE_H

// The Lua type of a game in progress: a userdata holding a shared pointer to
// one `emissions::history`, with the metatable "emissions.history" (one per
// Lua state, kept in the registry) whose "__index" is itself and whose
// "__gc" drops the userdata's share of the game.

#include "emissions/turn/history.h"

#include <lua.hpp>

#include <memory>

namespace lua_emissions {

// The registry key of the metatable and the type name that argument checks
// compare against.
inline constexpr const char history_type_name[] = "emissions.history";

// Pushes a new game value holding `game` (not null); the metatable is made by
// the first game of the Lua state and attached only once the userdata holds
// the game. Returns the game.
emissions::history& push_history(lua_State* L, std::shared_ptr<emissions::history> game);

// The game of the value at `index`; anything else raises Lua's standard
// bad-argument error naming "emissions.history".
emissions::history& check_history(lua_State* L, int index);

} // namespace lua_emissions

#endif
