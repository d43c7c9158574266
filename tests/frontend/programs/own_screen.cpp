#include "own_screen.h"

#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

OwnScreen::OwnScreen(int width, int height)
{
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0)
        return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(pipe_ends[1]);
    pid = ::fork();
    if (pid == 0) {
        ::close(pipe_ends[0]);
        // Its own complaints (display numbers already taken) are not the test's.
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        // The server writes its display number on the pipe once it takes
        // connections; it does not reset when its last client leaves.
        ::execlp("Xvfb", "Xvfb", "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset", "-displayfd",
                 fd.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipe_ends[1]);
    std::string number;
    char c = 0;
    while (pid > 0 && ::read(pipe_ends[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(pipe_ends[0]);
    if (number.empty())
        return;
    if (const char* current = std::getenv("DISPLAY")) {
        before = current;
        had_before = true;
    }
    display = ":" + number;
    ::setenv("DISPLAY", display.c_str(), 1);
}

OwnScreen::~OwnScreen()
{
    if (ready()) {
        if (had_before)
            ::setenv("DISPLAY", before.c_str(), 1);
        else
            ::unsetenv("DISPLAY");
    }
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }
}
