#include "coro/failing_finaliser.h"
#include "support/install_root.h"
#include "support/odd_runs.h"
#include "support/test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include <sys/wait.h>

namespace {

struct Outcome {
    int status;
    std::string output;
};

// Runs vrdn-script from the same folder as this program, standard error and
// output merged.
Outcome run_script(const std::string& arguments)
{
    const std::string program = (executable_path().parent_path() / "vrdn-script").string();

    FILE* pipe = ::popen((program + " " + arguments + " 2>&1").c_str(), "r");
    Outcome outcome{-1, ""};
    if (!pipe)
        return outcome;
    std::array<char, 256> chunk;
    size_t got;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0)
        outcome.output.append(chunk.data(), got);
    const int status = ::pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

const std::string fixtures = std::string(VRDN_TEST_SOURCE_DIR) + "/fixtures/";

using ::testing::HasSubstr;
using ::testing::Not;

} // namespace

TEST(VrdnScript, CleanScriptExitsZero)
{
    const Outcome outcome = run_script(fixtures + "clean.lua");
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_EQ(after_store_report(outcome.output), "clean run of task 0\n");
}

TEST(VrdnScript, FailedTaskIsReportedWithItsTraceback)
{
    const Outcome outcome = run_script(fixtures + "fails.lua");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(after_store_report(outcome.output).rfind("Task Error: the task gave up\nstack traceback:\n", 0), 0u)
        << outcome.output;
    EXPECT_NE(outcome.output.find("fails.lua:1: in function 'deeper'"), std::string::npos) << outcome.output;
}

TEST(VrdnScript, FailedSystemCallEndsOnlyItsTask)
{
    const Outcome outcome = run_script(fixtures + "call_fails.lua");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(after_store_report(outcome.output).rfind("Task Error: Tried to create a task from a table\n", 0), 0u)
        << outcome.output;
    EXPECT_NE(outcome.output.find("the second task ran to its end\n"), std::string::npos) << outcome.output;
    EXPECT_EQ(outcome.output.find("not reached"), std::string::npos) << outcome.output;
}

// The threads of tasks that have ended, by returning or failing, are dead;
// a parked task's thread is held. Script code may resume none of them.
TEST(VrdnScript, EndedTasksThreadsAreDead)
{
    const Outcome outcome = run_script(fixtures + "ended_tasks.lua");
    EXPECT_EQ(outcome.status, 1) << outcome.output;
    for (const char* line : {"Task Error: on purpose\n", "returned\tdead\tfalse\tcannot resume dead coroutine\n",
                             "failed\tdead\tfalse\tcannot resume dead coroutine\n",
                             "parked\tnormal\tfalse\tcannot resume normal coroutine\n"})
        EXPECT_THAT(outcome.output, HasSubstr(line));
}

// The report of a task that failed while it was served is the engine's own:
// the script's replaced debug.traceback is not run, and the script goes on.
TEST(VrdnScript, ReportOfATaskFailedWhileServedIsTheEngines)
{
    const Outcome outcome = run_script(fixtures + "hooked_report.lua");
    EXPECT_EQ(outcome.status, 1) << outcome.output;
    EXPECT_THAT(outcome.output, HasSubstr("\nstack traceback:\n\t[C]: in function 'describe'\n"));
    EXPECT_THAT(outcome.output, HasSubstr("the replaced traceback ran 0 times\n"));
    EXPECT_THAT(outcome.output, Not(HasSubstr("FORGED")));
}

TEST(VrdnScript, UnreadableFileExitsTwo)
{
    EXPECT_EQ(run_script(fixtures + "missing.lua").status, 2);
    EXPECT_EQ(run_script(fixtures).status, 2); // a folder opens but cannot be read
    EXPECT_EQ(run_script("").status, 2);
}

