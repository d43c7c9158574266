#ifndef VRDN_CORO_TASK_H
#define VRDN_CORO_TASK_H

#include <lua.hpp>

#include <cstdint>

namespace Coro {

// One piece of game logic: a Lua coroutine anchored in the state's private
// registry (LUA_PRIVATEINDEX), which no script reaches, so the collector
// keeps it while the task lives. The scheduler alone resumes it:
// outside its own run the thread is held (lua_hold), so that script code run
// meanwhile (a metamethod of a system call's argument, a finaliser, another
// task) that finds the thread cannot resume it; coroutine.resume answers
// false, "cannot resume normal coroutine", as for a coroutine that has
// resumed another. Once the task has ended the thread is ended too
// (lua_endthread): "dead", as a coroutine that has returned, whatever
// frames it was left in.
class Task {
public:
    // Makes a task of the function on top of `L`'s stack, which moves onto the
    // new thread. Throws "Tried to create a task from a <type>" otherwise,
    // and "Tried to create a task from a C function" for a C function. The
    // thread's anchor is dropped through `home`, the state's main thread: a
    // thread that failed has no room left on its stack.
    Task(lua_State* L, lua_State* home);
    ~Task();
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    // Resumes the thread with every value on its stack (but the function
    // itself on the first resume); returns the status of lua_resume.
    int run();
    // Ends the thread of a task that has ended (returned, failed, or failed
    // while parked), with nothing running on it: no resume runs it again,
    // and coroutine.status calls it "dead".
    void end();

    bool started = false;
    lua_State* const home;
    int ref = LUA_NOREF;
    lua_State* thread = nullptr;
    std::uint32_t id;

    // The id the next task takes; wraps to 0 after the largest value.
    static std::uint32_t next_id;
};

} // namespace Coro

#endif
