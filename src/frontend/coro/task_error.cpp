#include "frontend/coro/task_error.h"

#include <iostream>

void task_error(const char* message, lua_State* thread)
{
    std::cerr << "Task Error: " << message << '\n';

    // The lookups are raw so that a missing or replaced `debug` cannot raise
    // an error here (a strict `__index` on the globals, say), outside any
    // protected call; a missing function fails the protected call.
    lua_pushliteral(thread, "debug");
    lua_rawget(thread, LUA_GLOBALSINDEX);
    if (lua_istable(thread, -1)) {
        lua_pushliteral(thread, "traceback");
        lua_rawget(thread, -2);
    } else {
        lua_pushnil(thread);
    }
    lua_remove(thread, -2);
    if (lua_pcall(thread, 0, 1, 0) != 0)
        std::cerr << " error while getting traceback: ";
    const char* text = lua_tostring(thread, -1);
    std::cerr << (text ? text : "") << '\n';
    std::cerr.flush();
    lua_pop(thread, 1);
}
