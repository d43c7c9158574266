// The cost of a system call that answers at once against a bare coroutine
// round trip in the same Lua state, and of a pass over parked tasks.

#include "coro/sched.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int batch = 1000;

// Each pass runs `batch` requests of the given kind, then one "yield".
void run_batches(benchmark::State& state, const char* source)
{
    Coro::Sched sched;
    sched.new_task(source, "bench");
    sched.iter();
    for (auto _ : state)
        sched.iter();
    state.SetItemsProcessed(state.iterations() * batch);
}

void system_call_gettid(benchmark::State& state)
{
    run_batches(state, "while true do for i = 1, 1000 do dulo.gettid() end dulo.yield() end");
}

void bare_coroutine_round_trip(benchmark::State& state)
{
    run_batches(state, "local co = coroutine.wrap(function() while true do coroutine.yield() end end)"
                       " while true do for i = 1, 1000 do co() end dulo.yield() end");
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

BENCHMARK(system_call_gettid);
BENCHMARK(bare_coroutine_round_trip);
BENCHMARK(pass_over_parked_tasks)->Arg(10)->Arg(10000);
