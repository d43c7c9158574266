/*
 * Registers the two window-free handle calls in one step, over one shared registry: the same calls
 * that open_create_timer and open_get_achievement_manager_handle open row by row.
 */
#include "frontend/scriptable/calls.h"

#include "frontend/scriptable/create_timer.h"
#include "frontend/scriptable/get_achievement_manager_handle.h"

namespace Scriptable {

void register_calls(Coro::Sched& sched, Coro::WaitOnCall& waitables, sigc::signal<void>& frame_signal,
                    achievements::Manager& store)
{
    sched.register_call(std::make_shared<CreateTimerCall>(waitables, frame_signal));
    sched.register_call(std::make_shared<GetAchievementManagerHandle>(waitables, store));
}

} // namespace Scriptable
