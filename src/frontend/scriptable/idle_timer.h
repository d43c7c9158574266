#ifndef VRDN_FRONTEND_SCRIPTABLE_IDLE_TIMER_H
#define VRDN_FRONTEND_SCRIPTABLE_IDLE_TIMER_H

#include "core/timer.h"
#include "coro/wait_on.h"

#include <sigc++/sigc++.h>

namespace Scriptable {

// An idle timer that scripts wait on: it starts when it is made, never
// restarts, and from its first frame at or after start + duration a task
// waiting on it wakes with "finished" in every frame. It checks the time on
// every frame signal as long as it lives, waited on or not.
class IdleTimer : public Coro::Waitable, public timer::IdleTimer {
public:
    IdleTimer(sigc::signal<void>& frame_signal, double duration);

    void on_wait() override;
    void cancel_wait() override;
    // {handle = h, name = "timer", duration = seconds as the script gave them}.
    void describe(lua_State* L, Coro::stackcheck& guard) override;

private:
    void finish();

    sigc::connection finished;
};

} // namespace Scriptable

#endif
