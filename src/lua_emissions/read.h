#ifndef VRDN_LUA_EMISSIONS_READ_H
#define VRDN_LUA_EMISSIONS_READ_H

// The readers of the data scripts, as the Lua functions that the policies
// file and the mission scripts call. Each reads one definition table (the
// first error, a Lua error, ends the whole script) and returns no values.
// Reach Lua only through luaR::boundary.

#include <lua.hpp>

namespace lua_emissions {

// Each is pushed by a luaR::frame_loan of the engine function that runs the
// script and ends with it: called after that function has returned, it
// raises "<name> called after its module was made" (the policies file) or
// "<name> called after its game was made" (a mission script).
//
// The policies file: `card` and `dealer` (upvalue 2: the module's `cards`
// or `dealers` table) and `version`.
int read_card(lua_State* L);
int read_dealer(lua_State* L);
int read_version(lua_State* L);

// The mission scripts: `globe` (lent the starting globe), `region` (the
// globe's region map) and `emissions` (its emission series).
int read_globe(lua_State* L);
int read_region(lua_State* L);
int read_emissions(lua_State* L);

// emissions.new_history(mission, player_name, honorific) (upvalue 1: the
// scripts folder): runs the mission script and returns the new game. A
// mission name, player name or honorific longer than a saved game's header
// holds (savefile::header_string_limit bytes) is refused with a Lua error.
int new_history(lua_State* L);

} // namespace lua_emissions

#endif
