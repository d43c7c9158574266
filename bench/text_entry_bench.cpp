// The text entry and the container over a GL window of 1600x1200 (run under
// Xvfb).
// - One key press on an entry (End, which changes nothing: a fresh clone, two
//   measures and a draw); each iteration also measures the same text with the
//   text engine and draws it into a texture of its size, and the counter
//   "vs_engine" is the key press's time over the engine's alone.
// - set_x of a container listing 100 widgets; each iteration also moves the
//   same widgets with 100 direct set_x calls, and the counter "vs_direct" is
//   the container's time over the direct calls'.

#include "process_seconds.h"
#include "toolkit_renderer.h"

#include "support/long_prose.h"
#include "toolkit/container.h"
#include "toolkit/manager.h"
#include "toolkit/text_entry.h"

#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreTextureManager.h>
#include <OGRE/Overlay/OgreOverlayContainer.h>
#include <OIS/OISKeyboard.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using clock_type = std::chrono::steady_clock;

// The same position, on "tk/0", serves as both x and y of every widget made in this file.
const Toolkit::position_t corner{0, "tk/0", 0, 0};

// A bare widget of 0.01 by 0.01 whose size is computed once at construction; it serves as a child
// of the container in BM_ContainerSetX.
class Plain : public Toolkit::Widget {
public:
    explicit Plain(Toolkit::Manager& manager) : Widget(manager, "plain", corner, corner, 0.01, 0.01)
    {
        calc_size(false);
    }
    ~Plain() override = default;
};

void BM_TextEntryKeyPress(benchmark::State& state)
{
    toolkit_bench::Renderer& made = toolkit_bench::renderer();
    sigc::signal<void> frame_signal;
    Toolkit::Manager manager(*made.window, "tk", frame_signal);
    const std::string text = "{card_text}Commissioner Avery-Nakamura";
    // The entry is 800/1200 wide and 40/1200 tall, matching the 800 by 40 box at 213 that the
    // engine is given, so both sides lay out the same area.
    Toolkit::TextEntry entry(manager, "entry", corner, corner, 800.0 / 1200, 40.0 / 1200, "ui/Damaged", text, 24, 0,
                             false, false);
    manager.add(&entry, 0);
    const Layout::area_data box{0, 0, 800, 40};
    // With no target the call only measures; the returned width and height size the texture that
    // the loop then draws into.
    const Layout::area_data size = manager.engine.draw_text(text, 24, box, nullptr, true, false);
    const Ogre::TexturePtr target = Ogre::TextureManager::getSingleton().createManual(
        "bench/entry_target", Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME, Ogre::TEX_TYPE_2D, size.width,
        size.height, 0, Ogre::PF_A8R8G8B8, Ogre::TU_STATIC);
    // End with no character leaves the text unchanged, so every press in the loop does the same
    // work.
    const OIS::KeyEvent end(nullptr, OIS::KC_END, 0);
    clock_type::duration key{}, engine{};
    for (auto _ : state) {
        const auto start = clock_type::now();
        entry.typed(end);
        const auto middle = clock_type::now();
        const Layout::area_data measured = manager.engine.draw_text(text, 24, box, nullptr, true, false);
        benchmark::DoNotOptimize(manager.engine.draw_text(text, 24, measured, target.get(), false, false));
        engine += clock_type::now() - middle;
        key += middle - start;
    }
    // Both sums run over all iterations, so a value of 2 means one key press took twice as long as
    // one engine measure and draw.
    state.counters["vs_engine"] = double(key.count()) / double(engine.count());
    // The texture is removed so that a later run of this function can create "bench/entry_target"
    // again under the same name.
    Ogre::TextureManager::getSingleton().remove(target);
}
BENCHMARK(BM_TextEntryKeyPress)->Unit(benchmark::kMicrosecond);

void BM_LongTextEntryKeyPress(benchmark::State& state)
{
    toolkit_bench::Renderer& made = toolkit_bench::renderer();
    sigc::signal<void> frame_signal;
    Toolkit::Manager manager(*made.window, "tk", frame_signal);
    auto make_entry = [&](const std::string& name, std::size_t bytes) {
        return std::make_unique<Toolkit::TextEntry>(manager, name, corner, corner, 800.0 / 1200, 40.0 / 1200,
                                                    "ui/Damaged", long_prose(bytes), 24, 0, false, false);
    };
    // 16 << 20 is 16 MiB and 64 << 10 is 64 KiB, a 256 to 1 size ratio, so long_vs_short shows how
    // a press scales with text length.
    const std::unique_ptr<Toolkit::TextEntry> long_entry = make_entry("long", 16 << 20),
                                              short_entry = make_entry("short", 64 << 10);
    const OIS::KeyEvent letter(nullptr, OIS::KC_A, 'a'), back(nullptr, OIS::KC_BACK, 0),
        home(nullptr, OIS::KC_HOME, 0);
    // With at_start set to 1, Home moves both cursors to the text's start; with 0 they stay where
    // construction put them.
    if (state.range(0) != 0) {
        long_entry->typed(home);
        short_entry->typed(home);
    }
    // A letter followed by Backspace puts the text back as it was, so every iteration starts from
    // the same length and cursor.
    auto press = [&](Toolkit::TextEntry& entry) {
        const double start = process_seconds();
        entry.typed(letter);
        entry.typed(back);
        return process_seconds() - start;
    };
    double long_seconds = 0, short_seconds = 0;
    for (auto _ : state) {
        long_seconds += press(*long_entry);
        short_seconds += press(*short_entry);
    }
    // kAvgIterations divides each sum by the iteration count, giving the mean milliseconds of one
    // letter-and-Backspace pair.
    state.counters["long_ms"] = benchmark::Counter(long_seconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["short_ms"] = benchmark::Counter(short_seconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["long_vs_short"] = long_seconds / short_seconds;
}
BENCHMARK(BM_LongTextEntryKeyPress)->ArgName("at_start")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ContainerSetX(benchmark::State& state)
{
    toolkit_bench::Renderer& made = toolkit_bench::renderer();
    sigc::signal<void> frame_signal;
    Toolkit::Manager manager(*made.window, "tk", frame_signal);
    Toolkit::Container group(manager, "group", corner, corner, 0.5, 0.5, false);
    manager.add(&group, 0);
    std::vector<std::unique_ptr<Plain>> children;
    for (unsigned i = 0; i < 100; ++i) {
        children.push_back(std::make_unique<Plain>(manager));
        manager.add(children.back().get(), 0);
        // The container is told of each child by the child's overlay container name, not by the
        // widget object.
        group.add(children.back()->container->getName());
    }
    clock_type::duration grouped{}, direct{};
    double left = 0;
    for (auto _ : state) {
        // The left edge alternates between 10 and 0, so every call moves the widgets rather than
        // setting the position they already have.
        left = left == 0 ? 10 : 0;
        const auto start = clock_type::now();
        group.set_x(left);
        const auto middle = clock_type::now();
        // The baseline moves the same 100 widgets to the same left edge one at a time, without the
        // container.
        for (const auto& child : children)
            child->set_x(left);
        direct += clock_type::now() - middle;
        grouped += middle - start;
    }
    state.counters["vs_direct"] = double(grouped.count()) / double(direct.count());
}
BENCHMARK(BM_ContainerSetX)->Unit(benchmark::kMicrosecond);

} // namespace
