// Saved games through the emissions module's functions: save, load, and a
// list of 20 saves of the demo game after 36 five-year turns, and save and
// load of a game of 40 regions (the demo's eight five times over, an agent
// recruited in each) after 36 turns. Each stands beside gzip (default level)
// compressing the same XML text and decompressing it again, memory to
// memory, measured in the same run: as a save compresses and a load
// decompresses.
// Counters: the file and text sizes and the peak of heap bytes held through
// operator new during one operation (zlib's and Lua's own allocations are
// not counted); for the list, the bytes one list reads beside the size of
// the files.

#include "demo_game.h"

#include "emissions/xml/xml_archive.h"
#include "emissions/xml/xml_form.h"
#include "lua_emissions/history_type.h"
#include "lua_emissions/savefile/metadata.h"

#include <benchmark/benchmark.h>

#include <boost/filesystem/operations.hpp>
#include <boost/iostreams/device/back_inserter.hpp>
#include <boost/iostreams/filter/gzip.hpp>
#include <boost/iostreams/filtering_stream.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

std::atomic<std::size_t> heap_now{0};
std::atomic<std::size_t> heap_peak{0};

void count_allocation(void* block)
{
    const std::size_t now = heap_now += malloc_usable_size(block);
    std::size_t peak = heap_peak.load();
    while (now > peak && !heap_peak.compare_exchange_weak(peak, now)) {
    }
}

} // namespace

void* operator new(std::size_t size)
{
    void* block = std::malloc(size ? size : 1);
    if (!block)
        throw std::bad_alloc();
    count_allocation(block);
    return block;
}

void operator delete(void* block) noexcept
{
    if (block) {
        heap_now -= malloc_usable_size(block);
        std::free(block);
    }
}

void operator delete(void* block, std::size_t) noexcept
{
    operator delete(block);
}

namespace {

namespace fs = boost::filesystem;
using clock_type = std::chrono::steady_clock;

double seconds_since(clock_type::time_point start)
{
    return std::chrono::duration<double>(clock_type::now() - start).count();
}

// A game made of the demo's regions `copies` times over and played by the
// Lua code `play`, in a Lua state whose emissions module saves into a folder
// of its own: the global `game`.
class played_state {
public:
    played_state(std::size_t copies, const char* play)
        : folder(fs::temp_directory_path() / fs::unique_path("vrdn-bench-saves-%%%%%%%%")), demo(folder.string()),
          L(demo.L)
    {
        lua_emissions::push_history(L, std::make_shared<emissions::history>(demo.new_game_of(copies)));
        lua_setglobal(L, "game");
        run("emissions = require 'emissions'\n");
        run(play);
    }
    ~played_state() { fs::remove_all(folder); }
    played_state(const played_state&) = delete;
    played_state& operator=(const played_state&) = delete;

    void run(const char* code)
    {
        if (luaL_dostring(L, code))
            throw std::runtime_error(lua_tostring(L, -1));
    }

    const emissions::history& game()
    {
        lua_getglobal(L, "game");
        const emissions::history& result = lua_emissions::check_history(L, -1);
        lua_pop(L, 1);
        return result;
    }

    // The XML text that a save compresses: the header record and the game.
    std::string save_text()
    {
        std::ostringstream out;
        {
            emissions::xml_oarchive ar(out);
            lua_emissions::savefile::write_metadata(ar, lua_emissions::savefile::describe(game(), "bench.vrsav"));
            emissions::write_history(ar, game());
        }
        return out.str();
    }

