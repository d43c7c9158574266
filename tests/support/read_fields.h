#ifndef VRDN_TESTS_SUPPORT_READ_FIELDS_H
#define VRDN_TESTS_SUPPORT_READ_FIELDS_H

#include <lua.hpp>

// Reads t[1] .. t[count] of the table at the positive `index`, as any engine
// function reads a script's table: its metamethods run inside the call that
// reads.
inline void read_fields(lua_State* L, int index, int count)
{
    for (int i = 1; i <= count; ++i) {
        lua_pushinteger(L, i);
        lua_gettable(L, index);
        lua_pop(L, 1);
    }
}

#endif
