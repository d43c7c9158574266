#ifndef VRDN_TESTS_SUPPORT_ODD_RUNS_H
#define VRDN_TESTS_SUPPORT_ODD_RUNS_H

// A program run on arguments and environment values that can hold any bytes
// (a line break, 100 KB), and the faults of the lines it wrote.

#include "support/test_support.h"

#include <boost/filesystem/operations.hpp>

#include <cstring>
#include <map>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

// A value that forges a line where a line break in it is written raw.
inline const std::string forged_break = "\nFORGED";

struct OddRun {
    int status = -1;       // the exit status; -1 when a signal ended it
    std::string output;    // standard output and standard error, merged
    std::string logs;      // every ".txt" file below the folder given, after the run
};

// Runs `program` with `arguments` and the test's environment, each entry of
// `environment` put over it (a value of nullopt removes the variable).
inline OddRun run_odd(const std::string& program, const std::vector<std::string>& arguments,
                      const std::map<std::string, std::optional<std::string>>& environment,
                      const boost::filesystem::path& logs_below)
{
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const char* equals = std::strchr(*entry, '=');
        if (!equals || environment.count(std::string(*entry, static_cast<std::size_t>(equals - *entry))) == 0)
            variables.emplace_back(*entry);
    }
    for (const auto& [name, value] : environment)
        if (value)
            variables.push_back(name + '=' + *value);

    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    OddRun run;
    int pipe[2];
    if (::pipe(pipe) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    pid_t child = -1;
    const int spawned = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    char chunk[4096];
    for (ssize_t got; spawned == 0 && (got = ::read(pipe[0], chunk, sizeof chunk)) > 0;)
        run.output.append(chunk, static_cast<std::size_t>(got));
    ::close(pipe[0]);
    int status = 0;
    if (spawned == 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.status = WEXITSTATUS(status);

    boost::system::error_code error;
    for (boost::filesystem::recursive_directory_iterator file(logs_below, error), end; !error && file != end;
         file.increment(error))
        if (file->path().extension() == ".txt" && boost::filesystem::is_regular_file(file->path()))
            run.logs += read_text(file->path());
    return run;
}

// The user that a folder's mode must stop: root may write in any folder, so
// a test that runs as root runs the program as nobody (uid and gid 65534).
constexpr unsigned unprivileged_id = 65534;

inline bool runs_as_root()
{
    return ::geteuid() == 0;
}

// Hands `path` and everything below it to that user when the test runs as
// root; the test's own user keeps them otherwise.
inline void hand_to_unprivileged(const boost::filesystem::path& path)
{
    if (!runs_as_root())
        return;
    ::lchown(path.c_str(), unprivileged_id, unprivileged_id);
    if (boost::filesystem::is_directory(boost::filesystem::symlink_status(path)))
        for (const boost::filesystem::directory_entry& entry : boost::filesystem::directory_iterator(path))
            hand_to_unprivileged(entry.path());
}

// `run_odd`, as that user when the test runs as root (through setpriv, of
// util-linux), as the test's own user otherwise. The user must reach the
// program (support/install_root.h) and the folders it is given.
inline OddRun run_odd_unprivileged(const std::string& program, const std::vector<std::string>& arguments,
                                   const std::map<std::string, std::optional<std::string>>& environment,
                                   const boost::filesystem::path& logs_below)
{
    if (!runs_as_root())
        return run_odd(program, arguments, environment, logs_below);
    const std::string id = std::to_string(unprivileged_id);
    std::vector<std::string> as_user{"--reuid=" + id, "--regid=" + id, "--clear-groups", program};
    as_user.insert(as_user.end(), arguments.begin(), arguments.end());
    return run_odd("/usr/bin/setpriv", as_user, environment, logs_below);
}

// What is wrong with the lines of `text`: each line longer than 4096 bytes,
// and each line that a value forged (one starting with "FORGED").
inline std::vector<std::string> line_faults(const std::string& text)
{
    std::vector<std::string> faults;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        if (line.size() > 4096)
            faults.push_back("a line of " + std::to_string(line.size()) + " bytes: " + line.substr(0, 80));
        if (line.rfind("FORGED", 0) == 0)
            faults.push_back("a forged line: " + line.substr(0, 80));
        start = end + 1;
    }
    return faults;
}

#endif
