#ifndef VRDN_LUA_EMISSIONS_SAVED_GAMES_H
#define VRDN_LUA_EMISSIONS_SAVED_GAMES_H

// The emissions module's saved-game functions, on ".vrsav" files in the save
// folder (upvalue 1 of each, a string). A save name is one plain file name:
// not empty, no "/", not "." or "..", no NUL; any other name is refused with
// a Lua error before the file system is touched. Reach Lua only through
// luaR::boundary.

#include <lua.hpp>

namespace lua_emissions::load {

// emissions.save_history(game, name): writes the game; a failed save keeps
// the file the name had before.
int save_history(lua_State* L);

// emissions.load_history(name): a new game value read from the file.
int load_history(lua_State* L);

// emissions.list_saves(): one row per ".vrsav" file whose header reads.
int list_saves(lua_State* L);

// emissions.delete_history(name): removes the file; a missing one is no error.
int delete_history(lua_State* L);

} // namespace lua_emissions::load

#endif
