#include "luaR/boundary.h"

#include "luaR/detail/collector_pacing.h"

#include <atomic>
#include <cstring>

// Lua 5.1 runs a collection step, and with it the finalisers that are due, at
// an allocation once the bytes in use reach the collector's threshold.
// LUA_GCSTOP raises the threshold out of reach, so the outermost engine call
// holds the collector so. As the call ends, the threshold goes back where
// Lua's own pacing had put it (detail/collector_pacing.h), and a call that
// allocated past it takes the steps Lua would have taken during it, a step
// per KiB past it; a step that falls due later runs at the next allocation
// outside an engine call, as it would without the hold. Where the
// threshold cannot be read back, LUA_GCRESTART sets it to the bytes in use,
// so the next allocation outside an engine call takes a step; what the held
// calls allocated is then owed to the collector in whole KiB (Lua's own
// count; summed over many calls it comes to what they allocated), and
// LUA_GCSTEP pays it as a call that allocated returns, a step per KiB as Lua
// would have paid it during the call. A collector that a script stopped is
// neither restarted nor stepped.

namespace luaR {
namespace {

struct hold {
    // Engine calls under way on this thread of the program.
    int depth = 0;
    // The KiB in use as the outermost call began, where the threshold cannot
    // be read back.
    int kilobytes = 0;
    // KiB allocated under holds and not yet paid by a step.
    int owed = 0;
    // The collector's threshold and the bytes in use as the outermost call
    // began, where the threshold can be read back.
    std::size_t threshold = 0;
    std::size_t in_use = 0;
};

using threshold = detail::collector_threshold;

thread_local hold current;

// Whether any script has stopped its collector; until then no state's
// registry need be asked.
std::atomic<bool> any_stopped{false};

// The registry key of the flag of a state whose script stopped the collector.
const char stopped_key = 0;

bool script_stopped(lua_State* L)
{
    if (!any_stopped.load(std::memory_order_relaxed))
        return false;
    lua_pushlightuserdata(L, const_cast<char*>(&stopped_key));
    lua_rawget(L, LUA_REGISTRYINDEX);
    const bool stopped = lua_toboolean(L, -1);
    lua_pop(L, 1);
    return stopped;
}

void set_script_stopped(lua_State* L, bool stopped)
{
    if (stopped)
        any_stopped.store(true, std::memory_order_relaxed);
    lua_pushlightuserdata(L, const_cast<char*>(&stopped_key));
    lua_pushboolean(L, stopped);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

void hold_collector(lua_State* L)
{
    if (threshold::known(L)) {
        current.threshold = threshold::get(L);
        current.in_use = threshold::in_use(L);
        threshold::set(L, threshold::stopped_threshold);
        return;
    }
    current.kilobytes = lua_gc(L, LUA_GCCOUNT, 0);
    lua_gc(L, LUA_GCSTOP, 0);
}

// `step`: the caller has returned, so the steps owed may run finalisers now;
// they are taken by a call that allocated, so that one that allocates nothing
// (a plain system call's request) runs no finaliser.
void release_collector(lua_State* L, bool step)
{
    if (threshold::known(L)) {
        if (script_stopped(L))
            return;
        // A collector stopped as the call began and restarted by the script
        // meanwhile restarts as LUA_GCRESTART would.
        const std::size_t in_use = threshold::in_use(L);
        const std::size_t due = threshold::stopped(current.threshold) ? in_use : current.threshold;
        threshold::set(L, due);
        // A call that allocated past the threshold takes the steps Lua would
        // have taken during it, a step per KiB past it.
        if (step && in_use > current.in_use && in_use >= due)
            lua_gc(L, LUA_GCSTEP, int((in_use - due) / 1024));
        return;
    }
    const int allocated = lua_gc(L, LUA_GCCOUNT, 0) - current.kilobytes;
    if (allocated > 0)
        current.owed += allocated;
    if (script_stopped(L))
        return;
    lua_gc(L, LUA_GCRESTART, 0);
    if (step && allocated > 0) {
        const int owed = current.owed;
        current.owed = 0;
        lua_gc(L, LUA_GCSTEP, owed);
    }
}

// Lifts the hold of the one engine call under way for as long as it lives.
class lift {
public:
    explicit lift(lua_State* L)
        : L(L)
    {
        release_collector(L, false);
        current.depth = 0;
    }
    ~lift()
    {
        current.depth = 1;
        hold_collector(L);
    }
    lift(const lift&) = delete;
    lift& operator=(const lift&) = delete;

private:
    lua_State* const L;
};

// The base library's collectgarbage is upvalue 1. "collect" and "step" run
// with the hold lifted, as they would outside the engine; under an engine call
// further out they are left to the collector's pace. "restart" is left to the
// end of the outermost engine call. The other options, "stop" among them,
// leave the collector held as they run.
int collect_garbage(lua_State* L)
{
    const char* option = luaL_optstring(L, 1, "collect");
    const bool collects = std::strcmp(option, "collect") == 0 || std::strcmp(option, "step") == 0;
    const bool restarts = std::strcmp(option, "restart") == 0;
    if (collects || restarts || std::strcmp(option, "stop") == 0)
        set_script_stopped(L, !collects && !restarts);
    if (restarts || (collects && current.depth > 1)) {
        if (std::strcmp(option, "step") == 0)
            lua_pushboolean(L, 0);
        else
            lua_pushnumber(L, 0);
        return 1;
    }
    const int arguments = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    if (collects)
        call_script(L, arguments, 1);
    else
        lua_call(L, arguments, 1);
    return 1;
}

} // namespace

namespace detail {

void engine_call::enter(lua_State* L)
{
    if (current.depth++ == 0)
        hold_collector(L);
}

void engine_call::leave(lua_State* L, bool step)
{
    if (--current.depth == 0)
        release_collector(L, step);
}

} // namespace detail

void call_script(lua_State* L, int arguments, int results)
{
    if (current.depth != 1) {
        lua_call(L, arguments, results);
        return;
    }
    lift lifted(L);
    lua_call(L, arguments, results);
}

void install_collector_control(lua_State* L)
{
    lua_getglobal(L, "collectgarbage");
    lua_pushcclosure(L, boundary<collect_garbage>, 1);
    lua_setglobal(L, "collectgarbage");
}

} // namespace luaR
