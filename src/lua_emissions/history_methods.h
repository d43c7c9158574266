#ifndef VRDN_LUA_EMISSIONS_HISTORY_METHODS_H
#define VRDN_LUA_EMISSIONS_HISTORY_METHODS_H

// The methods of the game type "emissions.history": the game methods, the
// globe accessors ("g_") and the region accessors ("r_"), each a plain
// function that reaches Lua only through the method table.

#include "emissions/records/card_scan.h"

#include <lua.hpp>

#include <vector>

namespace lua_emissions {

#define GAME_METHOD(name) namespace history { int name(lua_State* L); }
#define GLOBE_ACCESSOR(name) namespace globe { int name(lua_State* L); }
#define REGION_ACCESSOR(name) namespace region { int name(lua_State* L); }
#define REGION_RESOURCES(name)
#define REGION_STORED_RESOURCES(name)
#include "lua_emissions/history_methods.def"
#undef GAME_METHOD
#undef GLOBE_ACCESSOR
#undef REGION_ACCESSOR
#undef REGION_RESOURCES
#undef REGION_STORED_RESOURCES

// Pushes the card attempts as one table: a list per dealer id, and "player"
// for the attempts without a dealer. Returns 1.
int card_scan_table(lua_State* L, const std::vector<emissions::card_scan_result_record>& records);

// Sets every method of the type as a field of the table at `index`.
void register_methods(lua_State* L, int index);

} // namespace lua_emissions

#endif
