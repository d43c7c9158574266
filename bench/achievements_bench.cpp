// The achievements store's save with 1,000 registered names, against writing
// the same bytes to a temporary with one write and renaming it over the
// file. Both are timed in every iteration, one after the other, in the same
// folder, so the ratio compares them under the same machine load.

#include "achievements/manager.h"

#include <benchmark/benchmark.h>

#include <boost/filesystem/operations.hpp>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

namespace fs = boost::filesystem;

constexpr int names = 1000;

// The reference: the whole text in one write, then the rename.
bool write_and_rename(const fs::path& temporary, const fs::path& file, const std::string& bytes)
{
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    return ::close(fd) == 0 && written && std::rename(temporary.c_str(), file.c_str()) == 0;
}

void save_against_one_write(benchmark::State& state)
{
    using clock = std::chrono::steady_clock;
    const fs::path folder = fs::temp_directory_path() / fs::unique_path("vrdn-bench-%%%%%%%%");
    fs::create_directories(folder);
    std::streambuf* const log = std::clog.rdbuf(nullptr);
    {
        achievements::Manager store(folder / "achievements.cfg");
        for (int i = 0; i < names; ++i)
            store.register_achievement("achievement_" + std::to_string(i));
        store.save();
        std::string bytes;
        {
            std::ifstream in((folder / "achievements.cfg").string(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }

        double save_seconds = 0.0;
        double reference_seconds = 0.0;
        for (auto _ : state) {
            const auto t0 = clock::now();
            store.save();
            const auto t1 = clock::now();
            if (!write_and_rename(folder / "reference.tmp", folder / "reference.cfg", bytes))
                state.SkipWithError("the reference could not be written");
            const auto t2 = clock::now();
            const double step = std::chrono::duration<double>(t1 - t0).count();
            save_seconds += step;
            reference_seconds += std::chrono::duration<double>(t2 - t1).count();
            state.SetIterationTime(step);
        }
        state.counters["bytes"] = static_cast<double>(bytes.size());
        state.counters["one_write_us"] =
            benchmark::Counter(reference_seconds * 1e6 / static_cast<double>(state.iterations()));
        state.counters["ratio"] = save_seconds / reference_seconds;
    }
    std::clog.rdbuf(log);
    fs::remove_all(folder);
}

} // namespace

BENCHMARK(save_against_one_write)->UseManualTime()->Unit(benchmark::kMicrosecond);
