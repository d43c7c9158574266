// The widget toolkit over a GL window of 1600x1200 (run under Xvfb).
// - get_widget over 1,000 widgets on 5 layers; each iteration also looks the
//   same names up with OGRE's OverlayManager::getOverlayElement, and the
//   counter "vs_ogre" is the toolkit's time over OGRE's.
// - clone_material_and_texture of a 512x512 source; each iteration also blits
//   that texture into a texture of the same size, and the counter "vs_blit" is
//   the copy's time over the bare blit's.
// - dispatch_mouse_moved over 1,000 widgets on 10 layers at 1,000 points;
//   each iteration also asks OGRE's Overlay::findElementAt of the same layers
//   (highest first) at the same points, and "vs_ogre" is the dispatch's time
//   over the hit tests'.
// - a text area of 400 characters made and destroyed; each iteration also
//   measures the text and draws it into a texture of the measured size with
//   the text engine alone, and "vs_engine" is the text area's time over that.

#include "toolkit_renderer.h"

#include "toolkit/manager.h"
#include "toolkit/materials.h"
#include "toolkit/text_area.h"
#include "toolkit/widget.h"

#include <OGRE/OgreHardwarePixelBuffer.h>
#include <OGRE/OgreImage.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreTextureManager.h>
#include <OGRE/Overlay/OgreOverlay.h>
#include <OGRE/Overlay/OgreOverlayContainer.h>
#include <OGRE/Overlay/OgreOverlayManager.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using clock_type = std::chrono::steady_clock;

// A widget 12 reference pixels large at (left, top) reference pixels of its layer.
class Plain : public Toolkit::Widget {
public:
    Plain(Toolkit::Manager& manager, unsigned z, double left = 0, double top = 0)
        : Widget(manager, "plain", {0, "tk/" + std::to_string(z), 0, left / 1200},
                 {0, "tk/" + std::to_string(z), 0, top / 1200}, 0.01, 0.01)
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
    toolkit_bench::Renderer& made = toolkit_bench::renderer();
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
    toolkit_bench::renderer();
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
        auto made = Toolkit::clone_material_and_texture("bench/source", name, size, Toolkit::flip_none);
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

void BM_DispatchMouseMoved(benchmark::State& state)
{
    toolkit_bench::Renderer& made = toolkit_bench::renderer();
    sigc::signal<void> frame_signal;
    Toolkit::Manager manager(*made.window, "tk", frame_signal);
    std::vector<std::unique_ptr<Plain>> widgets;
    // 100 widgets a layer, each layer's grid shifted a little from the last.
    for (unsigned i = 0; i < 1000; ++i) {
        const unsigned z = (i % 10) * 10;
        const double left = 40 + (i / 10 % 10) * 150 + (i % 10) * 3, top = 40 + (i / 100) * 110 + (i % 10) * 2;
        widgets.push_back(std::make_unique<Plain>(manager, z, left, top));
        manager.add(widgets.back().get(), z);
    }
    made.window->update();
    std::vector<std::pair<unsigned, unsigned>> points;
    for (unsigned i = 0; i < 1000; ++i)
        points.emplace_back((i * 37) % 1600, (i * 53) % 1200);
    std::vector<Ogre::Overlay*> layers;
    for (auto entry = manager.layers.rbegin(); entry != manager.layers.rend(); ++entry)
        layers.push_back(entry->second);
    clock_type::duration toolkit{}, ogre{};
    for (auto _ : state) {
        const auto start = clock_type::now();
        for (const auto& point : points)
            benchmark::DoNotOptimize(manager.dispatch_mouse_moved(point.first, point.second));
        const auto middle = clock_type::now();
        for (const auto& point : points) {
            const float fx = point.first / 1600.0f, fy = point.second / 1200.0f;
            for (Ogre::Overlay* layer : layers)
                benchmark::DoNotOptimize(layer->findElementAt(fx, fy));
        }
        ogre += clock_type::now() - middle;
        toolkit += middle - start;
    }
    state.counters["vs_ogre"] = double(toolkit.count()) / double(ogre.count());
    manager.clear_current_widget();
    widgets.clear();
}
BENCHMARK(BM_DispatchMouseMoved)->Unit(benchmark::kMicrosecond);

void BM_TextArea(benchmark::State& state)
{
    toolkit_bench::Renderer& made = toolkit_bench::renderer();
    sigc::signal<void> frame_signal;
    Toolkit::Manager manager(*made.window, "tk", frame_signal);
    Plain root(manager, 0);
    manager.add(&root, 0);
    std::string text;
    while (text.size() < 400)
        text += "{strong}Emissions{} rise as the {red}planet{} warms, ";
    text.resize(400);
    const Layout::area_data box{0, 0, 600, 1200};
    const Layout::area_data measured = manager.engine.draw_text(text, 24, box, nullptr, true, false);
    const Ogre::TexturePtr canvas = Ogre::TextureManager::getSingleton().createManual(
        "bench/canvas", Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME, Ogre::TEX_TYPE_2D, measured.width,
        measured.height, 0, Ogre::PF_A8R8G8B8, Ogre::TU_STATIC);
    const Toolkit::position_t x{0, "tk/0", 0, 0}, y{0, "tk/0", 0, 0};
    clock_type::duration toolkit{}, engine{};
    for (auto _ : state) {
        const auto start = clock_type::now();
        {
            Toolkit::TextArea area(manager, "text", x, y, 600.0 / 1200, 1.0, text, 24, "ui/auto/Box_Black", false,
                                   false);
            manager.add(&area, 0);
        }
        const auto middle = clock_type::now();
        const Layout::area_data size = manager.engine.draw_text(text, 24, box, nullptr, true, false);
        manager.engine.draw_text(text, 24, size, canvas.get(), false, false);
        engine += clock_type::now() - middle;
        toolkit += middle - start;
    }
    state.counters["vs_engine"] = double(toolkit.count()) / double(engine.count());
    Ogre::TextureManager::getSingleton().remove(canvas);
}
BENCHMARK(BM_TextArea)->Unit(benchmark::kMicrosecond);

} // namespace
