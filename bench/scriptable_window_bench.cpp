// Script-made widgets over a GL window (run under Xvfb).
// - BM_CreateWidget: a task makes an image with dulo.create_widget and
//   destroys it again, one scheduler pass each; each iteration also builds
//   the same Toolkit::Image in C++, adds it to the manager and destroys it.
//   The counter "vs_cpp" is the script's time over the C++ time.
// - BM_ClickToTask: a press and a release over an image that a task waits
//   on, through the manager's dispatch, then the pass that resumes the task
//   (which waits again), ten times; each iteration also runs a pass of 100
//   bare coroutine round trips (bare_round_trips.h). The counter
//   "vs_bare_resume" is one click's time over one round trip's. A second
//   thread is alive, as in the program (second_thread.cpp).
// - BM_FinalisableGarbage: 150 MiB of 64 KiB tables, each held by a
//   userdata with a finaliser, made by a metamethod that create_widget runs
//   (they wait, with all they hold, until the call returns), against the
//   same made from Lua; "vs_lua" is the ratio of the process's CPU times.
// - BM_IsHidden: 1,000 calls of toolkit.is_hidden from Lua, and 1,000 calls
//   of a C function (through the same Lua boundary) that answers a boolean
//   with no lookup; "vs_plain" is the lookup's cost as a ratio.
// - BM_SetSize: 100 calls of toolkit.set_size from Lua, and 100 times the
//   widget's set_vw, set_vh and calc_size from C++; "vs_cpp" is the ratio.

#include "bare_round_trips.h"
#include "toolkit_renderer.h"

#include "coro/sched.h"
#include "coro/wait_on.h"
#include "luaR/boundary.h"
#include "frontend/scriptable/window/create_widget.h"
#include "frontend/scriptable/window/toolkit_module.h"
#include "frontend/scriptable/window/widgets.h"
#include "interpolation/manager.h"
#include "support/orbit_camera.h"
#include "toolkit/image.h"
#include "toolkit/manager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdint>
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

// The manager "tk" on the window and a scheduler with the widget calls and
// the `toolkit` module.
struct Screen {
    Screen()
    {
        sched.register_call(waits);
        sched.register_call(std::make_shared<Scriptable::CreateWidgetCall>(*waits, manager));
        sched.register_module([this](lua_State* L) { luaopen_toolkit(L, *waits, manager, animations); });
    }

    // Runs a chunk in a task of its own, to its end.
    void run(const std::string& source)
    {
        sched.new_task(source, "bench");
        while (sched.iter() != 0) {
        }
    }

    // A chunk compiled once, run by `call`.
    int compile(const std::string& source)
    {
        luaL_loadstring(sched.state(), source.c_str());
        return luaL_ref(sched.state(), LUA_REGISTRYINDEX);
    }

    void call(int chunk)
    {
        lua_rawgeti(sched.state(), LUA_REGISTRYINDEX, chunk);
        lua_call(sched.state(), 0, 0);
    }

    sigc::signal<void> frame_signal;
    Toolkit::Manager manager{rendered_window(), "tk", frame_signal, 0, 0};
    Coro::Sched sched;
    std::shared_ptr<Coro::WaitOnCall> waits = std::make_shared<Coro::WaitOnCall>();
    TestOrbitCamera orbit{*toolkit_bench::renderer().root};
    Interpolation::Manager animations{sched, *toolkit_bench::renderer().root, orbit.get()};
};

// The reference for a module function: a boolean, no lookup.
int plain_boolean(lua_State* L)
{
    lua_pushboolean(L, 0);
    return 1;
}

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
    bare_round_trips bare(100);
    rendered_window().update();
    Toolkit::Manager& manager = screen.manager;
    manager.dispatch_mouse_moved(150, 150);
    sched.iter(); // the task wakes for "entered" and waits again
    lua_pushnumber(sched.state(), 0);
    lua_setglobal(sched.state(), "clicks");

    clock_type::duration click{}, round_trips{};
    constexpr int clicks = 10;
    for (auto _ : state) {
        const auto start = clock_type::now();
        for (int i = 0; i < clicks; ++i) {
            manager.dispatch_mouse_pressed(150, 150);
            manager.dispatch_mouse_released(150, 150);
            sched.iter();
        }
        click += clock_type::now() - start;
        round_trips += bare.pass();
    }
    state.counters["vs_bare_resume"] = double(click.count()) * bare.count / clicks / double(round_trips.count());
    lua_getglobal(sched.state(), "clicks");
    if (lua_tonumber(sched.state(), -1) != double(state.iterations() * clicks))
        state.SkipWithError("a click did not reach the task");
    lua_pop(sched.state(), 1);
}
BENCHMARK(BM_ClickToTask)->Unit(benchmark::kMicrosecond);

