/*
 * Makes timer::IdleTimer waitable: on_wait connects the base timer's expired signal to finish,
 * which signals "finished", and cancel_wait closes that connection.
 */
#include "frontend/scriptable/idle_timer.h"

#include <vector>

namespace Scriptable {

IdleTimer::IdleTimer(sigc::signal<void>& frame_signal, double duration)
    : timer::IdleTimer(frame_signal, duration)
{
}

void IdleTimer::on_wait()
{
    waited.open([this](std::vector<sigc::connection>& connections) {
        connections.push_back(expired.connect(sigc::mem_fun(*this, &IdleTimer::finish)));
    });
}

void IdleTimer::cancel_wait()
{
    waited.close();
}

void IdleTimer::describe(lua_State* L, Coro::stackcheck& guard)
{
    // The base description table comes first; the duration is then set as a field of that table,
    // which sits at -2 under the pushed number.
    push_description(L, guard, "timer");
    lua_pushnumber(L, get_duration());
    lua_setfield(L, -2, "duration");
}

void IdleTimer::finish()
{
    signal("finished");
}

} // namespace Scriptable
