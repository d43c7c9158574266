#ifndef VRDN_FRONTEND_SCRIPTABLE_CREATE_TIMER_H
#define VRDN_FRONTEND_SCRIPTABLE_CREATE_TIMER_H

#include "frontend/scriptable/handle_call.h"

#include <sigc++/sigc++.h>

namespace Scriptable {

// "create_timer": makes an idle timer on the frame signal from the last
// argument's seconds (a number, or a string holding one; anything else, or
// nothing, reads as 0) and answers its handle at once. NaN, which would never
// be due, is refused; a negative time is due at once, an infinite one never.
class CreateTimerCall : public HandleCall {
public:
    CreateTimerCall(Coro::WaitOnCall& waitables, sigc::signal<void>& frame_signal);
    void operator()(const std::shared_ptr<Coro::Task>& task, Coro::stackcheck& guard) override;

private:
    sigc::signal<void>& frame_signal;
};

} // namespace Scriptable

#endif
