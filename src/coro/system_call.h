#ifndef VRDN_CORO_SYSTEM_CALL_H
#define VRDN_CORO_SYSTEM_CALL_H

#include <lua.hpp>

#include <memory>
#include <string>

namespace Coro {

class Sched;
class Task;

// The name of the global table through which scripts make system calls.
extern const char* const system_call_table;

// Guard over a Lua stack: sets it back to the saved height once, on `clear`
// or at the latest on destruction. While an exception is in flight it leaves
// the stack alone: the protected call that catches a Lua error takes the
// error object from the top and restores the stack itself.
class stackcheck {
public:
    explicit stackcheck(lua_State* L);
    stackcheck(lua_State* L, int top);
    ~stackcheck();
    stackcheck(const stackcheck&) = delete;
    stackcheck& operator=(const stackcheck&) = delete;

    void clear();
    bool is_cleared() const { return cleared; }

    lua_State* lua_state;
    int top;

private:
    bool cleared = false;
};

// A named request that tasks make through the `dulo` table. It answers at
// once (clear the guard, push the results, schedule_immediate), parks the
// caller, or schedules it for the next pass. An exception it throws fails the
// calling task only. How the scheduler serves it is the call's `serving`.
class SystemCall {
public:
    enum class Serving {
        // In a protected call on the caller's thread, its arguments from stack
        // index 1: a Lua error raised while the call reads them (a metamethod,
        // a script's finaliser run by an allocation) fails the calling task
        // only.
        guarded,
        // Directly, without a protected call, its arguments from stack index
        // 1, for a call that reads them only through functions that neither
        // allocate in Lua nor run a metamethod (lua_gettop, lua_type,
        // lua_tonumber, lua_isnumber): it may only clear the guard, push at
        // most one number (the slot the request's name took) and schedule
        // its caller. None of that allocates in Lua, runs the collector or a
        // metamethod, so such a call cannot raise a Lua error; the cheapest
        // and most frequent requests ("gettid", "yield", "wait_on2") are
        // served so.
        plain,
    };

    explicit SystemCall(const std::string& name, Serving serving = Serving::guarded);
    // Runs once, when the call is bound to a scheduler.
    virtual void registered();
    virtual ~SystemCall();
    // Serves one request of `task`. The task is the pass's own reference,
    // alive for the whole call, so the call takes no count of its own; one
    // that keeps the task for later keeps a weak reference.
    virtual void operator()(const std::shared_ptr<Task>& task, stackcheck& guard) = 0;

    // Binds the call to a scheduler; throws "Already registered" the second time.
    void register_(Sched* scheduler);

    const std::string& get_name() const { return name; }

    // The function behind every `dulo` entry (through luaR::boundary): yields
    // the call's name (its upvalue) followed by the arguments.
    static int yield_wrapper(lua_State* L);

    const Serving serving;

protected:
    Sched* sched = nullptr;
    std::string name;
};

} // namespace Coro

#endif
