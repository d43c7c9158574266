// The frame signal with 1,000 expired script timers that no task waits on,
// against 1,000 plain idle timers, each set on a signal of its own. Both are
// timed in every iteration, one after the other, so the ratio compares them
// under the same machine load.

#include "core/timer.h"
#include "frontend/scriptable/idle_timer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int timers = 1000;

void script_timers_against_plain_timers(benchmark::State& state)
{
    using clock = std::chrono::steady_clock;
    sigc::signal<void> script_frame;
    sigc::signal<void> plain_frame;
    std::vector<std::unique_ptr<Scriptable::IdleTimer>> script_timers;
    std::vector<std::unique_ptr<timer::IdleTimer>> plain_timers;
    for (int i = 0; i < timers; ++i) {
        script_timers.push_back(std::make_unique<Scriptable::IdleTimer>(script_frame, 0.0));
        plain_timers.push_back(std::make_unique<timer::IdleTimer>(plain_frame, 0.0));
    }

    double script_seconds = 0.0;
    double plain_seconds = 0.0;
    for (auto _ : state) {
        const auto t0 = clock::now();
        script_frame();
        const auto t1 = clock::now();
        plain_frame();
        const auto t2 = clock::now();
        const double step = std::chrono::duration<double>(t1 - t0).count();
        script_seconds += step;
        plain_seconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(step);
    }
    state.counters["plain_timers_us"] =
        benchmark::Counter(plain_seconds * 1e6 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = script_seconds / plain_seconds;
}

} // namespace

BENCHMARK(script_timers_against_plain_timers)->UseManualTime()->Unit(benchmark::kMicrosecond);
