#include "support/test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = boost::filesystem;

namespace {

struct Outcome {
    int signal = 0;       // the signal that ended the child, 0 if none did
    std::string terminal; // what it wrote to the standard error it started with
    std::string log;      // its error log
};

// Runs the crash child with private application-data folders.
class CrashTest : public ::testing::Test {
protected:
    Outcome run(const char* mode)
    {
        const std::string program = (executable_path().parent_path() / "vrdn_crash_child").string();

        int pipe_ends[2];
        EXPECT_EQ(::pipe(pipe_ends), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(pipe_ends[1], STDERR_FILENO);
            ::close(pipe_ends[0]);
            ::close(pipe_ends[1]);
            ::execl(program.c_str(), program.c_str(), mode, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipe_ends[1]);
        Outcome outcome;
        char chunk[4096];
        ssize_t got;
        while ((got = ::read(pipe_ends[0], chunk, sizeof chunk)) > 0)
            outcome.terminal.append(chunk, static_cast<std::size_t>(got));
        ::close(pipe_ends[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        outcome.log = read_text(log_folder() / "vrdn.err.txt");
        return outcome;
    }

    fs::path log_folder() const { return state.base() / "vrdn"; }

    static void expect_frame_lines(const std::string& frames)
    {
        EXPECT_NE(frames.find(" 0x"), std::string::npos) << frames;
        EXPECT_NE(frames.find(" 'vrdn_crash_child' "), std::string::npos) << frames;
        std::size_t start = 0;
        while (start < frames.size()) {
            const std::size_t end = frames.find('\n', start);
            ASSERT_NE(end, std::string::npos) << frames;
            EXPECT_EQ(frames.compare(start, 3, " 0x"), 0) << frames.substr(start, end - start);
            start = end + 1;
        }
    }

private:
    ScopedFolder state{"XDG_STATE_HOME"};
};

bool built_with_address_sanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#else
    return false;
#endif
}

} // namespace

TEST_F(CrashTest, UncaughtExceptionIsReportedAndThePreviousLogKept)
{
    const Outcome first = run("throw");
    EXPECT_EQ(first.signal, SIGABRT);
    const std::string head = "Verdantis 1.0.2\nuncaught exception (std::runtime_error)\nboom\n\n";
    ASSERT_EQ(first.log.rfind(head, 0), 0u) << first.log;
    expect_frame_lines(first.log.substr(head.size()));
    // The terminal is told the same, under the title.
    EXPECT_EQ(first.terminal, "Verdantis 1.0.2\n" + first.log.substr(std::string("Verdantis 1.0.2\n").size()));

    const Outcome second = run("throw-int");
    EXPECT_EQ(second.signal, SIGABRT);
    EXPECT_EQ(read_text(log_folder() / "vrdn.err_old.txt"), first.log);
    // A type not derived from std::exception adds no text line.
    EXPECT_EQ(second.log.rfind("Verdantis 1.0.2\nuncaught exception (int)\n\n 0x", 0), 0u) << second.log;
}

// The exception's text is quoted: a long one keeps its ends, with its length,
// and a line break in it starts no line of the report.
TEST_F(CrashTest, UncaughtExceptionsTextIsQuoted)
{
    const Outcome crash = run("throw-long");
    EXPECT_EQ(crash.signal, SIGABRT);
    const std::string head = "Verdantis 1.0.2\nuncaught exception (std::runtime_error)\n" + std::string(1024, 'A') +
                             "\xe2\x80\xa6" + std::string(1016, 'A') + "\\nFORGED (100007 bytes)\n\n";
    ASSERT_EQ(crash.log.rfind(head, 0), 0u) << crash.log.substr(0, 2000);
    expect_frame_lines(crash.log.substr(head.size()));
}

TEST_F(CrashTest, TerminateWithoutExceptionOrRecursivelyOnlyTellsTheTerminal)
{
    const struct {
        const char* mode;
        const char* message;
    } cases[] = {{"terminate", "terminating without an exception"}, {"recursive", "terminating recursively"}};
    for (const auto& c : cases) {
        const Outcome outcome = run(c.mode);
        EXPECT_EQ(outcome.signal, SIGABRT) << c.mode;
        EXPECT_EQ(outcome.log, "Verdantis 1.0.2\n") << c.mode;
        EXPECT_EQ(outcome.terminal, std::string("Verdantis 1.0.2\n") + c.message + "\n") << c.mode;
    }
}

TEST_F(CrashTest, FatalSignalIsReportedThenTakesItsDefaultAction)
{
    if (built_with_address_sanitizer())
        GTEST_SKIP() << "the sanitizers handle SIGSEGV themselves";
    std::vector<const char*> modes = {"segv", "overflow"};
#if defined(__x86_64__)
    // The stack walk meets a stack it cannot read: it ends there, and the
    // report and the terminal's message are still whole.
    modes.push_back("lost-stack");
#endif
    for (const char* mode : modes) {
        const Outcome outcome = run(mode);
        EXPECT_EQ(outcome.signal, SIGSEGV) << mode;
        const std::string head = "Verdantis 1.0.2\nVerdantis 1.0.2\nunhandled signal\nsystem version: ";
        ASSERT_EQ(outcome.log.rfind(head, 0), 0u) << outcome.log;
        EXPECT_NE(outcome.log.find("\nsignal: 11 (SIGSEGV) @ 0x"), std::string::npos) << outcome.log;
        const std::string trace = "stack trace (innermost first):\n";
        const std::size_t frames = outcome.log.find(trace);
        ASSERT_NE(frames, std::string::npos) << outcome.log;
        expect_frame_lines(outcome.log.substr(frames + trace.size()));
        EXPECT_EQ(outcome.terminal, outcome.log.substr(std::string("Verdantis 1.0.2\n").size())) << mode;
    }
    // A null pointer: the address-not-mapped code and the address 0.
    EXPECT_NE(run("segv").log.find("\nparameters: 0x1 0 \n"), std::string::npos);
}