    const fs::path folder;
    demo_game::state demo;
    lua_State* const L;
};

// The demo game after 36 turns.
played_state& demo_36()
{
    static played_state state(1, "for _ = 1, 36 do game:process(5) end\n");
    return state;
}

// The game of 40 regions after 36 turns, an agent recruited in each region.
played_state& forty_regions_36()
{
    static played_state state(5, "for _, region in ipairs(game:g_regions()) do\n"
                                 "  game:recruit_agent(region, 1, 'Agent')\n"
                                 "end\n"
                                 "for _ = 1, 36 do game:process(5) end\n");
    return state;
}

// The reference: gzip with default parameters compressing the text and
// decompressing it again, memory to memory.
double gzip_seconds(const std::string& text)
{
    const auto start = clock_type::now();
    std::string compressed;
    {
        boost::iostreams::filtering_ostream out;
        out.push(boost::iostreams::gzip_compressor());
        out.push(boost::iostreams::back_inserter(compressed));
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    std::string decompressed;
    {
        boost::iostreams::filtering_ostream out;
        out.push(boost::iostreams::gzip_decompressor());
        out.push(boost::iostreams::back_inserter(decompressed));
        out.write(compressed.data(), static_cast<std::streamsize>(compressed.size()));
    }
    const double seconds = seconds_since(start);
    if (decompressed != text)
        throw std::runtime_error("gzip did not give the text back");
    return seconds;
}

// Times `code` on the game of `played` against gzip of the save's text, with
// the heap peak of one run.
void against_gzip(benchmark::State& state, played_state& (*played)(), const char* code)
{
    played_state& lua = played();
    const std::string text = lua.save_text();
    lua.run("emissions.save_history(game, 'bench.vrsav')");
    double own = 0, reference = 0, xml = 0;
    std::size_t peak = 0;
    for (auto _ : state) {
        reference += gzip_seconds(text);
        const auto xml_start = clock_type::now();
        benchmark::DoNotOptimize(lua.save_text().size());
        xml += seconds_since(xml_start);
        heap_peak = heap_now.load();
        const std::size_t base = heap_now.load();
        const auto start = clock_type::now();
        lua.run(code);
        const double seconds = seconds_since(start);
        peak = std::max(peak, heap_peak.load() - base);
        own += seconds;
        state.SetIterationTime(seconds);
        lua_gc(lua.L, LUA_GCCOLLECT, 0);
    }
    state.counters["over_gzip"] = own / reference;
    state.counters["gzip_ms"] = 1000 * reference / static_cast<double>(state.iterations());
    // The archive alone, writing the same text into memory: how much of a
    // save is the XML form rather than the file's layers.
    state.counters["xml_text_over_gzip"] = xml / reference;
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(lua.folder / "bench.vrsav"));
    state.counters["xml_bytes"] = static_cast<double>(text.size());
    state.counters["peak_heap_bytes"] = static_cast<double>(peak);
}

// The bytes that the process has read from files and pipes so far ("rchar"
// of /proc/self/io).
double bytes_read()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    double value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    throw std::runtime_error("no rchar in /proc/self/io");
}

void list_of_20_saves(benchmark::State& state)
{
    played_state& lua = demo_36();
    lua.run("for i = 1, 20 do emissions.save_history(game, 'list ' .. i .. '.vrsav') end\n");
    constexpr const char* list = "assert(#emissions.list_saves() == 21)";
    against_gzip(state, demo_36, list);
    // What one list reads of the 21 files, beside their size.
    const double before = bytes_read();
    lua.run(list);
    state.counters["bytes_read"] = bytes_read() - before;
    double files = 0;
    for (fs::directory_iterator entry(lua.folder), end; entry != end; ++entry)
        files += static_cast<double>(fs::file_size(entry->path()));
    state.counters["bytes_of_files"] = files;
    lua.run("for i = 1, 20 do emissions.delete_history('list ' .. i .. '.vrsav') end\n");
}

constexpr const char* save = "emissions.save_history(game, 'bench.vrsav')";
constexpr const char* load = "loaded = emissions.load_history('bench.vrsav')\nloaded = nil";
constexpr const char* save_and_load = "emissions.save_history(game, 'bench.vrsav')\n"
                                      "loaded = emissions.load_history('bench.vrsav')\nloaded = nil";

BENCHMARK_CAPTURE(against_gzip, save, demo_36, save)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(against_gzip, load, demo_36, load)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(against_gzip, save_and_load, demo_36, save_and_load)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(against_gzip, save_40_regions, forty_regions_36, save)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(against_gzip, load_40_regions, forty_regions_36, load)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(list_of_20_saves)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
