// The per-frame step of the animation manager with 1,000 and 10,000 scalar
// animations on dummy targets, against a plain loop that evaluates the same
// curves into the same targets. Both are timed in every iteration, one after
// the other, so the ratio compares them under the same machine load.

#include "coro/sched.h"
#include "interpolation/manager.h"
#include "support/orbit_camera.h"
#include "support/quiet_root.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

const char* const curve_names[] = {"linear", "constant", "quadin", "quadout", "quadinout", "sine"};

class ScalarTarget : public Interpolation::Controller {
public:
    ScalarTarget(double& target, double duration, double start) : Controller(duration, start), target(target) {}
    void effector(double value) override { target = value; }

private:
    double& target;
};

void manager_update_against_plain_loop(benchmark::State& state)
{
    using clock = std::chrono::steady_clock;
    const auto count = static_cast<std::size_t>(state.range(0));
    QuietRoot root;
    Coro::Sched sched;
    double now = 0.0;
    TestOrbitCamera orbit(root.get());
    Interpolation::Manager manager(sched, root.get(), orbit.get(), [&now] { return now; });

    // Each controller holds a reference into this vector. It is sized once here and never grows,
    // so those references stay valid.
    std::vector<double> targets(count);
    std::vector<std::shared_ptr<Interpolation::Interpolator>> curves;
    std::vector<double> starts;
    // With the clock advancing by 1 per iteration, the plain loop's fraction (now - start) /
    // duration stays tiny; after 10,000 iterations it is about 1e-5, so every curve is still
    // running when the benchmark ends.
    const double duration = 1e9;
    for (std::size_t i = 0; i < count; ++i) {
        // Start times cycle through 0 to 6, and curves cycle through the six names. Animation 8,
        // for example, starts at 1 and uses "quadin".
        const double start = static_cast<double>(i % 7);
        auto controller = std::make_shared<ScalarTarget>(targets[i], duration, start);
        controller->interpolator = Interpolation::Manager::create_interpolator(curve_names[i % 6], 0.0, 1.0);
        curves.push_back(controller->interpolator);
        starts.push_back(start);
        manager.add(controller);
    }

    double manager_seconds = 0.0;
    double loop_seconds = 0.0;
    for (auto _ : state) {
        // The clock advances once, before both timings, so the manager and the plain loop see the
        // same time.
        now += 1.0;
        const auto t0 = clock::now();
        manager.update();
        const auto t1 = clock::now();
        for (std::size_t i = 0; i < count; ++i)
            targets[i] = curves[i]->interpolate((now - starts[i]) / duration);
        const auto t2 = clock::now();
        benchmark::DoNotOptimize(targets.data());
        benchmark::ClobberMemory();
        const double step = std::chrono::duration<double>(t1 - t0).count();
        manager_seconds += step;
        loop_seconds += std::chrono::duration<double>(t2 - t1).count();
        // Under manual time, only the manager's step counts as the iteration time. The plain
        // loop's time is reported as a counter.
        state.SetIterationTime(step);
    }
    state.counters["plain_loop_us"] =
        benchmark::Counter(loop_seconds * 1e6 / static_cast<double>(state.iterations()));
    // A ratio above 1 means the manager's step took longer than the plain loop over the same
    // curves.
    state.counters["ratio"] = manager_seconds / loop_seconds;
}

} // namespace

BENCHMARK(manager_update_against_plain_loop)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);
