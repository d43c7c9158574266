#ifndef VRDN_LUA_EMISSIONS_DETAIL_GENERATED_ACCESSORS_H
#define VRDN_LUA_EMISSIONS_DETAIL_GENERATED_ACCESSORS_H

// The accessors that the method table expands from the model's tables: one
// instance per stored attribute, derived quantity or resource vector.

#include "emissions/records/globe.h"
#include "emissions/records/region.h"
#include "lua_emissions/lookup.h"

#include <lua.hpp>

#include <stdexcept>

namespace lua_emissions::detail {

// Pushes the resource table of `amounts`: the ten resources by name.
void push_resource_table(lua_State* L, const emissions::new_resources& amounts);

template <double emissions::region::*Attribute>
int region_attribute(lua_State* L)
{
    lua_pushnumber(L, region::get_region(L).*Attribute);
    return 1;
}

template <double (emissions::region::*Quantity)() const>
int region_quantity(lua_State* L)
{
    lua_pushnumber(L, (region::get_region(L).*Quantity)());
    return 1;
}

template <emissions::new_resources (emissions::region::*Quantity)() const>
int region_resources(lua_State* L)
{
    push_resource_table(L, (region::get_region(L).*Quantity)());
    return 1;
}

template <emissions::new_resources emissions::region::*Stored>
int region_stored_resources(lua_State* L)
{
    push_resource_table(L, region::get_region(L).*Stored);
    return 1;
}

template <double emissions::globe::*Attribute>
int globe_attribute(lua_State* L)
{
    lua_pushnumber(L, get_globe(L).*Attribute);
    return 1;
}

template <double (emissions::globe::*Quantity)() const>
int globe_quantity(lua_State* L)
{
    lua_pushnumber(L, (get_globe(L).*Quantity)());
    return 1;
}

// The last year's emissions need a year, as the climate model does.
template <>
inline int globe_quantity<&emissions::globe::emissions>(lua_State* L)
{
    const emissions::globe& g = get_globe(L);
    if (g.historical_emissions_co2.empty())
        throw std::logic_error("empty input data");
    lua_pushnumber(L, g.emissions());
    return 1;
}

} // namespace lua_emissions::detail

#endif
