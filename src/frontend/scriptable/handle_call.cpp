/*
 * The shared tail of the handle calls: answer() registers the waitable, leaves its handle on the
 * task's stack and reschedules the task.
 */
#include "frontend/scriptable/handle_call.h"

#include <utility>

namespace Scriptable {

HandleCall::HandleCall(const std::string& name, Coro::WaitOnCall& waitables)
    : SystemCall(name), waitables(waitables)
{
}

std::uint64_t HandleCall::answer(const std::shared_ptr<Coro::Task>& task, Coro::stackcheck& guard,
                                 std::shared_ptr<Coro::Waitable> made)
{
    const std::uint64_t handle = waitables.add_waitable(std::move(made));
    guard.clear();
    // The 64-bit handle becomes a lua_Number; with double lua_Number, integers are exact only up
    // to 2^53.
    lua_pushnumber(task->thread, static_cast<lua_Number>(handle));
    sched->schedule_immediate(task);
    return handle;
}

} // namespace Scriptable
