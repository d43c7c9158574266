// The hue turn of the image widget over a GL window (run under Xvfb).
// - shift_hue over a 512x512 texture (locking its pixels, turning them and
//   unlocking them); each iteration also turns a plain 512x512 buffer in
//   memory with the same per-pixel work, and the counter "vs_memory" is the
//   texture's time over the buffer's: the cost of the texture path.

#include "toolkit_renderer.h"

#include "toolkit/hue_shift.h"

#include <OGRE/OgreColourValue.h>
#include <OGRE/OgreImage.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreTextureManager.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace {

using clock_type = std::chrono::steady_clock;

constexpr unsigned side = 512;

Ogre::ColourValue gradient(unsigned x, unsigned y)
{
    return Ogre::ColourValue(x / float(side), y / float(side), 0.5f, 1.0f);
}

// The picture both in memory and as a texture on the engine's window; made
// once, as the benchmark's function runs several times.
struct Pictures {
    Pictures()
    {
        toolkit_bench::renderer();
        for (unsigned y = 0; y < side; ++y)
            for (unsigned x = 0; x < side; ++x)
                image.setColourAt(gradient(x, y), x, y, 0);
        texture = Ogre::TextureManager::getSingleton().loadImage(
            "bench/hue.png", Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME, image);
    }

    Ogre::Image image{Ogre::PF_A8R8G8B8, side, side};
    Ogre::TexturePtr texture;
};

void BM_HueShift(benchmark::State& state)
{
    static Pictures pictures;
    const Ogre::TexturePtr& texture = pictures.texture;
    const Ogre::PixelBox memory = pictures.image.getPixelBox();

    clock_type::duration on_texture{}, in_memory{};
    for (auto _ : state) {
        const auto start = clock_type::now();
        Toolkit::shift_hue(texture, 0.25);
        const auto middle = clock_type::now();
        Toolkit::shift_hue(memory, 0.25);
        benchmark::DoNotOptimize(memory.data);
        in_memory += clock_type::now() - middle;
        on_texture += middle - start;
    }
    state.counters["vs_memory"] = double(on_texture.count()) / double(in_memory.count());
}
BENCHMARK(BM_HueShift)->Unit(benchmark::kMillisecond);

} // namespace
