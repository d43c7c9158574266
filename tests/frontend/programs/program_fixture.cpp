/*
 * Runs the program as one child process at a time. start forks and execs it, and running reaps it
 * without blocking and keeps its wait status. finish, wait_until, wait_for_output and settle all
 * poll through running every 10 ms until a steady-clock deadline. The logs come from the program's
 * folder under XDG_STATE_HOME, and the destructor kills and reaps any child still alive.
 */
#include "program_fixture.h"
#include "x_probe.h"

#include "support/test_support.h"

#include <boost/filesystem/operations.hpp>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = boost::filesystem;

namespace {

const char* const window_title = "Verdantis 1.0.2";

} // namespace

ProgramTest::~ProgramTest()
{
    // Reaping after SIGKILL keeps a killed child from staying a zombie once the fixture is gone.
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
}

fs::path ProgramTest::state() const
{
    return fs::path(std::getenv("XDG_STATE_HOME")) / "vrdn";
}

fs::path ProgramTest::appdata() const
{
    return fs::path(std::getenv("XDG_DATA_HOME")) / "vrdn";
}

std::string ProgramTest::err_log() const
{
    return read_text(state() / "vrdn.err.txt");
}

std::string ProgramTest::out_log() const
{
    return read_text(state() / "vrdn.out.txt");
}

void ProgramTest::start(const std::vector<std::string>& arguments)
{
    const std::string program = root.program_path("vrdn").string();
    std::vector<char*> argv;
    // execv takes non-const char pointers; these borrow the strings' buffers, which the forked
    // child still holds when execv runs.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid = ::fork();
    if (pid == 0) {
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ASSERT_GT(pid, 0);
}

void ProgramTest::pause(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

bool ProgramTest::running()
{
    // With WNOHANG, waitpid returns 0 while the child lives; only a return of pid fills status,
    // and clearing pid keeps later calls from waiting on it again.
    if (pid > 0 && ::waitpid(pid, &status, WNOHANG) == pid)
        pid = -1;
    return pid > 0;
}

int ProgramTest::finish(double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            pid = -1;
            ADD_FAILURE() << "the program did not end within " << seconds << " s";
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool ProgramTest::wait_until(const std::function<bool()>& condition, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition())
            return true;
        // The output may have come just before the program ended, so the condition gets one last
        // check.
        if (!running())
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

bool ProgramTest::wait_for_output(const std::string& text, double seconds)
{
    return wait_until([&] { return out_log().find(text) != std::string::npos; }, seconds);
}

bool ProgramTest::settle(XProbe& x)
{
    x.sync();
    const auto ticks = [this] { return count_of(out_log(), "tick\n"); };
    const std::size_t before = ticks();
    // If 5 ticks were logged before the call, this waits until at least 8 appear.
    return wait_until([&] { return ticks() >= before + 3; });
}

unsigned long ProgramTest::start_window(XProbe& x, const std::string& ready, const std::vector<std::string>& arguments)
{
    start(arguments);
    // find_window is handed running, so it gives up once the program has ended.
    const unsigned long window = x.find_window(window_title, [this] { return running(); });
    if (window == 0 || (!ready.empty() && !wait_for_output(ready)))
        return 0;
    return window;
}
