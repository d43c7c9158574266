#include "core/timer.h"

#include <chrono>
#include <cstdint>

namespace timer {
namespace {

// The time of the HeldClock while there is one.
const double* held = nullptr;

double steady_seconds()
{
    using clock = std::chrono::steady_clock;
    static const clock::time_point origin = clock::now();
    const std::int64_t micros =
        std::chrono::duration_cast<std::chrono::microseconds>(clock::now() - origin).count();
    return static_cast<double>(micros) / 1000000.0;
}

} // namespace

double Timer::operator()() const
{
    return held ? *held : steady_seconds();
}

HeldClock::HeldClock()
    : now(Timer()())
{
    held = &now;
}

HeldClock::~HeldClock()
{
    held = nullptr;
}

IdleTimer::IdleTimer(sigc::signal<void>& frame_signal, double duration)
    : duration(duration)
{
    start = Timer()();
    frame_connection = frame_signal.connect(sigc::mem_fun(*this, &IdleTimer::update));
}

IdleTimer::~IdleTimer()
{
    if (frame_connection.connected())
        frame_connection.disconnect();
}

void IdleTimer::update()
{
    const double now = Timer()();
    if (now - start >= duration)
        expired.emit();
}

void IdleTimer::reset()
{
    start = Timer()();
}

} // namespace timer
