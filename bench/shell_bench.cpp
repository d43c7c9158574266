// The program under Xvfb (software rendering): the time from its start to
// the first frame of main.lua, and the frames per second of an idle frame
// loop in its 1600 x 1200 window. The references are the same script in
// vrdn-script, which starts the script host alone and runs its passes
// without a window (with a 1 ms sleep between passes), and, for the frames
// showing the demo globe, the same program on a globe scene of nodes only.

#include "support/install_root.h"
#include "support/test_support.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int idle_frames = 120;

using clock_type = std::chrono::steady_clock;

// The times of one run: its start, the first frame of main.lua, and the end
// of `idle_frames` frames after it.
struct run_times {
    clock_type::time_point start, first, idle;
};

// Runs a program of an install root whose main.lua writes a line to a FIFO
// at its first frame and after `idle_frames` more.
run_times run_program(const InstallRoot& root, const std::string& program, bool script_argument)
{
    const std::string marks = (root.folder() / "marks").string();
    ::mkfifo(marks.c_str(), 0600);
    root.write_main("local marks = io.open('" + marks + "', 'w')\n"
                    "marks:write('first\\n') marks:flush()\n"
                    "for _ = 1, " + std::to_string(idle_frames) + " do dulo.yield() end\n"
                    "marks:write('idle\\n') marks:close()\n");
    const std::string path = root.program_path(program).string();
    const std::string main = (root.data() / "scripts" / "main.lua").string();
    const std::string home = (root.folder() / "home").string();

    run_times times;
    times.start = clock_type::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (home + "/state").c_str(), 1);
        if (script_argument)
            ::execl(path.c_str(), path.c_str(), main.c_str(), static_cast<char*>(nullptr));
        else
            ::execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::FILE* in = std::fopen(marks.c_str(), "r");
    char line[16];
    if (in && std::fgets(line, sizeof line, in))
        times.first = clock_type::now();
    if (in && std::fgets(line, sizeof line, in))
        times.idle = clock_type::now();
    if (in)
        std::fclose(in);
    ::waitpid(pid, nullptr, 0);
    return times;
}

double seconds(clock_type::time_point from, clock_type::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

double idle_frames_per_second(const run_times& times)
{
    return idle_frames / seconds(times.first, times.idle);
}

void start_to_first_frame(benchmark::State& state, const std::string& program, bool script_argument)
{
    const InstallRoot root(program);
    double frames_per_second = 0;
    for (auto _ : state) {
        const run_times times = run_program(root, program, script_argument);
        state.SetIterationTime(seconds(times.start, times.first));
        frames_per_second += idle_frames_per_second(times);
    }
    state.counters["idle_frames_per_second"] =
        benchmark::Counter(frames_per_second, benchmark::Counter::kAvgIterations);
}

void program_in_its_window(benchmark::State& state)
{
    start_to_first_frame(state, "vrdn", false);
}

void script_host_alone(benchmark::State& state)
{
    start_to_first_frame(state, "vrdn-script", true);
}

// The demo globe scene without its entities, sky and light: what the
// program needs of it (the equator camera node) and nothing to draw.
const char* const nodes_only_scene = R"(<scene formatVersion="1.0">
  <nodes>
    <node name="globe:globe_rootNode">
      <node name="globe:gcam_equNode"><position x="0" y="0" z="1500"/></node>
    </node>
  </nodes>
</scene>
)";

void globe_against_nodes_only(benchmark::State& state)
{
    const InstallRoot globe("vrdn");
    const InstallRoot nodes("vrdn");
    write_text(nodes.data() / "ogre" / "common" / "100_globe" / "globe" / "globe_test.scene", nodes_only_scene);
    double globe_rate = 0, nodes_rate = 0;
    for (auto _ : state) {
        const run_times shown = run_program(globe, "vrdn", false);
        const run_times bare = run_program(nodes, "vrdn", false);
        globe_rate += idle_frames_per_second(shown);
        nodes_rate += idle_frames_per_second(bare);
        state.SetIterationTime(seconds(shown.first, shown.idle) / idle_frames);
    }
    state.counters["globe_frames_per_second"] = benchmark::Counter(globe_rate, benchmark::Counter::kAvgIterations);
    state.counters["nodes_only_frames_per_second"] = benchmark::Counter(nodes_rate, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = globe_rate / nodes_rate;
}

} // namespace

BENCHMARK(program_in_its_window)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(script_host_alone)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
// Manual time: the time of one frame showing the globe.
BENCHMARK(globe_against_nodes_only)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