void BM_FinalisableGarbage(benchmark::State& state)
{
    Screen screen;
    screen.run(R"(
        function make_garbage()
          for _ = 1, 150 * 16 do
            local block = {}
            for i = 1, 4096 do block[i] = i end
            getmetatable(newproxy(true)).__gc = function() local _ = block end
          end
        end
    )");
    const std::string inside = std::string("local made = false\n"
                                           "local fields = setmetatable({'image', 'pic', base = '") +
                               material +
                               "', x = {0, 0, 0, 100}, y = {0, 0, 0, 100}}, {__index = function()"
                               " if not made then made = true ; make_garbage() end end})\n"
                               "dulo.destroy(dulo.create_widget(fields)) collectgarbage('collect')";
    const std::string outside = "make_garbage() collectgarbage('collect')";
    double in_engine = 0, in_lua = 0;
    for (auto _ : state) {
        std::clock_t start = std::clock();
        screen.run(inside);
        in_engine += double(std::clock() - start) / CLOCKS_PER_SEC;
        start = std::clock();
        screen.run(outside);
        in_lua += double(std::clock() - start) / CLOCKS_PER_SEC;
    }
    state.counters["engine_s"] = in_engine / double(state.iterations());
    state.counters["lua_s"] = in_lua / double(state.iterations());
    state.counters["vs_lua"] = in_engine / in_lua;
}
BENCHMARK(BM_FinalisableGarbage)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_IsHidden(benchmark::State& state)
{
    Screen screen;
    screen.run(std::string("pic = dulo.create_widget{'image', 'pic', base = '") + material + "', x = {0}, y = {0}}");
    lua_pushcfunction(screen.sched.state(), luaR::boundary<plain_boolean>);
    lua_setglobal(screen.sched.state(), "plain_boolean");
    const int module = screen.compile("local f, h = toolkit.is_hidden, pic for _ = 1, 1000 do f(h) end");
    const int plain = screen.compile("local f, h = plain_boolean, pic for _ = 1, 1000 do f(h) end");
    clock_type::duration looked_up{}, answered{};
    for (auto _ : state) {
        const auto start = clock_type::now();
        screen.call(module);
        const auto middle = clock_type::now();
        screen.call(plain);
        answered += clock_type::now() - middle;
        looked_up += middle - start;
    }
    state.counters["vs_plain"] = double(looked_up.count()) / double(answered.count());
}
BENCHMARK(BM_IsHidden)->Unit(benchmark::kMicrosecond);

void BM_SetSize(benchmark::State& state)
{
    Screen screen;
    screen.run(std::string("pic = dulo.create_widget{'image', 'pic', base = '") + material + "', x = {0}, y = {0}}");
    const int module = screen.compile("local f, h = toolkit.set_size, pic for _ = 1, 100 do f(h, 300, 150) end");
    lua_getglobal(screen.sched.state(), "pic");
    Toolkit::Widget& widget =
        *Scriptable::widget_of(*screen.waits->get_waitable(std::uint64_t(lua_tonumber(screen.sched.state(), -1))));
    lua_pop(screen.sched.state(), 1);
    clock_type::duration scripted{}, direct{};
    for (auto _ : state) {
        const auto start = clock_type::now();
        screen.call(module);
        const auto middle = clock_type::now();
        for (int i = 0; i < 100; ++i) {
            widget.set_vw(300 / Toolkit::Manager::magic_height);
            widget.set_vh(150 / Toolkit::Manager::magic_height);
            widget.calc_size(false);
        }
        direct += clock_type::now() - middle;
        scripted += middle - start;
    }
    state.counters["vs_cpp"] = double(scripted.count()) / double(direct.count());
}
BENCHMARK(BM_SetSize)->Unit(benchmark::kMicrosecond);

} // namespace
