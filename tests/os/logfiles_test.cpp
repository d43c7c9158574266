/*
 * Tests the log handling in os. rotate_log moves a log to its "_old" name. redirect_streams sends
 * standard output and error into files under the state folder's "vrdn" directory and keeps a copy
 * of the original standard error, reported by terminal_stderr. Runs that replace standard streams
 * happen in forked children, whose exit status carries the one check made inside them, so the test
 * process keeps its own streams.
 */
#include "os/logfiles.h"
#include "os/report.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = boost::filesystem;

TEST(LogFiles, RotationPutsOldBeforeTheExtension)
{
    ScopedFolder folder("VRDN_LOG_TEST");
    fs::create_directories(folder.base());
    const struct {
        const char* name;
        const char* old_name;
    } cases[] = {{"vrdn.out.txt", "vrdn.out_old.txt"}, {"log", "log_old"}, {".hidden", "_old.hidden"}};
    for (const auto& c : cases) {
        // An existing old log is overwritten by the rotated one.
        write_text(folder.base() / c.old_name, "older");
        write_text(folder.base() / c.name, "previous run");
        os::rotate_log(folder.base() / c.name);
        EXPECT_FALSE(fs::exists(folder.base() / c.name)) << c.name;
        EXPECT_EQ(read_text(folder.base() / c.old_name), "previous run") << c.name;
    }
    // A missing log (the first run) is no error and leaves the older one.
    os::rotate_log(folder.base() / "log");
    EXPECT_EQ(read_text(folder.base() / "log_old"), "previous run");
}

TEST(LogFiles, StreamsGoToTheLogsAndThePreviousRunIsKept)
{
    ScopedFolder state("XDG_STATE_HOME");
    const fs::path folder = state.base() / "vrdn";
    // Each run is a child process, whose standard streams may be replaced.
    const auto run = [](const char* text) {
        // Buffered output is flushed before forking so that parent and child do not both write it
        // later.
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            os::redirect_streams();
            // A negative value would mean no copy of the terminal's standard error was kept.
            const bool kept = os::terminal_stderr() >= 0;
            std::printf("out %s\n", text);
            std::fprintf(stderr, "err %s\n", text);
            // _exit skips stdio flushing, so buffers are flushed here or the logs would stay
            // empty.
            std::fflush(nullptr);
            ::_exit(kept ? 0 : 1);
        }
        int status = -1;
        ::waitpid(child, &status, 0);
        return status;
    };
    ASSERT_EQ(run("first"), 0);
    EXPECT_EQ(read_text(folder / "vrdn.out.txt"), "out first\n");
    EXPECT_EQ(read_text(folder / "vrdn.err.txt"), "err first\n");
    // The first run has no earlier log, so nothing is rotated.
    EXPECT_FALSE(fs::exists(folder / "vrdn.err_old.txt"));

    // Starting the second run moves the first run's logs to their "_old" names before writing new
    // ones.
    ASSERT_EQ(run("second"), 0);
    EXPECT_EQ(read_text(folder / "vrdn.out.txt"), "out second\n");
    EXPECT_EQ(read_text(folder / "vrdn.err.txt"), "err second\n");
    EXPECT_EQ(read_text(folder / "vrdn.out_old.txt"), "out first\n");
    EXPECT_EQ(read_text(folder / "vrdn.err_old.txt"), "err first\n");
}

TEST(LogFiles, RedirectionNeedsTheFolder)
{
    ScopedFolder home("HOME");
    ScopedFolder state("XDG_STATE_HOME");
    ::unsetenv("XDG_STATE_HOME");
    ::unsetenv("HOME");
    try {
        // With both HOME and XDG_STATE_HOME unset, no log folder can be found, so this must throw
        // and leave no terminal copy, which the -1 below confirms.
        os::redirect_streams();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "SHGetFolderPathAndSubDirA failed");
    }
    EXPECT_EQ(os::terminal_stderr(), -1);
}

TEST(LogFiles, LogThatCannotBeOpenedLeavesTheStreamWhereItWas)
{
    ScopedFolder state("XDG_STATE_HOME");
    const fs::path folder = state.base() / "vrdn";
    // Folders stand at the error log's names, so it can be neither moved aside nor opened.
    fs::create_directories(folder / "vrdn.err.txt" / "x");
    fs::create_directories(folder / "vrdn.err_old.txt" / "x");
    const fs::path terminal = state.base() / "terminal.txt";
    const fs::path other = state.base() / "other.txt";

    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // Standard error is the "terminal" file; standard input starts closed.
        ::dup2(::open(terminal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDERR_FILENO);
        ::close(STDIN_FILENO);
        // Standard input being closed makes descriptor 0 the lowest free one, so the copy of the
        // terminal could land there unless kept apart.
        os::redirect_streams();
        // The terminal's copy stays clear of the standard descriptors.
        const bool kept_apart = os::terminal_stderr() > STDERR_FILENO;
        // A file opened afterwards receives nothing meant for standard error.
        const int file = ::open(other.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::fprintf(stderr, "err\n");
        // A raw write to descriptor 2 checks the descriptor itself, not just the stdio stream.
        os::write_all(STDERR_FILENO, "raw\n", 4);
        // The output log is still opened even though the error log failed.
        std::printf("out\n");
        std::fflush(nullptr);
        ::close(file);
        ::_exit(kept_apart ? 0 : 1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    // Status 0 means the terminal copy sat above descriptor 2.
    EXPECT_EQ(status, 0);
    // Had the new file taken standard error's descriptor, the writes above would have ended up
    // here.
    EXPECT_EQ(read_text(other), "");
    // Both the stdio and the raw write reached the original standard error.
    EXPECT_EQ(read_text(terminal), "err\nraw\n");
    EXPECT_EQ(read_text(folder / "vrdn.out.txt"), "out\n");
}
