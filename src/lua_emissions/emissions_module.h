#ifndef VRDN_LUA_EMISSIONS_EMISSIONS_MODULE_H
#define VRDN_LUA_EMISSIONS_EMISSIONS_MODULE_H

// The Lua module "emissions": scripts reach the simulation model through it.
// Its first `require` makes the card and dealer maps of the Lua state, sets
// the module's functions and runs the policies file, whose `card`, `dealer`
// and `version` statements define every card and dealer of the game.

#include <lua.hpp>

namespace lua_emissions {

// Only their addresses matter: the private registry's keys of the card map
// and the dealer map.
extern const char cards_registry_index;
extern const char dealers_registry_index;

// Installs the module opener under `name` in package.preload, with the
// policies file, the scripts folder (where missions are looked up) and the
// save folder as its upvalues; the strings are copied.
void preload_module(lua_State* L, const char* name, const char* policies, const char* scripts, const char* save);

// The module opener that `require` calls (argument 1: the module name).
// Returns the module table. When the policies file cannot be loaded or fails,
// the error goes on to `require` after one warning line, and what was made
// before stays: a later `require` returns that incomplete table.
int luaopen_emissions(lua_State* L);

} // namespace lua_emissions

#endif
