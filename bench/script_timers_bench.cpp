// - script_timers_against_plain_timers: the frame signal with 1,000 expired
//   script timers that no task waits on, against 1,000 plain idle timers,
//   each set on a signal of its own.
// - timer_to_waiting_task_against_bare_resume: the frame signal over an
//   expired script timer that a task waits on, then the pass in which the
//   task wakes and waits again, ten times, against 100 bare coroutine round
//   trips (bare_round_trips.h); "vs_bare_resume" is one event's time over
//   one round trip's. A second thread is alive, as in the program
//   (second_thread.cpp).
// Both sides are timed in every iteration, one after the other, so the ratio
// compares them under the same machine load.

#include "bare_round_trips.h"

#include "core/timer.h"
#include "coro/sched.h"
#include "coro/wait_on.h"
#include "frontend/scriptable/create_timer.h"
#include "frontend/scriptable/idle_timer.h"

#include <lua.hpp>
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

void timer_to_waiting_task_against_bare_resume(benchmark::State& state)
{
    using clock = std::chrono::steady_clock;
    sigc::signal<void> frame;
    Coro::Sched sched;
    const auto waits = std::make_shared<Coro::WaitOnCall>();
    sched.register_call(waits);
    sched.register_call(std::make_shared<Scriptable::CreateTimerCall>(*waits, frame));
    sched.new_task("local t = dulo.create_timer(0) finished = 0 while true do dulo.wait_on2(t) finished = finished + 1 end",
                   "waiter");
    sched.iter(); // the timer is made and the task waits on it
    bare_round_trips bare(100);
    constexpr int events = 10;
    clock::duration woken{}, round_trips{};
    for (auto _ : state) {
        const auto start = clock::now();
        for (int i = 0; i < events; ++i) {
            frame();
            sched.iter();
        }
        woken += clock::now() - start;
        round_trips += bare.pass();
    }
    state.counters["vs_bare_resume"] = double(woken.count()) * bare.count / events / double(round_trips.count());
    lua_getglobal(sched.state(), "finished");
    if (lua_tonumber(sched.state(), -1) != double(state.iterations() * events))
        state.SkipWithError("a timer event did not reach the waiting task");
}

} // namespace

BENCHMARK(script_timers_against_plain_timers)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(timer_to_waiting_task_against_bare_resume)->Unit(benchmark::kMicrosecond);
