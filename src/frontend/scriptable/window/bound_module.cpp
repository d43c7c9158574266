/*
 * Registers every function of a table as a C closure in a global module table, each closure
 * carrying every given object as a light-userdata upvalue, in list order.
 */
#include "frontend/scriptable/window/detail/bound_module.h"

namespace Scriptable::detail {

void open_bound_module(lua_State* L, const char* name, const luaR::reg* functions, std::size_t count,
                       std::initializer_list<void*> objects)
{
    luaR::open_module(L, name, nullptr, 0);
    lua_getglobal(L, name);
    for (const luaR::reg* row = functions; row != functions + count; ++row) {
        for (void* object : objects)
            lua_pushlightuserdata(L, object);
        // The upvalue count equals the objects just pushed, so the first object becomes upvalue 1.
        lua_pushcclosure(L, row->function, static_cast<int>(objects.size()));
        lua_setfield(L, -2, row->name);
    }
    // Pops the module table fetched by lua_getglobal, leaving the stack as it was.
    lua_pop(L, 1);
}

} // namespace Scriptable::detail
