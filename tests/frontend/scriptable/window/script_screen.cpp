/*
 * Runs Lua chunks as scheduler tasks against the toolkit test screen and reads their outcome back
 * from the Lua state. The constructor wires the scheduler to the waitables' call, widget creation
 * and the toolkit module. Tests then call start or run, drive frames with pointer events, and
 * inspect globals, raised errors or widgets by the handles that globals hold.
 */
#include "script_screen.h"

#include "coro/task_error.h"
#include "luaR/lua_number.h"
#include "frontend/scriptable/window/create_widget.h"
#include "frontend/scriptable/window/toolkit_module.h"
#include "frontend/scriptable/window/widgets.h"

#include <OGRE/OgreRoot.h>

#include <cstdio>

ScriptScreen::ScriptScreen(unsigned height)
    : screen(height), animations(sched, Ogre::Root::getSingleton(), orbit.get(), [this] { return now; })
{
    sched.signal_error.connect(sigc::ptr_fun(&task_error));
    sched.register_call(waits);
    // The widget call holds a reference into waits, which is why waits is registered first.
    sched.register_call(std::make_shared<Scriptable::CreateWidgetCall>(*waits, screen.manager));
    sched.register_module([this](lua_State* L) { luaopen_toolkit(L, *waits, screen.manager, animations); });
}

void ScriptScreen::start(const std::string& source)
{
    sched.new_task(source, "test");
}

void ScriptScreen::frame(const std::vector<pointer>& events)
{
    Toolkit::Manager& manager = screen.manager;
    for (const pointer& event : events) {
        switch (event.what) {
        case pointer::move:
            manager.dispatch_mouse_moved(event.x, event.y);
            break;
        case pointer::press:
            manager.dispatch_mouse_pressed(event.x, event.y);
            break;
        case pointer::release:
            manager.dispatch_mouse_released(event.x, event.y);
            break;
        }
    }
    animations.update();
    // Input is dispatched before the animation step and the scheduler pass, so scripts resumed in
    // this frame already see this frame's pointer events; rendering comes last and shows their
    // effect.
    screen.frame_signal();
    sched.iter();
    toolkit_test::render(manager.render_target);
}

void ScriptScreen::run(const std::string& source)
{
    start(source);
    frame();
}

std::string ScriptScreen::global(const char* name)
{
    lua_State* L = sched.state();
    lua_getglobal(L, name);
    std::string text;
    switch (lua_type(L, -1)) {
    case LUA_TBOOLEAN:
        text = lua_toboolean(L, -1) ? "true" : "false";
        break;
    case LUA_TNUMBER: {
        char buffer[32];
        // "%.17g" keeps enough digits to round-trip a double, e.g. 0.1 becomes
        // "0.10000000000000001".
        std::snprintf(buffer, sizeof buffer, "%.17g", lua_tonumber(L, -1));
        text = buffer;
        break;
    }
    case LUA_TSTRING:
        text = lua_tostring(L, -1);
        break;
    default:
        text = luaL_typename(L, -1);
    }
    // Pops the global so that repeated reads leave the Lua stack balanced.
    lua_pop(L, 1);
    return text;
}

std::string ScriptScreen::error_of(const std::string& source)
{
    // A failing chunk leaves its error value in raised, with Lua's position prefix on string
    // messages; a chunk that raises nothing leaves "ok".
    run("local ok, message = pcall(function() " + source + " end) raised = ok and 'ok' or message");
    return global("raised");
}

Toolkit::Widget& ScriptScreen::widget(const char* name)
{
    lua_State* L = sched.state();
    lua_getglobal(L, name);
    // Handles cross into Lua as numbers, so they are converted back to an integer before the
    // lookup.
    const std::uint64_t handle = luaR::to_uint64(lua_tonumber(L, -1));
    lua_pop(L, 1);
    Toolkit::Widget* widget = Scriptable::widget_of(*waits->get_waitable(handle));
    // A handle can name a waitable that is not a widget; this reports it by the global's name.
    if (!widget)
        throw std::runtime_error(std::string(name) + " is not a widget");
    return *widget;
}
