#include "failing_finaliser.h"

#include "coro/sched.h"
#include "coro/task_error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

using ::testing::HasSubstr;
using ::testing::StartsWith;

// The report is the message line, then the traceback of the failed task's
// thread or, when `debug.traceback` cannot be called, the reason why; the
// thread's stack is left as it was. Scripts may have replaced or removed
// `debug`, even under a strict `__index` on the globals.
TEST(TaskError, ReportsTheMessageAndTheTracebackOrWhyThereIsNone)
{
    struct Case {
        std::string source;
        const char* starts;
        const char* contains;
    };
    const Case cases[] = {
        {"local function deeper() error('gave up', 0) end deeper()", "Task Error: gave up\nstack traceback:\n",
         "in function 'deeper'"},
        {"dulo.wait()", "Task Error: task id should be number, not nil\nstack traceback:\n", "in function 'wait'"},
        {"debug.traceback = 5 ; error('x', 0)", "Task Error: x\n error while getting traceback: ",
         "attempt to call a number value\n"},
        {"debug = nil ; setmetatable(_G, {__index = function(_, k) error('undefined ' .. k) end}) ; error('x', 0)",
         "Task Error: x\n error while getting traceback: ", "attempt to call a nil value\n"},
        // A script's finaliser that fails while the traceback is looked up.
        {failing_finaliser_lua() + "trap(coroutine.running()) error('gave up', 0)",
         "Task Error: gave up\n error while getting traceback: ", ": finaliser failed\n"},
    };
    for (const Case& c : cases) {
        Coro::Sched sched;
        int calls = 0;
        sched.signal_error.connect([&calls](const char* message, lua_State* thread) {
            ++calls;
            const int height = lua_gettop(thread);
            task_error(message, thread);
            EXPECT_EQ(lua_gettop(thread), height);
        });
        std::ostringstream err;
        std::streambuf* const saved = std::cerr.rdbuf(err.rdbuf());
        sched.new_task(c.source, "test");
        sched.iter();
        std::cerr.rdbuf(saved);
        EXPECT_EQ(calls, 1) << c.source;
        EXPECT_THAT(err.str(), StartsWith(c.starts)) << c.source;
        EXPECT_THAT(err.str(), HasSubstr(c.contains)) << c.source;
    }
}
