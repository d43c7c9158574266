// Script-made widgets over a GL window (run under Xvfb).
// - BM_CreateWidget: a task makes an image with dulo.create_widget and
//   destroys it again, one scheduler pass each; each iteration also builds
//   the same Toolkit::Image in C++, adds it to the manager and destroys it.
//   The counter "vs_cpp" is the script's time over the C++ time.
// - BM_ClickToTask: a press and a release over an image that a task waits
//   on, through the manager's dispatch, then the pass that resumes the task
//   (which waits again); each iteration also runs a pass of a scheduler of
//   its own in which a task makes the "gettid" call once and yields. The
//   counter "vs_gettid" is the click's time over the call's.

#include "toolkit_renderer.h"

#include "frontend/coro/sched.h"
#include "frontend/coro/wait_on.h"
#include "frontend/scriptable/window/create_widget.h"
#include "toolkit/image.h"
#include "toolkit/manager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using clock_type = std::chrono::steady_clock;

const char* const material = "ui/Damaged";

// The window with a viewport of its own: overlays are laid out, and found
// under the pointer, once they are rendered. Made once.
Ogre::RenderWindow& rendered_window()
{
    static Ogre::RenderWindow& window = [] () -> Ogre::RenderWindow& {
        toolkit_bench::Renderer& made = toolkit_bench::renderer();
        Ogre::SceneManager* scene = made.root->createSceneManager("DefaultSceneManager", "scriptable");
        scene->addRenderQueueListener(made.overlays.get());
        made.window->addViewport(scene->createCamera("scriptable"));
        return *made.window;
    }();
    return window;
}

// The manager "tk" on the window and a scheduler with the widget calls.
struct Screen {
    Screen()
    {
        sched.register_call(waits);
        sched.register_call(std::make_shared<Scriptable::CreateWidgetCall>(*waits, manager));
    }

    sigc::signal<void> frame_signal;
    Toolkit::Manager manager{rendered_window(), "tk", frame_signal, 0, 0};
    Coro::Sched sched;
    std::shared_ptr<Coro::WaitOnCall> waits = std::make_shared<Coro::WaitOnCall>();
};

void BM_CreateWidget(benchmark::State& state)
{
    Screen screen;
    screen.sched.new_task(std::string("while true do local h = dulo.create_widget{'image', 'pic', base = '") +
                              material + "', x = {0, 0, 0, 100}, y = {0, 0, 0, 100}} dulo.destroy(h) dulo.yield() end",
                          "bench");
    const Toolkit::position_t at{0, screen.manager.root_name(), 0, 100 / Toolkit::Manager::magic_height};
    clock_type::duration scripted{}, direct{};
    for (auto _ : state) {
        const auto start = clock_type::now();
        screen.sched.iter();
        const auto middle = clock_type::now();
        auto image = std::make_unique<Toolkit::Image>(screen.manager, "pic", at, at, 0.0, 0.0, material, 0.0, false,
                                                      Toolkit::flip_none);
        screen.manager.add(image.get(), 0);
        image.reset();
        direct += clock_type::now() - middle;
        scripted += middle - start;
    }
    state.counters["vs_cpp"] = double(scripted.count()) / double(direct.count());
}
BENCHMARK(BM_CreateWidget)->Unit(benchmark::kMicrosecond);

void BM_ClickToTask(benchmark::State& state)
{
    Screen screen;
    Coro::Sched& sched = screen.sched;
    sched.new_task(std::string("local h = dulo.create_widget{'image', 'pic', base = '") + material +
                       "', x = {0, 0, 0, 100}, y = {0, 0, 0, 100}, w = 100, h = 100}"
                       " clicks = 0 while true do dulo.wait_on2(h) clicks = clicks + 1 end",
                   "clicked");
    sched.iter();
    Coro::Sched reference;
    reference.new_task("while true do dulo.gettid() dulo.yield() end", "gettid");
    reference.iter();
    rendered_window().update();
    Toolkit::Manager& manager = screen.manager;
    manager.dispatch_mouse_moved(150, 150);
    sched.iter(); // the task wakes for "entered" and waits again
    lua_pushnumber(sched.state(), 0);
    lua_setglobal(sched.state(), "clicks");

    clock_type::duration click{}, call{};
    for (auto _ : state) {
        const auto start = clock_type::now();
        manager.dispatch_mouse_pressed(150, 150);
        manager.dispatch_mouse_released(150, 150);
        sched.iter();
        const auto middle = clock_type::now();
        reference.iter();
        call += clock_type::now() - middle;
        click += middle - start;
    }
    state.counters["vs_gettid"] = double(click.count()) / double(call.count());
    lua_getglobal(sched.state(), "clicks");
    if (lua_tonumber(sched.state(), -1) != double(state.iterations()))
        state.SkipWithError("a click did not reach the task");
    lua_pop(sched.state(), 1);
}
BENCHMARK(BM_ClickToTask)->Unit(benchmark::kMicrosecond);

} // namespace
