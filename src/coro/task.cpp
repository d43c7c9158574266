#include "coro/task.h"

#include <stdexcept>
#include <string>

namespace Coro {

std::uint32_t Task::next_id = 0;

Task::Task(lua_State* L, lua_State* home)
    : home(home), id(next_id++)
{
    const int type = lua_gettop(L) == 0 ? LUA_TNONE : lua_type(L, -1);
    if (type != LUA_TFUNCTION)
        throw std::runtime_error(std::string("Tried to create a task from a ") + lua_typename(L, type));
    // Lua 5.1 cannot resume a coroutine whose body is a C function once that
    // function has yielded (every `dulo` entry yields): the second resume
    // would crash, so such a body is refused as coroutine.create refuses it.
    if (lua_iscfunction(L, -1))
        throw std::runtime_error("Tried to create a task from a C function");
    thread = lua_newthread(L);
    ref = luaL_ref(L, LUA_PRIVATEINDEX);
    lua_xmove(L, thread, 1);
    lua_hold(thread, 1);
}

Task::~Task()
{
    luaL_unref(home, LUA_PRIVATEINDEX, ref);
}

int Task::run()
{
    int n = lua_gettop(thread);
    if (!started) {
        started = true;
        --n;
    }
    lua_hold(thread, 0);
    const int status = lua_resume(thread, n);
    lua_hold(thread, 1);
    return status;
}

// Called once the task's run, or the serving of its call, has returned:
// nothing runs on the thread, so lua_endthread, which refuses a thread with
// code running on it, ends it.
void Task::end()
{
    lua_endthread(thread);
}

} // namespace Coro
