#include "frontend/programs/script_run.h"

#include "frontend/coro/sched_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

// A script table whose __index raises, read by a system call: the calling
// task fails with its message, its sibling runs to its end, and the run ends
// with the status of a failed task.
TEST(ScriptRun, ErrorInsideASystemCallFailsOnlyItsTask)
{
    Coro::Sched sched;
    sched.register_call(std::make_shared<ReaderCall>("read"));
    StreamCapture cerr(std::cerr);
    const int status = programs::run_script(
        sched,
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

TEST(ScriptRun, StatusOfCleanAndUncompilableScripts)
{
    Coro::Sched sched;
    StreamCapture cerr(std::cerr);
    EXPECT_EQ(programs::run_script(sched, "dulo.new_task(function() dulo.yield() end)", "=clean"), 0);
    EXPECT_EQ(cerr.text(), "");
    EXPECT_EQ(programs::run_script(sched, "this is not Lua", "=broken"), 1);
    EXPECT_EQ(cerr.text().rfind("Task Error: broken:1:", 0), 0u) << cerr.text();
}
