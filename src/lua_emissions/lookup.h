#ifndef VRDN_LUA_EMISSIONS_LOOKUP_H
#define VRDN_LUA_EMISSIONS_LOOKUP_H

// The two lookups that the accessors of a game share: the globe of a turn
// and one region of that globe.

#include "emissions/records/globe.h"
#include "emissions/records/region.h"

#include <lua.hpp>

namespace lua_emissions {

// The globe of the game in argument 1: of the 1-based turn in argument 2 when
// that is a number or a numeric string (it is then removed from the stack),
// else the last one. A turn outside 1 to the game's turn raises
// "vector::_M_range_check".
const emissions::globe& get_globe(lua_State* L);

namespace region {

// The region named by argument 2 of the globe that get_globe gives (after
// the turn is removed); no such region raises "Unknown region '<name>'".
const emissions::region& get_region(lua_State* L);

} // namespace region

} // namespace lua_emissions

#endif
