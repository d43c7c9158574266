#ifndef VRDN_LUA_EMISSIONS_DETAIL_PUSH_ARRAY_H
#define VRDN_LUA_EMISSIONS_DETAIL_PUSH_ARRAY_H

#include <lua.hpp>

namespace lua_emissions::detail {

// Pushes a new table holding push(L, element) of every element at keys 1 to
// n, in the container's order.
template <class Container, class Push>
void push_array(lua_State* L, const Container& elements, Push push)
{
    lua_createtable(L, static_cast<int>(elements.size()), 0);
    int key = 1;
    for (const auto& element : elements) {
        push(L, element);
        lua_rawseti(L, -2, key++);
    }
}

} // namespace lua_emissions::detail

#endif
