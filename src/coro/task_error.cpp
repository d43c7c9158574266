#include "coro/task_error.h"

#include "coro/detail/protected_call.h"

#include <iostream>
#include <string>

namespace {

// Pushes debug.traceback, or nil when there is none. The lookups are raw so
// that a missing or replaced `debug` cannot raise an error here (a strict
// `__index` on the globals, say); a missing function fails the call.
int push_traceback(lua_State* L)
{
    lua_pushliteral(L, "debug");
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (lua_istable(L, -1)) {
        lua_pushliteral(L, "traceback");
        lua_rawget(L, -2);
    } else {
        lua_pushnil(L);
    }
    return 1;
}

} // namespace

// The thread is not running: the lookups, which allocate, are protected; the
// call is protected itself, and made from here it describes the thread's
// own stack. The protected call left the stack room for the traceback's
// result (a C function is given LUA_MINSTACK slots), so claiming a slot of
// it allocates nothing.
void task_error(const char* message, lua_State* thread)
{
    std::cerr << "Task Error: " << message << '\n';
    std::string text;
    int status = Coro::run_protected(thread, 0, push_traceback, text);
    const bool looked_up = status == 0;
    if (looked_up) {
        lua_checkstack(thread, 1);
        status = lua_pcall(thread, 0, 1, 0);
    }
    if (status != 0)
        std::cerr << " error while getting traceback: ";
    if (looked_up) {
        text = Coro::value_text(thread, -1);
        lua_pop(thread, 1);
    }
    std::cerr << text << '\n';
    std::cerr.flush();
}
