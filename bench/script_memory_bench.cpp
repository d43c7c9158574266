// The memory of a script that allocates in phases (memory_phases.lua): the
// peak and end resident size of a process that runs it as a task of the
// scheduler, against one that runs it on a plain Lua state whose allocator
// is the C library's realloc and free. Each run has a child process of its
// own; "peak_ratio" and "end_ratio" are the scheduler's over the plain
// state's.

#include "coro/sched.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct resident {
    double peak_mib = 0, end_mib = 0;
};

// A field of /proc/self/status in KiB ("VmHWM:", "VmRSS:").
long status_kib(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, std::strlen(field), field) == 0)
            return std::atol(line.c_str() + std::strlen(field));
    return 0;
}

void* plain_allocate(void*, void* block, std::size_t, std::size_t new_size)
{
    if (new_size == 0) {
        std::free(block);
        return nullptr;
    }
    return std::realloc(block, new_size);
}

bool run_plain(const std::string& source)
{
    lua_State* L = lua_newstate(plain_allocate, nullptr);
    luaL_openlibs(L);
    return luaL_loadbuffer(L, source.data(), source.size(), "memory phases") == 0 && lua_pcall(L, 0, 0, 0) == 0;
}

bool run_scheduled(const std::string& source)
{
    Coro::Sched sched;
    bool failed = false;
    sched.signal_error.connect([&failed](const char*, lua_State*) { failed = true; });
    sched.new_task(source, "memory phases");
    while (sched.iter() > 0) {
    }
    return !failed;
}

// The resident sizes of a child process that runs the script with `run`,
// taken before the state is closed; none when it failed.
resident in_child(bool (*run)(const std::string&), const std::string& source)
{
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipe_ends[0]);
        resident sizes;
        if (run(source))
            sizes = {status_kib("VmHWM:") / 1024.0, status_kib("VmRSS:") / 1024.0};
        const ssize_t written = ::write(pipe_ends[1], &sizes, sizeof sizes);
        ::_exit(written == sizeof sizes ? 0 : 1);
    }
    ::close(pipe_ends[1]);
    resident sizes;
    if (pid < 0 || ::read(pipe_ends[0], &sizes, sizeof sizes) != sizeof sizes)
        sizes = {};
    ::close(pipe_ends[0]);
    if (pid > 0)
        ::waitpid(pid, nullptr, 0);
    return sizes;
}

void phases_against_the_c_library(benchmark::State& state)
{
    std::ifstream file(VRDN_SOURCE_DIR "/bench/memory_phases.lua");
    std::stringstream source;
    source << file.rdbuf();
    resident plain, scheduled;
    for (auto _ : state) {
        plain = in_child(run_plain, source.str());
        scheduled = in_child(run_scheduled, source.str());
    }
    if (plain.peak_mib == 0 || scheduled.peak_mib == 0) {
        state.SkipWithError("the phase script did not run");
        return;
    }
    state.counters["plain_peak_MiB"] = plain.peak_mib;
    state.counters["plain_end_MiB"] = plain.end_mib;
    state.counters["peak_MiB"] = scheduled.peak_mib;
    state.counters["end_MiB"] = scheduled.end_mib;
    state.counters["peak_ratio"] = scheduled.peak_mib / plain.peak_mib;
    state.counters["end_ratio"] = scheduled.end_mib / plain.end_mib;
}

} // namespace

BENCHMARK(phases_against_the_c_library)->Iterations(1)->Unit(benchmark::kMillisecond);
