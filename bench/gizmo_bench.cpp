// Globe markers that scripts make, on the markers' headless scene. Each
// iteration times both sides, one after the other, so that the ratio
// compares them under the same machine load.
// - create_gizmo_against_cpp: a task makes a marker with dulo.create_gizmo
//   and destroys it with dulo.destroy (one scheduler pass), against building
//   and destroying the same Movable::Pox in C++; "ratio" is script over C++.
//   The empty nodes that both leave are removed between iterations, untimed.
// - move_with_waiter_against_none: a pointer move over a marker on which a
//   task waits, then the pass in which the task wakes and waits again,
//   against the same move and pass over a marker on which nobody waits;
//   "ratio" is the first over the second.

#include "coro/sched.h"
#include "coro/wait_on.h"
#include "frontend/scriptable/window/create_gizmo.h"
#include "scene/pox.h"
#include "support/marker_scene.h"

#include <OGRE/OgreSceneNode.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using gizmo_clock = std::chrono::steady_clock;

// The markers' scene with a scheduler that has the waitables' call and
// "create_gizmo", and two target nodes side by side ahead of the camera.
struct GizmoHost {
    GizmoHost()
    {
        sched.register_call(waits);
        sched.register_call(std::make_shared<Scriptable::CreateGizmoCall>(*waits, world.manager));
        lua_pushstring(sched.state(), world.scene->getName().c_str());
        lua_setglobal(sched.state(), "sm");
    }

    // The chunk runs as a task to its end.
    void run(const std::string& source)
    {
        sched.new_task(source, "bench");
        while (sched.iter() != 0) {
        }
    }

    // The table create_gizmo takes for a marker on the node.
    static std::string marker_on(const std::string& node)
    {
        return "{sm = sm, type = 'pox', mesh = '" + std::string(MarkerScene::mesh) + "', node = '" + node +
               "', size = 1, material = 'BaseWhite'}";
    }

    MarkerScene world;
    Ogre::SceneNode* left = world.place("left", 100, -15);
    Ogre::SceneNode* right = world.place("right", 100, 15);
    Coro::Sched sched;
    std::shared_ptr<Coro::WaitOnCall> waits = std::make_shared<Coro::WaitOnCall>();
};

void create_gizmo_against_cpp(benchmark::State& state)
{
    GizmoHost host;
    host.sched.new_task("while true do dulo.destroy(dulo.create_gizmo" + GizmoHost::marker_on("left") +
                            ") dulo.yield() end",
                        "bench");
    gizmo_clock::duration scripted{}, direct{};
    for (auto _ : state) {
        const auto start = gizmo_clock::now();
        host.sched.iter();
        const auto middle = gizmo_clock::now();
        benchmark::DoNotOptimize(std::make_unique<Movable::Pox>(host.world.manager, *host.world.scene, "left",
                                                                "pox_marker", MarkerScene::mesh, "BaseWhite"));
        direct += gizmo_clock::now() - middle;
        scripted += middle - start;
        state.PauseTiming();
        host.left->removeAndDestroyAllChildren();
        state.ResumeTiming();
    }
    state.counters["ratio"] = double(scripted.count()) / double(direct.count());
}
BENCHMARK(create_gizmo_against_cpp)->Unit(benchmark::kMicrosecond);

void move_with_waiter_against_none(benchmark::State& state)
{
    GizmoHost host;
    host.run("watched = dulo.create_gizmo" + GizmoHost::marker_on("left") + " unwatched = dulo.create_gizmo" +
             GizmoHost::marker_on("right"));
    host.sched.new_task("moves = 0 while true do dulo.wait_on2(watched) moves = moves + 1 end", "waiter");
    host.sched.iter();
    host.world.update();
    const auto watched = host.world.pixel_of(*static_cast<Ogre::SceneNode*>(host.left->getChild(0)));
    const auto unwatched = host.world.pixel_of(*static_cast<Ogre::SceneNode*>(host.right->getChild(0)));
    Movable::Manager& manager = host.world.manager;
    gizmo_clock::duration waited{}, lost{};
    for (auto _ : state) {
        const auto start = gizmo_clock::now();
        manager.dispatch_mouse_moved(watched.first, watched.second, host.world.scene, host.world.camera);
        host.sched.iter();
        const auto middle = gizmo_clock::now();
        manager.dispatch_mouse_moved(unwatched.first, unwatched.second, host.world.scene, host.world.camera);
        host.sched.iter();
        lost += gizmo_clock::now() - middle;
        waited += middle - start;
    }
    state.counters["ratio"] = double(waited.count()) / double(lost.count());
    lua_getglobal(host.sched.state(), "moves");
    if (lua_tonumber(host.sched.state(), -1) != double(state.iterations()))
        state.SkipWithError("a move did not reach the waiting task");
}
BENCHMARK(move_with_waiter_against_none)->Unit(benchmark::kMicrosecond);

} // namespace
