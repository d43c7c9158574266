// The delivery of waited events: one pass in which each of 1,000 tasks
// parked in "wait_on2" on a handle of its own receives one event and waits
// again, against a pass of 1,000 bare coroutine round trips; "ratio" is the
// first over the second.

#include "bare_round_trips.h"

#include "coro/sched.h"
#include "coro/wait_on.h"

#include <benchmark/benchmark.h>

#include <chrono>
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
    bare_round_trips bare(waiters);

    std::chrono::steady_clock::duration delivered{}, round_trips{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const auto& emitter : emitters)
            emitter->signal.emit("clicked");
        sched.iter(); // delivered at the tick; each task resumes and parks again
        delivered += std::chrono::steady_clock::now() - start;
        round_trips += bare.pass();
    }
    state.counters["event_ns"] =
        std::chrono::duration<double, std::nano>(delivered).count() / double(state.iterations() * waiters);
    state.counters["ratio"] = double(delivered.count()) / double(round_trips.count());
}

} // namespace

BENCHMARK(deliver_one_event_to_each_waiter)->Unit(benchmark::kMicrosecond);
