#ifndef VRDN_LUA_EMISSIONS_DETAIL_MAPS_H
#define VRDN_LUA_EMISSIONS_DETAIL_MAPS_H

// The card map and the dealer map of a Lua state live in its private
// registry, where no script reaches them, each in a full userdata that holds
// shared ownership of its map: games share the maps, so a game can never
// outlive the definitions it plays with.

#include "emissions/turn/card.h"
#include "emissions/turn/dealer.h"

#include <lua.hpp>

#include <memory>

namespace lua_emissions::detail {

// Stores a new empty map in the private registry under the module's key for
// it.
void make_card_map(lua_State* L);
void make_dealer_map(lua_State* L);

// The map stored in the private registry; std::logic_error when the module
// has not made it.
std::shared_ptr<emissions::card_map> card_map(lua_State* L);
std::shared_ptr<emissions::dealer_map> dealer_map(lua_State* L);

} // namespace lua_emissions::detail

#endif
