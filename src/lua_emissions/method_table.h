#ifndef VRDN_LUA_EMISSIONS_METHOD_TABLE_H
#define VRDN_LUA_EMISSIONS_METHOD_TABLE_H

// The method table of the game type, in its order: the methods with bodies
// of their own, then one region accessor per stored attribute and derived
// quantity, then the globe's stored attributes and derived quantities.

#include "luaR/boundary.h"

#include <cstddef>

namespace lua_emissions {

extern const luaR::reg history_methods[];
extern const std::size_t history_method_count;

} // namespace lua_emissions

#endif
