// The widget toolkit over a GL window of 1600x1200 (run under Xvfb).
// - get_widget over 1,000 widgets on 5 layers; each iteration also looks the
//   same names up with OGRE's OverlayManager::getOverlayElement, and the
//   counter "vs_ogre" is the toolkit's time over OGRE's.
// - clone_material_and_texture of a 512x512 source; each iteration also blits
//   that texture into a texture of the same size, and the counter "vs_blit" is
//   the copy's time over the bare blit's.

#include "toolkit_renderer.h"

#include "toolkit/manager.h"
#include "toolkit/widget.h"

#include <Ogre.h>
#include <OGRE/Overlay/OgreOverlayContainer.h>
#include <OGRE/Overlay/OgreOverlayManager.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using clock_type = std::chrono::steady_clock;
using toolkit_bench::Renderer;
using toolkit_bench::renderer;

class Plain : public Toolkit::Widget {
public:
    Plain(Toolkit::Manager& manager, unsigned z)
        : Widget(manager, "plain", {0, "tk/" + std::to_string(z), 0, 0}, {0, "tk/" + std::to_string(z), 0, 0},
                 0.01, 0.01)
    {
        calc_size(false);
    }
    ~Plain() override = default;
};

Ogre::TexturePtr filled_texture(const std::string& name, unsigned size)
{
    Ogre::Image image(Ogre::PF_A8R8G8B8, size, size);
    for (unsigned y = 0; y < size; ++y)
        for (unsigned x = 0; x < size; ++x)
            image.setColourAt(Ogre::ColourValue(x / float(size), y / float(size), 0.5f, 1.0f), x, y, 0);
    return Ogre::TextureManager::getSingleton().loadImage(
        name, Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME, image);
}

void BM_GetWidget(benchmark::State& state)
{
    Renderer& made = renderer();
    sigc::signal<void> frame_signal;
    Toolkit::Manager manager(*made.window, "tk", frame_signal);
    std::vector<std::unique_ptr<Plain>> widgets;
    std::vector<std::string> names;
    for (unsigned i = 0; i < 1000; ++i) {
        const unsigned z = (i % 5) * 10;
        widgets.push_back(std::make_unique<Plain>(manager, z));
        manager.add(widgets.back().get(), z);
        names.push_back(widgets.back()->container->getName());
    }
    Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    clock_type::duration toolkit{}, ogre{};
    for (auto _ : state) {
        const auto start = clock_type::now();
        for (const std::string& name : names)
            benchmark::DoNotOptimize(manager.get_widget(name));
        const auto middle = clock_type::now();
        for (const std::string& name : names)
            benchmark::DoNotOptimize(overlays.getOverlayElement(name));
        ogre += clock_type::now() - middle;
        toolkit += middle - start;
    }
    state.counters["vs_ogre"] = double(toolkit.count()) / double(ogre.count());
    widgets.clear();
}
BENCHMARK(BM_GetWidget)->Unit(benchmark::kMicrosecond);

void BM_CloneMaterialAndTexture(benchmark::State& state)
{
    renderer();
    // Made once: the benchmark's function runs several times.
    static const Ogre::TexturePtr source = filled_texture("bench/source.png", 512);
    static const Ogre::TexturePtr target = Ogre::TextureManager::getSingleton().createManual(
        "bench/target", Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME, Ogre::TEX_TYPE_2D, 512, 512, 0,
        Ogre::PF_A8R8G8B8, Ogre::TU_STATIC);
    static const Ogre::MaterialPtr material = [] {
        Ogre::MaterialPtr made = Ogre::MaterialManager::getSingleton().create(
            "bench/source", Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
        made->getTechnique(0)->getPass(0)->createTextureUnitState("bench/source.png");
        return made;
    }();
    static unsigned counter = 0;
    clock_type::duration toolkit{}, blit{};
    for (auto _ : state) {
        const std::string name = "bench/copy_" + std::to_string(counter++);
        std::pair<unsigned, unsigned> size{0, 0};
        const auto start = clock_type::now();
        auto made = Toolkit::Manager::clone_material_and_texture("bench/source", name, size, Toolkit::flip_none);
        const auto middle = clock_type::now();
        target->getBuffer()->blit(source->getBuffer());
        blit += clock_type::now() - middle;
        toolkit += middle - start;
        state.PauseTiming();
        Ogre::MaterialManager::getSingleton().remove(made.first);
        Ogre::TextureManager::getSingleton().remove(made.second);
        state.ResumeTiming();
    }
    state.counters["vs_blit"] = double(toolkit.count()) / double(blit.count());
}
BENCHMARK(BM_CloneMaterialAndTexture)->Unit(benchmark::kMicrosecond);

} // namespace
