#ifndef VRDN_CORE_TIMER_H
#define VRDN_CORE_TIMER_H

#include <sigc++/sigc++.h>

namespace timer {

// The one clock of the program: seconds since it was first read anywhere in
// the process, in whole microseconds. Every reader shares the same origin.
struct Timer {
    double operator()() const;
};

// For tests: while a HeldClock exists, every Timer of the process reads the
// held time instead. The first one holds it where the clock stands; it moves
// only when a test advances it, so that what the test times does not depend
// on how long its steps take. Several at once hold the one time: each
// advances what every reader reads, and it stays held until the last is
// gone. A time read while held means nothing to the clock once it is not.
class HeldClock {
public:
    HeldClock();
    ~HeldClock();
    HeldClock(const HeldClock&) = delete;
    HeldClock& operator=(const HeldClock&) = delete;

    void advance(double seconds);
};

// A per-frame check: once `duration` seconds have passed since construction
// or the last reset, `expired` is emitted on every frame until `reset`.
class IdleTimer {
public:
    IdleTimer(sigc::signal<void>& frame_signal, double duration);
    virtual ~IdleTimer();
    IdleTimer(const IdleTimer&) = delete;
    IdleTimer& operator=(const IdleTimer&) = delete;

    void update();
    void reset();
    double get_duration() const { return duration; }

    sigc::signal<void> expired;

private:
    double start = 0.0;
    double duration;
    sigc::connection frame_connection;
};

} // namespace timer

#endif
