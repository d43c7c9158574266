/*
 * The "create_timer" call: reads a duration from the task's stack, checks it and answers with the
 * handle of a new idle timer on the frame signal.
 */
#include "frontend/scriptable/create_timer.h"

#include "frontend/scriptable/idle_timer.h"

#include "core/checked_numbers.h"

namespace Scriptable {

CreateTimerCall::CreateTimerCall(Coro::WaitOnCall& waitables, sigc::signal<void>& frame_signal)
    : HandleCall("create_timer", waitables), frame_signal(frame_signal)
{
}

void CreateTimerCall::operator()(const std::shared_ptr<Coro::Task>& task, Coro::stackcheck& guard)
{
    // The seconds are read at index -1, the last argument, so create_timer(1, 2) makes a 2-second
    // timer.
    lua_State* L = task->thread;
    // With no argument there is no last one to read.
    const double seconds =
        checked::seconds(lua_gettop(L) > 0 ? lua_tonumber(L, -1) : 0.0, "CreateTimerCall: seconds");
    answer(task, guard, std::make_shared<IdleTimer>(frame_signal, seconds));
}

} // namespace Scriptable
