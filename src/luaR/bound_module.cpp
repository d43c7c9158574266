/*
 * Installs a module's functions as closures, each carrying every listed object as a light userdata
 * upvalue, in list order.
 */
#include "luaR/bound_module.h"

namespace luaR {

void open_bound_module(lua_State* L, const char* name, const reg* functions, std::size_t count,
                       std::initializer_list<const void*> objects)
{
    open_module(L, name, nullptr, 0);
    lua_getglobal(L, name);
    for (const reg* row = functions; row != functions + count; ++row) {
        for (const void* object : objects)
            lua_pushlightuserdata(L, const_cast<void*>(object));
        // The upvalue count equals the object count, so upvalue Index i reads the i-th object
        // pushed.
        lua_pushcclosure(L, row->function, static_cast<int>(objects.size()));
        lua_setfield(L, -2, row->name);
    }
    lua_pop(L, 1);
}

} // namespace luaR