// Globals whose finalisers call the system calls and the modules at exit run
// while everything those reach still exists: the modules answer, a system
// call, which cannot park a finaliser, refuses with a Lua error, and the
// exit status is the script's.
TEST(VrdnScript, FinalisersAtExitFindTheEngineThere)
{
    const Outcome outcome = run_script(fixtures + "finalisers_at_exit.lua");
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    for (const char* line : {"wait_on2 at exit: false, attempt to yield across metamethod/C-call boundary\n",
                             "describe at exit: false, attempt to yield across metamethod/C-call boundary\n",
                             "is_unlocked at exit: true, false\n", "settings at exit: true, ",
                             "audio at exit: true, "})
        EXPECT_THAT(outcome.output, HasSubstr(line));
}

// A script's finaliser never runs while the engine pushes an interrupt onto a
// parked task's thread: the one set to fail there does not, the task wakes,
// and the program runs to its end.
TEST(VrdnScript, FinaliserSetToFailOnAParkedTaskLetsItWake)
{
    ScopedFolder folder("VRDN_FINALISER_TEST");
    boost::filesystem::create_directories(folder.base());
    const boost::filesystem::path script = folder.base() / "interrupt.lua";
    write_text(script, failing_finaliser_lua() +
                           "local parked = park_and_trap(function() dulo.wait_on2() end)\n"
                           "dulo.interrupt(parked, 'x')\n"
                           "dulo.yield()\n"
                           "print('the program goes on, woke: ' .. tostring(woke))\n");
    const Outcome outcome = run_script(script.string());
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_THAT(outcome.output, Not(HasSubstr("Task Error")));
    EXPECT_THAT(outcome.output, HasSubstr("the program goes on, woke: true\n"));
    EXPECT_THAT(outcome.output, Not(HasSubstr("PANIC")));
}

namespace {

// A run of vrdn-script on an odd environment or command line, and what it
// must give: its exit status and a text its output holds.
struct OddScriptCase {
    const char* name;
    std::vector<std::string> arguments;
    std::map<std::string, std::optional<std::string>> environment;
    int status;
    std::string says;
};

std::string repeated(const std::string& part, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += part;
    return text;
}

} // namespace

// Whatever the environment and the command line hold (100 KB, a line break,
// other control bytes), every line vrdn-script writes stays one line of at
// most 4096 bytes, no value forges a line, and a run that fails says so
// and ends with its own status, never an abort. A folder that cannot be had
// is one line naming the variable and the folder's excerpt.
TEST(VrdnScript, OddEnvironmentAndCommandLineKeepEveryLineOneLine)
{
    ScopedFolder folder("VRDN_ODD_RUN");
    const boost::filesystem::path root = folder.base();
    boost::filesystem::create_directories(root);
    write_text(root / "plain", "a plain file, no folder\n");
    const std::string clean = fixtures + "clean.lua";
    const std::string long_value = "/" + std::string(100 * 1024, 'a') + forged_break;
    const std::string failing = (root / ("fails" + forged_break + ".lua")).string();
    write_text(failing, "error('on purpose')\n");
    const std::string broken = (root / ("broken" + forged_break + ".lua")).string();
    write_text(broken, "local = 1\n");
    const std::string unfinished = (root / "unfinished.lua").string();
    write_text(unfinished, "local s = '" + std::string(100 * 1024, 'b') + "\\" + forged_break + "\n");
    const std::string failed_folder = "vrdn-script: SHGetFolderPathAndSubDirA failed for ";

    const OddScriptCase cases[] = {
        {"a 100 KB XDG_DATA_HOME", {clean}, {{"XDG_DATA_HOME", long_value}}, 2,
         failed_folder + "XDG_DATA_HOME: /aaaa"},
        {"a 100 KB HOME", {clean}, {{"XDG_DATA_HOME", std::nullopt}, {"HOME", long_value}}, 2,
         failed_folder + "HOME: /aaaa"},
        {"a 100 KB XDG_DATA_HOME of short folders", {clean},
         {{"XDG_DATA_HOME", root.string() + repeated("/folder", 15000)}}, 2, failed_folder + "XDG_DATA_HOME: /"},
        {"a line break and control bytes below a plain file", {clean},
         {{"XDG_DATA_HOME", (root / "plain").string() + "/data" + forged_break + "\x1b[2J\r"}}, 2,
         failed_folder + "XDG_DATA_HOME: " + (root / "plain").string() + "/data\\nFORGED\\x1b[2J\\r/vrdn\n"},
        {"a line break in a folder that can be had", {clean}, {{"XDG_DATA_HOME", (root / "data").string() + forged_break}},
         0, "No Achievement file created yet! :: " + root.string() + "/data\\nFORGED/vrdn/achievements.cfg\n"},
        {"no absolute folder named", {clean}, {{"XDG_DATA_HOME", "data" + forged_break}, {"HOME", std::nullopt}}, 2,
         "vrdn-script: SHGetFolderPathAndSubDirA failed: neither XDG_DATA_HOME nor HOME names an absolute folder\n"},
        {"a file name with a line break", {"missing" + forged_break + ".lua"}, {}, 2,
         "vrdn-script: cannot read missing\\nFORGED.lua\n"},
        {"a 100 KB file name", {std::string(100 * 1024, 'c')}, {}, 2, "vrdn-script: cannot read cccc"},
        {"a failing script whose name holds a line break", {failing}, {}, 1, "fails\\nFORGED.lua:1: on purpose"},
        {"a broken script whose name holds a line break", {broken}, {}, 1, "broken\\nFORGED.lua:1:"},
        {"a syntax error quoting 100 KB", {unfinished}, {}, 1, "Task Error: "},
    };
    for (const OddScriptCase& odd : cases) {
        SCOPED_TRACE(odd.name);
        const std::string program = (executable_path().parent_path() / "vrdn-script").string();
        const OddRun run = run_odd(program, odd.arguments, odd.environment, root);
        EXPECT_EQ(run.status, odd.status) << run.output.substr(0, 1000);
        EXPECT_THAT(line_faults(run.output), ::testing::IsEmpty());
        EXPECT_THAT(line_faults(run.logs), ::testing::IsEmpty());
        EXPECT_THAT(run.output, HasSubstr(odd.says)) << run.output.substr(0, 1000);
    }
}

