#ifndef VRDN_BENCH_BARE_ROUND_TRIPS_H
#define VRDN_BENCH_BARE_ROUND_TRIPS_H

// The reference of the script host's benchmarks: a bare Lua coroutine
// resume/yield round trip, the least that waking a task can cost. One pass
// of a scheduler of its own whose one task makes `count` such round trips
// through coroutine.wrap and yields.

#include "coro/sched.h"

#include <chrono>
#include <string>

class bare_round_trips {
public:
    explicit bare_round_trips(int count)
        : count(count)
    {
        sched.new_task("local co = coroutine.wrap(function() while true do coroutine.yield() end end)"
                       " while true do for i = 1, " +
                           std::to_string(count) + " do co() end dulo.yield() end",
                       "bare round trips");
        sched.iter();
    }

    // The time of one pass.
    std::chrono::steady_clock::duration pass()
    {
        const auto start = std::chrono::steady_clock::now();
        sched.iter();
        return std::chrono::steady_clock::now() - start;
    }

    const int count;

private:
    Coro::Sched sched;
};

#endif
