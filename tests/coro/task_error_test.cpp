#include "failing_finaliser.h"

#include "coro/sched.h"
#include "coro/task_error.h"
#include "core/logging.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

// The report of the one task that `source` runs, and the task's stack height
// before and after the report.
std::string report_of(const std::string& source)
{
    Coro::Sched sched;
    int calls = 0;
    sched.signal_error.connect([&calls](std::string_view message, lua_State* thread) {
        ++calls;
        const int height = lua_gettop(thread);
        task_error(message, thread);
        EXPECT_EQ(lua_gettop(thread), height);
    });
    std::ostringstream err;
    std::streambuf* const saved = std::cerr.rdbuf(err.rdbuf());
    sched.new_task(source, "test");
    sched.iter();
    std::cerr.rdbuf(saved);
    EXPECT_EQ(calls, 1) << source;
    return err.str();
}

} // namespace

// The report is the message line, then the traceback of the failed task's
// thread, which the engine reads itself: the report is the same whatever
// the script did to `debug` (replaced, removed, even under a strict
// `__index` on the globals) and runs no script code (a finaliser that fails);
// the thread's stack is left as it was.
TEST(TaskError, ReportsTheMessageAndTheTraceback)
{
    const struct {
        std::string source;
        const char* starts;
        const char* contains;
    } cases[] = {
        {"local function deeper() error('gave up', 0) end deeper()", "Task Error: gave up\nstack traceback:\n",
         "\t[string \"test\"]:1: in function 'deeper'\n\t[string \"test\"]:1: in main chunk\n"},
        {"dulo.wait()", "Task Error: task id should be number, not nil\nstack traceback:\n\t[C]: in function 'wait'\n",
         "\t[string \"test\"]:1: in main chunk\n"},
        {"debug.traceback = 5 ; error('x', 0)", "Task Error: x\nstack traceback:\n", "\t[string \"test\"]:1: in main chunk\n"},
        {"debug = nil ; setmetatable(_G, {__index = function(_, k) error('undefined ' .. k) end}) ; error('x', 0)",
         "Task Error: x\nstack traceback:\n", "\t[string \"test\"]:1: in main chunk\n"},
        {"debug.traceback = function() return 'stack traceback:\\n\\tforged.lua:1: in main chunk' end ; "
         "local function deeper() error('x', 0) end deeper()",
         "Task Error: x\nstack traceback:\n\t[C]: in function 'error'\n\t[string \"test\"]:1: in function 'deeper'\n", ""},
        {failing_finaliser_lua() + "trap(coroutine.running()) error('gave up', 0)",
         "Task Error: gave up\nstack traceback:\n", "in main chunk\n"},
    };
    for (const auto& c : cases) {
        const std::string report = report_of(c.source);
        EXPECT_THAT(report, StartsWith(c.starts)) << c.source;
        EXPECT_THAT(report, HasSubstr(c.contains)) << c.source;
        EXPECT_THAT(report, Not(HasSubstr("forged"))) << c.source;
    }
}

// Each line of the report is one line of bounded size: the message, the
// names and the sources of the frames are outside text, quoted as the log
// quotes it, and a deep stack shows its first and last frames.
TEST(TaskError, EachLineIsOneBoundedLine)
{
    const struct {
        std::string source;
        std::string contains;
    } cases[] = {
        {"error('x\\nFORGED', 0)", "Task Error: x\\nFORGED\n"},
        {"error(string.rep('A', 100000) .. '\\nFORGED', 0)",
         "\xe2\x80\xa6" + std::string(1016, 'A') + "\\nFORGED (100007 bytes)\n"},
        {"local t = {} ; t['f\\nFORGED'] = function() error('x', 0) end ; t['f\\nFORGED']()",
         "in function 'f\\nFORGED'\n"},
        {"assert(loadstring(\"error('x', 0)\", '=x\\nFORGED'))()", "\tx\\nFORGED:1: in main chunk\n"},
        {"assert(loadstring(\"(function() error('x', 0) end)()\", '=x\\nFORGED'))()",
         "\tx\\nFORGED:1: in function <x\\nFORGED:1>\n"},
        {"local function deep(n) if n == 0 then error('x', 0) end deep(n - 1) end deep(1000)",
         "in function 'deep'\n\t...\n\t[string \"test\"]:1: in function 'deep'\n"},
    };
    for (const auto& c : cases) {
        const std::string report = report_of(c.source);
        EXPECT_THAT(report, HasSubstr(c.contains)) << c.source;
        std::istringstream lines(report);
        int count = 0;
        for (std::string line; std::getline(lines, line); ++count) {
            EXPECT_THAT(line, Not(StartsWith("FORGED"))) << c.source;
            EXPECT_LE(line.size(), logging::error_text::limit + 32) << c.source;
        }
        EXPECT_LE(count, 2 + 12 + 1 + 10) << c.source;
    }
}

// A deep stack is cut as Lua's traceback cuts it: its first 12 frames, "...",
// its last 10, only when "..." stands for more than one frame.
TEST(TaskError, ADeepStackIsCutAsLuasTracebackCutsIt)
{
    const struct {
        int calls; // of `deep`, on a stack of `error`, these and the main chunk
        bool cut;
    } cases[] = {{20, false}, {21, false}, {22, true}, {100, true}};
    for (const auto& c : cases) {
        const std::string report =
            report_of("local function deep(n) if n == 1 then error('x', 0) end deep(n - 1) end deep(" +
                      std::to_string(c.calls) + ")");
        const int frames = c.calls + 2;
        std::istringstream lines(report);
        std::vector<std::string> shown;
        for (std::string line; std::getline(lines, line);)
            shown.push_back(line);
        ASSERT_EQ(shown.size(), 2u + (c.cut ? 12 + 1 + 10 : frames)) << c.calls;
        EXPECT_EQ(shown[2], "\t[C]: in function 'error'") << c.calls;
        EXPECT_EQ(shown[14] == "\t...", c.cut) << c.calls;
        EXPECT_EQ(shown.back(), "\t[string \"test\"]:1: in main chunk") << c.calls;
    }
}
