// A pointer move over the globe with 10, 100 and 1,000 markers on it, against
// the bare ray query (made, run and given back) through the same pixel of
// the same scene. Both are timed in every iteration, one after the other, so
// the ratio compares them under the same machine load.

#include "scene/pox.h"
#include "support/marker_scene.h"

#include <OGRE/OgreSceneManager.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

const int batch = 100;

void pointer_move_against_bare_ray_query(benchmark::State& state)
{
    using clock = std::chrono::steady_clock;
    MarkerScene world;
    // The markers spread over the camera's side of a globe of radius 300,
    // 800 units ahead; the pointer rests on the one in its middle.
    Ogre::SceneNode* globe = world.place("globe", 800);
    std::vector<std::unique_ptr<Movable::Pox>> markers;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        const float turn = 2.399963f * static_cast<float>(i);
        const float height = 1.0f - static_cast<float>(i) / static_cast<float>(count);
        const float ring = std::sqrt(1.0f - height * height);
        const std::string name = "spot" + std::to_string(i);
        globe->createChildSceneNode(name, 300.0f * Ogre::Vector3(ring * std::cos(turn), ring * std::sin(turn), height));
        markers.push_back(
            std::make_unique<Movable::Pox>(world.manager, *world.scene, name, "pox_marker", MarkerScene::mesh, ""));
    }
    world.update();
    const auto [x, y] = world.pixel_of(markers.front()->get_node());
    const Ogre::Ray ray = world.camera->getCameraToViewportRay(static_cast<float>(double(x) / world.target.getWidth()),
                                                               static_cast<float>(double(y) / world.target.getHeight()));

    double move_seconds = 0.0;
    double query_seconds = 0.0;
    for (auto _ : state) {
        const auto t0 = clock::now();
        for (int i = 0; i < batch; ++i)
            benchmark::DoNotOptimize(world.manager.dispatch_mouse_moved(x, y, world.scene, world.camera));
        const auto t1 = clock::now();
        for (int i = 0; i < batch; ++i) {
            Ogre::RaySceneQuery* query = world.scene->createRayQuery(ray, 0xFFFFFFFF);
            query->setSortByDistance(true, 0);
            benchmark::DoNotOptimize(query->execute().size());
            world.scene->destroyQuery(query);
        }
        const auto t2 = clock::now();
        const double step = std::chrono::duration<double>(t1 - t0).count();
        move_seconds += step;
        query_seconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(step);
    }
    const double calls = static_cast<double>(state.iterations()) * batch;
    state.counters["move_us"] = benchmark::Counter(move_seconds * 1e6 / calls);
    state.counters["bare_query_us"] = benchmark::Counter(query_seconds * 1e6 / calls);
    state.counters["ratio"] = move_seconds / query_seconds;
    markers.clear();
}

} // namespace

BENCHMARK(pointer_move_against_bare_ray_query)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
