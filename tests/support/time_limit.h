#ifndef VRDN_TESTS_SUPPORT_TIME_LIMIT_H
#define VRDN_TESTS_SUPPORT_TIME_LIMIT_H

#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Runs `work` in a child process, so that a call that hangs or ends its
// process fails the test instead of stopping the test program: what `work`
// returned, or nothing when the child did not end within `seconds` (it is
// then killed) or did not end normally. The limit only catches a hang:
// choose it far above what the work takes on a loaded machine.
inline std::optional<std::string> result_within(double seconds, const std::function<std::string()>& work)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(channel[0]);
        const std::string result = work();
        for (std::size_t done = 0; done < result.size();) {
            const ssize_t wrote = ::write(channel[1], result.data() + done, result.size() - done);
            if (wrote <= 0)
                ::_exit(1);
            done += static_cast<std::size_t>(wrote);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::string result;
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{channel[0], POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0)
            continue;
        char chunk[4096];
        const ssize_t got = ::read(channel[0], chunk, sizeof chunk);
        if (got > 0)
            result.append(chunk, static_cast<std::size_t>(got));
        else
            ended = true;
    }
    ::close(channel[0]);
    if (!ended)
        ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return result;
}

#endif
