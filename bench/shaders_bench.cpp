// The globe's shader constants on a GL window (run under Xvfb) over the test
// fixture materials. Each figure is timed beside its reference in every
// iteration, so the ratio compares them under the same machine load.

#include "shaders/shaders.h"
#include "shaders/sky.h"
#include "support/gl_window.h"
#include "support/globe_materials.h"
#include "support/quiet_root.h"

#include <OGRE/OgreGpuProgramParams.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

using bench_clock = std::chrono::steady_clock;

double seconds(bench_clock::time_point from, bench_clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// The window and the fixture materials, for one run of a benchmark (a root
// kept to the program's exit would end after the plug-ins' own statics).
struct Globe {
    Globe()
    {
        open_gl_window(root.get(), "shaders bench", 64, 64);
        globe_materials::make_all();
    }
    QuietRoot root;
};

// One write over the eight globe materials, looked up by name each time as
// the module does, against the same write into parameter sets held from an
// earlier look-up: the price of caching nothing.
void update_param_against_held_sets(benchmark::State& state)
{
    const Globe globe;
    std::vector<Ogre::GpuProgramParametersPtr> held;
    for (const std::string& material : shaders::meshes)
        held.push_back(shaders::getDevastationParams(material));
    double module_seconds = 0.0, held_seconds = 0.0;
    float value = 0.0f;
    for (auto _ : state) {
        value = value < 1.0f ? value + 0.001f : 0.0f;
        const auto t0 = bench_clock::now();
        shaders::updateParam("showIce", value, shaders::getDevastationParams);
        const auto t1 = bench_clock::now();
        for (const Ogre::GpuProgramParametersPtr& params : held)
            params->setNamedConstant("showIce", value);
        const auto t2 = bench_clock::now();
        module_seconds += seconds(t0, t1);
        held_seconds += seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t1));
    }
    state.counters["held_sets_us"] = benchmark::Counter(held_seconds * 1e6 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = module_seconds / held_seconds;
}

// One frame of the sky (the cloud drift written by name, the sun turned and
// pointed) against one constant write into a set held from an earlier
// look-up plus one node turn.
void sky_frame_against_held_write_and_turn(benchmark::State& state)
{
    Globe globe;
    Ogre::SceneManager* scene = globe.root.get().createSceneManager("DefaultSceneManager", "sm");
    sky::Sky sky;
    sky.init(scene);
    const Ogre::GpuProgramParametersPtr held = shaders::getCloudParams(true, true);
    Ogre::SceneNode* node = scene->createSceneNode("bench/node");
    double sky_seconds = 0.0, reference_seconds = 0.0;
    float value = 0.0f;
    for (auto _ : state) {
        value = value < 1.0f ? value + 0.001f : 0.0f;
        const auto t0 = bench_clock::now();
        sky.updateCloudShaderTime(0.016);
        sky.updateNight(0.016);
        const auto t1 = bench_clock::now();
        held->setNamedConstant("gCloudPos", value);
        node->yaw(Ogre::Degree(-0.08f));
        const auto t2 = bench_clock::now();
        sky_seconds += seconds(t0, t1);
        reference_seconds += seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t1));
    }
    state.counters["reference_us"] =
        benchmark::Counter(reference_seconds * 1e6 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = sky_seconds / reference_seconds;
}

} // namespace

BENCHMARK(update_param_against_held_sets)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(sky_frame_against_held_write_and_turn)->UseManualTime()->Unit(benchmark::kMicrosecond);