// A user folder that is there but that the user may not write in or search
// ends the run with the one line of a folder that cannot be had, and status
// 2, before anything is read or written there; vrdn-script uses the data
// folder alone, and a read-only state folder does not stop it. The program
// runs as a user whom the folder's mode stops.
TEST(VrdnScript, UserFolderThatCannotBeWrittenEndsTheRunWithOneLine)
{
    namespace fs = boost::filesystem;
    const std::string refused = "vrdn-script: SHGetFolderPathAndSubDirA failed for XDG_DATA_HOME: ";
    const struct {
        const char* name;
        const char* folder;
        fs::perms mode;
        int status;
        // What the run writes after the user folders' base.
        std::string says;
    } cases[] = {
        {"a read-only data folder", "data", fs::owner_read | fs::owner_exe, 2, "/data/vrdn\n"},
        {"a data folder that cannot be searched", "data", fs::owner_read | fs::owner_write, 2, "/data/vrdn\n"},
        {"a read-only state folder", "state", fs::owner_read | fs::owner_exe, 0, ""},
    };
    const InstallRoot root("vrdn-script");
    for (const auto& odd : cases) {
        SCOPED_TRACE(odd.name);
        const fs::path user = root.folder() / odd.name;
        fs::create_directories(user / "data" / "vrdn");
        fs::create_directories(user / "state" / "vrdn");
        write_text(user / "run.lua", "print('main ran')\n");
        hand_to_unprivileged(user);
        const fs::path folder = user / odd.folder / "vrdn";
        fs::permissions(folder, odd.mode);
        const OddRun run = run_odd_unprivileged(
            root.program_path("vrdn-script").string(), {(user / "run.lua").string()},
            {{"XDG_DATA_HOME", (user / "data").string()}, {"XDG_STATE_HOME", (user / "state").string()}}, user);
        fs::permissions(folder, fs::owner_all);
        EXPECT_EQ(run.status, odd.status) << run.output;
        if (odd.status == 0) {
            EXPECT_THAT(run.output, HasSubstr("main ran\n"));
            EXPECT_THAT(run.output, Not(HasSubstr("SHGetFolderPathAndSubDirA")));
        } else {
            EXPECT_EQ(run.output, refused + user.string() + odd.says);
        }
    }
}
