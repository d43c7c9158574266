// The scene animations: the manager's step with 1,000 axis controllers on
// scene nodes against setting the same positions directly, and one
// dulo.animate call against the script host's cheapest system call
// (dulo.gettid). Each pair is timed in every iteration, one after the
// other, so the ratio compares them under the same machine load.

#include "coro/sched.h"
#include "interpolation/manager.h"
#include "interpolation/node_controllers.h"
#include "support/headless_scene.h"
#include "support/orbit_camera.h"
#include "seconds_of.h"

#include <OGRE/OgreSceneNode.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

void axis_controllers_against_direct_positions(benchmark::State& state)
{
    constexpr std::size_t count = 1000;
    constexpr double duration = 1e9;
    HeadlessScene headless;
    TestOrbitCamera orbit(headless.get_root());
    Coro::Sched sched;
    double now = 0.0;
    Interpolation::Manager manager(sched, headless.get_root(), orbit.get(), [&now] { return now; });

    std::vector<Ogre::SceneNode*> nodes;
    std::vector<std::shared_ptr<Interpolation::Interpolator>> curves;
    for (std::size_t i = 0; i < count; ++i) {
        nodes.push_back(headless.scene->getRootSceneNode()->createChildSceneNode());
        const auto axis = static_cast<Interpolation::axes>(i % 3);
        auto controller = std::make_shared<Interpolation::AxisController>(nodes.back(), axis, duration, 0.0);
        controller->interpolator = Interpolation::Manager::create_interpolator("linear", 0.0, 100.0);
        curves.push_back(controller->interpolator);
        manager.add(controller);
    }

    double manager_seconds = 0.0;
    double direct_seconds = 0.0;
    for (auto _ : state) {
        now += 1.0;
        const double step = seconds_of([&] { manager.update(); });
        direct_seconds += seconds_of([&] {
            for (std::size_t i = 0; i < count; ++i) {
                Ogre::Vector3 position = nodes[i]->getPosition();
                position[i % 3] = static_cast<Ogre::Real>(curves[i]->interpolate(now / duration));
                nodes[i]->setPosition(position);
            }
        });
        manager_seconds += step;
        state.SetIterationTime(step);
    }
    state.counters["direct_us"] = benchmark::Counter(direct_seconds * 1e6 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = manager_seconds / direct_seconds;
}

// Two script hosts, each running one task that makes 1,000 calls per pass:
// dulo.animate of a node on the one with the animation manager, dulo.gettid
// on a plain one. The animations made are stopped after each timed pass.
void animate_call_against_gettid(benchmark::State& state)
{
    constexpr int batch = 1000;
    HeadlessScene headless;
    headless.scene->getRootSceneNode()->createChildSceneNode("flyby");
    TestOrbitCamera orbit(headless.get_root());
    Coro::Sched animating;
    Interpolation::Manager manager(animating, headless.get_root(), orbit.get(), [] { return 0.0; });
    animating.new_task("while true do for i = 1, 1000 do"
                       " dulo.animate({'node', 'flyby', 'x', 'sm'}, 0, 1, 1e9, 0, 'linear') end dulo.yield() end",
                       "bench");
    Coro::Sched plain;
    plain.new_task("while true do for i = 1, 1000 do dulo.gettid() end dulo.yield() end", "bench");

    double animate_seconds = 0.0;
    double gettid_seconds = 0.0;
    for (auto _ : state) {
        const std::uint64_t first = Interpolation::Controller::next_handle + 1;
        const double pass = seconds_of([&] { animating.iter(); });
        gettid_seconds += seconds_of([&] { plain.iter(); });
        animate_seconds += pass;
        state.SetIterationTime(pass);
        for (std::uint64_t handle = first; handle <= Interpolation::Controller::next_handle; ++handle)
            manager.remove(handle, false);
    }
    state.SetItemsProcessed(state.iterations() * batch);
    state.counters["gettid_us"] = benchmark::Counter(gettid_seconds * 1e6 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = animate_seconds / gettid_seconds;
}

} // namespace

BENCHMARK(axis_controllers_against_direct_positions)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(animate_call_against_gettid)->UseManualTime()->Unit(benchmark::kMicrosecond);
