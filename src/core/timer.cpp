/*
 * Reads one process-wide steady clock as seconds since its first read, unless a HeldClock is
 * alive, in which case every Timer returns the shared held time. IdleTimer samples Timer on each
 * frame signal and compares it against its start.
 */
#include "core/timer.h"

#include <chrono>
#include <cstdint>

namespace timer {
namespace {

// The held time, while there is at least one HeldClock.
double held_now = 0.0;
int holders = 0;

double steady_seconds()
{
    using clock = std::chrono::steady_clock;
    // A function-local static, so the origin is fixed at the first read and that read returns
    // about 0.
    static const clock::time_point origin = clock::now();
    const std::int64_t micros =
        std::chrono::duration_cast<std::chrono::microseconds>(clock::now() - origin).count();
    return static_cast<double>(micros) / 1000000.0;
}

} // namespace

double Timer::operator()() const
{
    return holders > 0 ? held_now : steady_seconds();
}

HeldClock::HeldClock()
{
    // Only the first holder captures the clock; later holders share and advance the same held
    // value.
    if (holders == 0)
        held_now = steady_seconds();
    ++holders;
}

HeldClock::~HeldClock()
{
    --holders;
}

void HeldClock::advance(double seconds)
{
    held_now += seconds;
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
    // Once elapsed reaches duration this stays true, so `expired` fires every frame until reset
    // moves start.
    if (now - start >= duration)
        expired.emit();
}

void IdleTimer::reset()
{
    start = Timer()();
}

} // namespace timer
