#include "lua_emissions/detail/generated_accessors.h"

#include "emissions/records/new_resources.h"

#include <algorithm>

namespace lua_emissions::detail {

void push_resource_table(lua_State* L, const emissions::new_resources& amounts)
{
    lua_newtable(L);
    // At most the entries the vector holds; a missing one reads 0.
    const std::size_t held = amounts.values().size();
    for (std::size_t i = 0; i < emissions::new_resources::count; ++i) {
        lua_pushnumber(L, i < held ? amounts.values()[i] : 0.0);
        lua_setfield(L, -2, emissions::resource::names[i]);
    }
}

} // namespace lua_emissions::detail
