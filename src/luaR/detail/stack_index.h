#ifndef VRDN_LUAR_DETAIL_STACK_INDEX_H
#define VRDN_LUAR_DETAIL_STACK_INDEX_H

#include <lua.hpp>

namespace luaR::detail {

// A stack index that stays valid while values are pushed above it.
inline int absolute(lua_State* L, int index)
{
    return index < 0 && index > LUA_REGISTRYINDEX ? lua_gettop(L) + index + 1 : index;
}

} // namespace luaR::detail

#endif
