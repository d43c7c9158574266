// The button over a GL window of 1600x1200 (run under Xvfb), on the demo
// button family.
// - Construction, placing and destruction of a button with an icon and a
//   caption; each iteration also makes, places and drops an image widget
//   without hue shift on the same base material, and the counter "vs_image"
//   is the button's time over the image's.
// - One hover change, entering and leaving, with the sound player doing
//   nothing; each iteration also makes two bare assign_material calls on the
//   borders panel, and the counter "vs_assign" is the hover's time over them.
// - A caption changed to 16 MiB of text, against one changed to its first
//   1 KiB (both more than the button shows); the counter "long_vs_short" is
//   the long caption's CPU time over the short one's, "copy_vs_short" that of
//   a bare copy of the long text over the short caption's.

#include "process_seconds.h"
#include "toolkit_renderer.h"

#include "support/long_prose.h"
#include "toolkit/button.h"
#include "toolkit/image.h"
#include "toolkit/manager.h"
#include "toolkit/materials.h"
#include "toolkit/sound.h"

#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/Overlay/OgreOverlayContainer.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using clock_type = std::chrono::steady_clock;

const std::string base = "ui/auto/button";

// The materials of the demo images the benchmarks show, as start-up makes
// them for every image below a folder "auto".
void make_demo_materials()
{
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    for (const std::string name : {"button", "button_hover", "button_selected", "button_pressed",
                                   "button_selected_hover", "button_inactive", "icon_star", "clear"}) {
        if (materials.resourceExists("ui/auto/" + name))
            continue;
        Ogre::MaterialPtr material =
            materials.create("ui/auto/" + name, Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
        material->getTechnique(0)->getPass(0)->createTextureUnitState("ui/auto/" + name + ".png");
    }
}

// A button with an icon and a caption, on layer 0.
std::unique_ptr<Toolkit::Button> make_button(Toolkit::Manager& manager)
{
    auto button = std::make_unique<Toolkit::Button>(manager, "b", Toolkit::position_t{0, "tk/0", 0, 0},
                                                    Toolkit::position_t{0, "tk/0", 0, 0}, 0, 0, base, "", "",
                                                    "ui/auto/icon_star", false, false, false, true,
                                                    Toolkit::flip_none, Toolkit::flip_none, "Play", 20, "click", false);
    manager.add(button.get(), 0);
    return button;
}

// A screen "tk" on the window, with the demo materials and a silent sound
// player.
struct Screen {
    Screen() : manager(*toolkit_bench::renderer().window, "tk", frame_signal), saved(Toolkit::play_sound)
    {
        make_demo_materials();
        Toolkit::play_sound = [](const std::string&, int, double) {};
    }
    ~Screen() { Toolkit::play_sound = saved; }

    sigc::signal<void> frame_signal;
    Toolkit::Manager manager;
    Toolkit::sound_player saved;
};

void BM_ButtonConstruction(benchmark::State& state)
{
    Screen screen;
    // The caption's font is read once, at the first caption.
    make_button(screen.manager);
    clock_type::duration button{}, image{};
    for (auto _ : state) {
        const auto start = clock_type::now();
        make_button(screen.manager);
        const auto middle = clock_type::now();
        {
            Toolkit::Image picture(screen.manager, "image", Toolkit::position_t{0, "tk/0", 0, 0},
                                   Toolkit::position_t{0, "tk/0", 0, 0}, 0, 0, base, 0.0, false, Toolkit::flip_none);
            screen.manager.add(&picture, 0);
        }
        image += clock_type::now() - middle;
        button += middle - start;
    }
    state.counters["vs_image"] = double(button.count()) / double(image.count());
}
BENCHMARK(BM_ButtonConstruction)->Unit(benchmark::kMicrosecond);

void BM_ButtonHover(benchmark::State& state)
{
    Screen screen;
    const std::unique_ptr<Toolkit::Button> button = make_button(screen.manager);
    const std::string hover = button->hover_material->getName(), other = button->selected_material->getName();
    clock_type::duration hovering{}, assigning{};
    for (auto _ : state) {
        const auto start = clock_type::now();
        button->change_hover(true);
        button->change_hover(false);
        const auto middle = clock_type::now();
        Toolkit::assign_material(button->borders, hover);
        Toolkit::assign_material(button->borders, other);
        assigning += clock_type::now() - middle;
        hovering += middle - start;
    }
    state.counters["vs_assign"] = double(hovering.count()) / double(assigning.count());
}
BENCHMARK(BM_ButtonHover)->Unit(benchmark::kMicrosecond);

void BM_LongCaptionChange(benchmark::State& state)
{
    Screen screen;
    const std::unique_ptr<Toolkit::Button> button = make_button(screen.manager);
    const std::string long_text = long_prose(16 << 20), short_text = long_prose(1 << 10);
    auto cost = [](auto&& work) {
        const double start = process_seconds();
        work();
        return process_seconds() - start;
    };
    double long_seconds = 0, short_seconds = 0, copy_seconds = 0;
    for (auto _ : state) {
        long_seconds += cost([&] { button->set_text(long_text, false); });
        short_seconds += cost([&] { button->set_text(short_text, false); });
        copy_seconds += cost([&] { benchmark::DoNotOptimize(std::string(long_text)); });
    }
    state.counters["long_ms"] = benchmark::Counter(long_seconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["short_ms"] = benchmark::Counter(short_seconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["long_vs_short"] = long_seconds / short_seconds;
    state.counters["copy_vs_short"] = copy_seconds / short_seconds;
}
BENCHMARK(BM_LongCaptionChange)->Unit(benchmark::kMillisecond);

} // namespace
