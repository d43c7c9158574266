// The scene loader reading files of 1,000 and 10,000 nodes (each with a
// position, one entity on one small mesh and one tag) on a headless scene
// manager, against a bare loop that makes the same nodes, entities and tag
// entries with the engine's calls from names and positions already in
// memory. Both are timed in every iteration, one after the other, so the
// ratio compares them under the same machine load.

#include "scene/scene_loader.h"
#include "support/headless_scene.h"

#include <OGRE/OgreEntity.h>
#include <OGRE/OgreMeshManager.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreSceneNode.h>
#include <benchmark/benchmark.h>
#include <boost/filesystem/operations.hpp>

#include <chrono>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace fs = boost::filesystem;

namespace {

struct node_data {
    std::string node;
    std::string entity;
    std::string tag;
    Ogre::Vector3 position;
};

// Node i gets the name "bench/n<i>", the entity "e<i>", the tag "t<i % 10>" and the position (i %
// 100, 2·(i % 100), 3.5). For example, i = 123 gives "bench/n123", "e123", "t3" and (23, 46, 3.5).
std::vector<node_data> make_nodes(std::size_t count)
{
    std::vector<node_data> nodes;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string number = std::to_string(i);
        const float x = static_cast<float>(i % 100);
        nodes.push_back({"bench/n" + number, "e" + number, "t" + std::to_string(i % 10), {x, 2 * x, 3.5f}});
    }
    return nodes;
}

std::string scene_text(const std::vector<node_data>& nodes)
{
    std::string text = "<scene formatVersion=\"1.0\"><nodes>\n";
    for (const node_data& node : nodes) {
        // substr(6) drops the "bench/" prefix, so the file names node 123 "bench:n123", while the
        // bare loop uses "bench/n123".
        text += "<node name=\"bench:" + node.node.substr(6) + "\"><position x=\"" + std::to_string(node.position.x) +
                "\" y=\"" + std::to_string(node.position.y) + "\" z=\"" + std::to_string(node.position.z) +
                "\"/><userDataReference id=\"" + node.tag + "\"/><entity name=\"" + node.entity +
                "\" meshFile=\"plane.mesh\"/></node>\n";
    }
    return text + "</nodes></scene>\n";
}

void parse_scene_against_bare_loop(benchmark::State& state)
{
    using clock = std::chrono::steady_clock;
    // The count of nodes is the benchmark argument, 1,000 or 10,000.
    const std::vector<node_data> nodes = make_nodes(static_cast<std::size_t>(state.range(0)));
    HeadlessScene headless;
    const fs::path folder = fs::temp_directory_path() / fs::unique_path("vrdn-scene-bench-%%%%%%%%");
    fs::create_directories(folder);
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before its folder becomes a resource location.
    std::ofstream(folder.string() + "/bench.scene") << scene_text(nodes);
    Ogre::ResourceGroupManager::getSingleton().addResourceLocation(folder.string(), "FileSystem", "General");
    // The plane is made in memory, so the loader's meshFile="plane.mesh" and the bare loop's
    // createEntity both find it by name.
    Ogre::MeshManager::getSingleton().createPlane("plane.mesh", "General", Ogre::Plane(Ogre::Vector3::UNIT_Z, 0), 10,
                                                  10);
    Ogre::SceneManager& scene = *headless.scene;
    // Output to std::cout is silenced for the timed loop and restored after it.
    std::cout.setstate(std::ios::badbit);

    double loader_seconds = 0.0;
    double loop_seconds = 0.0;
    for (auto _ : state) {
        const auto t0 = clock::now();
        SceneLoader loader(&scene);
        loader.parse_scene("bench.scene", "General", nullptr, "");
        const auto t1 = clock::now();
        // The scene is cleared between the two halves and at the end of each iteration, so each
        // half starts from an empty scene and the same node and entity names can be made again.
        scene.clearScene();
        std::multimap<std::string, std::string> tags;
        const auto t2 = clock::now();
        for (const node_data& node : nodes) {
            Ogre::SceneNode* made = scene.getRootSceneNode()->createChildSceneNode(node.node);
            made->setPosition(node.position);
            made->setInitialState();
            tags.emplace(node.tag, node.node);
            made->attachObject(scene.createEntity(node.entity, "plane.mesh"));
        }
        const auto t3 = clock::now();
        benchmark::DoNotOptimize(tags);
        scene.clearScene();
        // Only the loader's time is the iteration time the benchmark reports; the bare loop's time
        // only feeds the counters.
        const double step = std::chrono::duration<double>(t1 - t0).count();
        loader_seconds += step;
        loop_seconds += std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(step);
    }
    std::cout.clear();
    // This counter is the bare loop's average time per iteration, in milliseconds.
    state.counters["bare_loop_ms"] =
        benchmark::Counter(loop_seconds * 1e3 / static_cast<double>(state.iterations()));
    // A ratio of 3 means the loader took three times as long as the bare loop, for example 30 ms
    // against 10 ms.
    state.counters["ratio"] = loader_seconds / loop_seconds;
    fs::remove_all(folder);
}

} // namespace

BENCHMARK(parse_scene_against_bare_loop)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
