// Widget animations on the interface manager without a window.
// - BM_WidgetPositions: one step of the animation manager with 200 position
//   controllers on 200 widgets over 5 layers (each looks its widget up by
//   name), against 200 direct set_x calls on the same widgets; "vs_set_x" is
//   the ratio.
// - BM_FadeConstruction: a widget fade built on a widget with 10 child
//   containers (11 clones made, prepared and shown), against 11 plain
//   clone_material calls; "vs_clones" is the ratio. The clones are removed
//   outside the timing.

#include "interpolation/headless_screen.h"

#include "coro/sched.h"
#include "interpolation/manager.h"
#include "interpolation/widget_controllers.h"
#include "interpolation/widget_material_controller.h"
#include "support/orbit_camera.h"
#include "toolkit/materials.h"

#include <OGRE/OgreMaterialManager.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using clock_type = std::chrono::steady_clock;
using interpolation_test::HeadlessScreen;
using interpolation_test::Panel;

void BM_WidgetPositions(benchmark::State& state)
{
    HeadlessScreen screen;
    Coro::Sched sched;
    double now = 0.0;
    TestOrbitCamera orbit(screen.root.get());
    Interpolation::Manager animations(sched, screen.root.get(), orbit.get(), [&now] { return now; });
    std::vector<std::unique_ptr<Panel>> panels;
    for (unsigned i = 0; i < 200; ++i) {
        panels.push_back(std::make_unique<Panel>(screen.manager, (i % 40) * 40, (i / 40) * 200, 30));
        screen.manager.add(panels.back().get(), (i % 5) * 10);
        auto slide = std::make_shared<Interpolation::WidgetPositionController>(
            screen.manager, panels.back()->container->getName(), Interpolation::x_axis, 1e9, 0.0);
        slide->interpolator = Interpolation::Manager::create_interpolator("linear", 0.0, 1.0);
        animations.add(slide);
    }
    clock_type::duration managed{}, direct{};
    for (auto _ : state) {
        now += 1.0;
        const auto start = clock_type::now();
        animations.update();
        const auto middle = clock_type::now();
        for (const auto& panel : panels)
            panel->set_x(now);
        direct += clock_type::now() - middle;
        managed += middle - start;
    }
    state.counters["vs_set_x"] = double(managed.count()) / double(direct.count());
}
BENCHMARK(BM_WidgetPositions)->Unit(benchmark::kMicrosecond);

void BM_FadeConstruction(benchmark::State& state)
{
    HeadlessScreen screen;
    interpolation_test::make_material("bench/fade", 1);
    Panel panel(screen.manager, 0, 0, 100, "bench/fade");
    Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    for (int i = 0; i < 10; ++i) {
        auto* child = static_cast<Ogre::OverlayContainer*>(
            overlays.createOverlayElement("Panel", "bench/child" + std::to_string(i)));
        Toolkit::assign_material(child, "bench/fade");
        panel.container->addChild(child);
    }
    screen.manager.add(&panel, 0);
    const std::string name = panel.container->getName();
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    unsigned copies = 0;
    clock_type::duration fading{}, cloning{};
    for (auto _ : state) {
        const auto start = clock_type::now();
        auto fade = std::make_unique<Interpolation::WidgetMaterialController>(screen.manager, name, 0, 1.0, 0.0, "");
        const auto middle = clock_type::now();
        std::vector<std::string> names;
        for (int i = 0; i < 11; ++i) {
            names.push_back("bench/copy" + std::to_string(copies++));
            Toolkit::clone_material("bench/fade", names.back(), Toolkit::flip_none);
        }
        cloning += clock_type::now() - middle;
        fading += middle - start;
        // Its end puts the widget's own materials back for the next round.
        fade->interpolator = Interpolation::Manager::create_interpolator("linear", 0.0, 1.0);
        fade->finalise();
        fade.reset();
        for (const std::string& copy : names)
            materials.remove(copy);
    }
    state.counters["vs_clones"] = double(fading.count()) / double(cloning.count());
}
BENCHMARK(BM_FadeConstruction)->Unit(benchmark::kMicrosecond);

} // namespace
