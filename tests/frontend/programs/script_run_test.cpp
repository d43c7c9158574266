#include "frontend/programs/script_run.h"

#include "achievements/manager.h"
#include "coro/sched_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace {

// What a run works on besides the scheduler: the frame signal and an
// achievements store on a file that does not exist.
struct ScriptRunTest : ::testing::Test {
    sigc::signal<void> frame_signal;
    ClogCapture quiet;
    achievements::Manager store{"no-such-folder/achievements.cfg"};
};

} // namespace

// A script table whose __index raises, read by a system call: the calling
// task fails with its message, its sibling runs to its end, and the run ends
// with the status of a failed task.
TEST_F(ScriptRunTest, ErrorInsideASystemCallFailsOnlyItsTask)
{
    Coro::Sched sched;
    sched.register_call(std::make_shared<ReaderCall>("read"));
    StreamCapture cerr(std::cerr);
    const int status = programs::run_script(
        sched, frame_signal, store,
        "dulo.new_task(function() dulo.yield() ; dulo.yield() ; sibling = 'ran to its end' end)\n"
        "dulo.read(setmetatable({}, {__index = function() error('no such field', 0) end}))\n"
        "reached = true",
        "=script");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(cerr.text().rfind("Task Error: no such field\nstack traceback:\n", 0), 0u) << cerr.text();

    lua_State* L = sched.state();
    lua_getglobal(L, "sibling");
    EXPECT_STREQ(lua_tostring(L, -1), "ran to its end");
    lua_getglobal(L, "reached");
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_pop(L, 2);
}

TEST_F(ScriptRunTest, StatusOfCleanAndUncompilableScripts)
{
    Coro::Sched sched;
    StreamCapture cerr(std::cerr);
    EXPECT_EQ(programs::run_script(sched, frame_signal, store, "dulo.new_task(function() dulo.yield() end)", "=clean"),
              0);
    EXPECT_EQ(cerr.text(), "");
    EXPECT_EQ(programs::run_script(sched, frame_signal, store, "this is not Lua", "=broken"), 1);
    EXPECT_EQ(cerr.text().rfind("Task Error: broken:1:", 0), 0u) << cerr.text();
}

// As in the program's frame, the frame signal comes before each pass: a task
// that yields twice runs in three passes, each after its own emission.
TEST_F(ScriptRunTest, FrameSignalBeforeEachPass)
{
    Coro::Sched sched;
    int frames = 0;
    frame_signal.connect([&frames] { ++frames; });
    lua_State* L = sched.state();
    lua_pushlightuserdata(L, &frames);
    lua_pushcclosure(L, [](lua_State* L) {
        lua_pushnumber(L, *static_cast<int*>(lua_touserdata(L, lua_upvalueindex(1))));
        return 1;
    }, 1);
    lua_setglobal(L, "frames");
    EXPECT_EQ(programs::run_script(sched, frame_signal, store,
                                   "seen = {frames()} dulo.yield() seen[2] = frames() dulo.yield() seen[3] = frames()",
                                   "=frames"),
              0);
    luaL_dostring(L, "result = table.concat(seen, ',')");
    lua_getglobal(L, "result");
    EXPECT_STREQ(lua_tostring(L, -1), "1,2,3");
    lua_pop(L, 1);
}
