#ifndef VRDN_TESTS_FRONTEND_SCRIPTABLE_WINDOW_MARKER_TASKS_H
#define VRDN_TESTS_FRONTEND_SCRIPTABLE_WINDOW_MARKER_TASKS_H

// Scripts over the markers' globe scene (support/marker_scene.h), which needs
// no window: a scheduler with the waitables' call and "create_gizmo" over the
// scene's marker manager, as start-up registers them, the Lua function
// `show` (support/lua_show.h), the global `sm`, the name of the scene's
// manager, and the Lua function `fields` below. Markers that tasks make die
// with the scheduler, before the scene.

#include "task_result.h"

#include "coro/sched.h"
#include "coro/wait_on.h"
#include "frontend/scriptable/window/create_gizmo.h"
#include "frontend/scriptable/window/pox.h"
#include "support/lua_show.h"
#include "support/marker_scene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

// `fields{key = value, ...}`: a table for create_gizmo of a marker of the
// scene's mesh on the node "target", with the given fields changed; the
// value `none` removes a field.
constexpr const char* marker_fields_source = R"(
none = {}
function fields(changes)
    local t = {sm = sm, type = "pox", mesh = "marker_box.mesh", node = "target", size = 1, material = "BaseWhite"}
    for k, v in pairs(changes) do
        if v == none then t[k] = nil else t[k] = v end
    end
    return t
end)";

class MarkerTasks : public ::testing::Test {
protected:
    MarkerTasks()
    {
        sched.register_call(waits);
        sched.register_call(std::make_shared<Scriptable::CreateGizmoCall>(*waits, world.manager));
        lua_State* L = sched.state();
        luaL_dostring(L, lua_show_source);
        luaL_dostring(L, marker_fields_source);
        lua_pushstring(L, world.scene->getName().c_str());
        lua_setglobal(L, "sm");
    }

    // Runs the chunk as a task to its end: its error, or its global `result`.
    std::string run(const std::string& source) { return tasks.run(source); }

    void set_global(const char* name, std::uint64_t handle)
    {
        lua_pushnumber(sched.state(), static_cast<lua_Number>(handle));
        lua_setglobal(sched.state(), name);
    }

    // The marker whose handle a global holds.
    Scriptable::Pox& marker(const char* name)
    {
        lua_getglobal(sched.state(), name);
        const auto handle = static_cast<std::uint64_t>(lua_tonumber(sched.state(), -1));
        lua_pop(sched.state(), 1);
        return dynamic_cast<Scriptable::Pox&>(*waits->get_waitable(handle));
    }

    MarkerScene world;
    Coro::Sched sched;
    std::shared_ptr<Coro::WaitOnCall> waits = std::make_shared<Coro::WaitOnCall>();
    TaskResult tasks{sched};
};

#endif
