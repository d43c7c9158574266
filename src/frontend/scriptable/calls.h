#ifndef VRDN_FRONTEND_SCRIPTABLE_CALLS_H
#define VRDN_FRONTEND_SCRIPTABLE_CALLS_H

#include "frontend/coro/wait_on.h"

#include <sigc++/sigc++.h>

namespace achievements {
class Manager;
}

namespace Scriptable {

// Registers the calls of the window-free script objects, in this order:
// "create_timer" over the frame signal and "get_achievement_manager_handle"
// over the store. Both must outlive the scheduler.
void register_calls(Coro::Sched& sched, Coro::WaitOnCall& waitables, sigc::signal<void>& frame_signal,
                    achievements::Manager& store);

} // namespace Scriptable

#endif
