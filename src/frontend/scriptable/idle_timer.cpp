#include "frontend/scriptable/idle_timer.h"

namespace Scriptable {

IdleTimer::IdleTimer(sigc::signal<void>& frame_signal, double duration)
    : timer::IdleTimer(frame_signal, duration)
{
}

void IdleTimer::on_wait()
{
    finished = expired.connect(sigc::mem_fun(*this, &IdleTimer::finish));
}

void IdleTimer::cancel_wait()
{
    finished.disconnect();
}

void IdleTimer::describe(lua_State* L, Coro::stackcheck& guard)
{
    push_description(L, guard, "timer");
    lua_pushnumber(L, get_duration());
    lua_setfield(L, -2, "duration");
}

void IdleTimer::finish()
{
    signal("finished");
}

} // namespace Scriptable
