// vrdn-script's last guard: an exception that nothing catches, on any
// thread, ends the process with one line through the logging layer and the
// status of a failed run, after what was printed before it.

#include "frontend/programs/last_guard.h"

#include "support/odd_runs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using ::testing::IsEmpty;

namespace {

struct Guarded {
    int status = -1;
    std::string output;
};

// Calls `fail`; what it throws goes no further: the test's own handlers are
// not between it and the guard.
void uncaught(void (*fail)()) noexcept
{
    fail();
}

// Runs `fail` in a child process behind the last guard, its standard output
// and error on one pipe.
Guarded run_guarded(void (*fail)())
{
    Guarded guarded;
    int pipe[2];
    if (::pipe(pipe) != 0)
        return guarded;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipe[1], STDOUT_FILENO);
        ::dup2(pipe[1], STDERR_FILENO);
        ::close(pipe[0]);
        programs::install_last_guard();
        std::fputs("printed before\n", stdout);
        uncaught(fail);
        ::_exit(99);
    }
    ::close(pipe[1]);
    char chunk[4096];
    for (ssize_t got; (got = ::read(pipe[0], chunk, sizeof chunk)) > 0;)
        guarded.output.append(chunk, static_cast<std::size_t>(got));
    ::close(pipe[0]);
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        guarded.status = WEXITSTATUS(status);
    return guarded;
}

const struct {
    const char* name;
    void (*fail)();
    std::string says;
} failures[] = {
    {"a runtime error whose text holds a line break",
     [] { throw std::runtime_error("the message" + forged_break); },
     "vrdn-script: uncaught exception: the message\\nFORGED\n"},
    {"a thrown number", [] { throw 7; }, "vrdn-script: uncaught exception\n"},
    {"terminate without an exception", [] { std::terminate(); }, "vrdn-script: terminating without an exception\n"},
    {"a runtime error on another thread",
     [] { std::thread([] { throw std::runtime_error("on a thread"); }).join(); },
     "vrdn-script: uncaught exception: on a thread\n"},
};

} // namespace

TEST(LastGuard, UncaughtExceptionEndsWithOneLineAndTheFailedRunsStatus)
{
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        const Guarded guarded = run_guarded(failure.fail);
        EXPECT_EQ(guarded.status, programs::script_run_failed);
        EXPECT_EQ(guarded.output, "printed before\n" + failure.says);
        EXPECT_THAT(line_faults(guarded.output), IsEmpty());
    }
}
