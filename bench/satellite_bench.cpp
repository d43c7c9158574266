// The orbit camera's frame step (idle spin and coasting) and drag step,
// against one bare orientation of a scene node with the same quaternion
// product, per call. Each iteration times a batch of calls of both, one after the
// other, so the ratio compares them under the same machine load.

#include "satellite/satellite.h"
#include "support/headless_scene.h"
#include "support/orbit_globe.h"

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreSceneNode.h>
#include <benchmark/benchmark.h>

#include <chrono>

namespace {

enum step { spinning_update, coasting_update, drag_move };

const int batch = 1000;

void satellite_step_against_bare_orientation(benchmark::State& state)
{
    using clock = std::chrono::steady_clock;
    const auto measured = static_cast<step>(state.range(0));
    HeadlessScene headless;
    Ogre::SceneManager& scene = *headless.scene;
    make_orbit_globe(scene);
    Satellite satellite(scene, *scene.createCamera("main"));
    sigc::signal<void, int, int> moved;
    sigc::signal<void, int, int> released;
    satellite.connect_drag(moved, released);
    Ogre::SceneNode* bare = scene.getRootSceneNode()->createChildSceneNode("bare");
    Ogre::Radian yaw(0.5f);
    const Ogre::Radian pitch(0.25f);
    const Ogre::Radian turn(1e-4f);

    double satellite_seconds = 0.0;
    double bare_seconds = 0.0;
    for (auto _ : state) {
        // A fresh drag with inertia for the coasting batch (fewer frames
        // than the inertia lasts), a held one for the drag batch.
        if (measured != spinning_update) {
            satellite.dispatch_mouse_pressed(0, 0);
            moved(5, 0);
            if (measured == coasting_update)
                released(5, 0);
        }
        const auto t0 = clock::now();
        for (int i = 0; i < batch; ++i) {
            if (measured == drag_move)
                satellite.on_mouse_moved(1, 0);
            else
                satellite.update(1.0 / 60);
        }
        const auto t1 = clock::now();
        for (int i = 0; i < batch; ++i) {
            yaw += turn;
            bare->setOrientation(Ogre::Quaternion(yaw, Ogre::Vector3::NEGATIVE_UNIT_Y) *
                                 Ogre::Quaternion(pitch, Ogre::Vector3::UNIT_X));
        }
        const auto t2 = clock::now();
        benchmark::DoNotOptimize(bare->getOrientation());
        benchmark::ClobberMemory();
        if (measured == drag_move)
            released(0, 0);
        const double step_time = std::chrono::duration<double>(t1 - t0).count();
        satellite_seconds += step_time;
        bare_seconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(step_time);
    }
    const double calls = static_cast<double>(state.iterations()) * batch;
    state.counters["call_ns"] = benchmark::Counter(satellite_seconds * 1e9 / calls);
    state.counters["bare_ns"] = benchmark::Counter(bare_seconds * 1e9 / calls);
    state.counters["ratio"] = satellite_seconds / bare_seconds;
}

} // namespace

BENCHMARK(satellite_step_against_bare_orientation)
    ->ArgName("spin0_coast1_drag2")
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
