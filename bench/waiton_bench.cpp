// The delivery of waited events: one pass in which each of 1,000 tasks
// parked in "wait_on2" on a handle of its own receives one event.

#include "coro/sched.h"
#include "coro/wait_on.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int waiters = 1000;

class Emitter : public Coro::Waitable {
public:
    void on_wait() override {}
    void cancel_wait() override {}
};

void deliver_one_event_to_each_waiter(benchmark::State& state)
{
    Coro::Sched sched;
    auto wait_on = std::make_shared<Coro::WaitOnCall>();
    sched.register_call(wait_on);
    std::vector<std::shared_ptr<Emitter>> emitters;
    for (int i = 0; i < waiters; ++i) {
        emitters.push_back(std::make_shared<Emitter>());
        const std::uint64_t handle = wait_on->add_waitable(emitters.back());
        sched.new_task("while true do dulo.wait_on2(" + std::to_string(handle) + ") end", "waiter");
    }
    sched.iter(); // every task parks

    for (auto _ : state) {
        for (const auto& emitter : emitters)
            emitter->signal.emit("clicked");
        sched.iter(); // delivered at the tick; each task resumes and parks again
    }
    state.SetItemsProcessed(state.iterations() * waiters);
    state.counters["per_event"] =
        benchmark::Counter(waiters, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(deliver_one_event_to_each_waiter)->Unit(benchmark::kMicrosecond);
