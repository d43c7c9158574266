// The cost of a system call that answers at once against a bare coroutine
// round trip in a scheduler of its own, and of a pass over parked tasks.
// Every figure is taken with a second thread alive (second_thread.cpp).

#include "bare_round_trips.h"

#include "coro/sched.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int batch = 1000;

// Each iteration runs a pass of `batch` "gettid" calls and one "yield", then
// a pass of `batch` bare round trips and one "yield"; "ratio" is the first
// over the second.
void gettid_against_bare_round_trip(benchmark::State& state)
{
    Coro::Sched sched;
    sched.new_task("while true do for i = 1, 1000 do dulo.gettid() end dulo.yield() end", "bench");
    sched.iter();
    bare_round_trips bare(batch);
    std::chrono::steady_clock::duration calls{}, round_trips{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        sched.iter();
        calls += std::chrono::steady_clock::now() - start;
        round_trips += bare.pass();
    }
    state.counters["call_ns"] =
        std::chrono::duration<double, std::nano>(calls).count() / double(state.iterations() * batch);
    state.counters["ratio"] = double(calls.count()) / double(round_trips.count());
}

void pass_over_parked_tasks(benchmark::State& state)
{
    Coro::Sched sched;
    for (int i = 0; i < state.range(0); ++i)
        sched.new_task("dulo.delay(1e9)", "parked");
    sched.iter();
    for (auto _ : state)
        benchmark::DoNotOptimize(sched.iter());
    state.counters["parked"] = static_cast<double>(state.range(0));
}

} // namespace

BENCHMARK(gettid_against_bare_round_trip);
BENCHMARK(pass_over_parked_tasks)->Arg(10)->Arg(10000);
