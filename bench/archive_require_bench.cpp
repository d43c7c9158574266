// `require` of a precompiled module of about 200 KB from a deflated
// modules.zip, against `loadfile` of the same bytes run as `require` runs
// them: what the archive adds (its directory, inflating, the CRC-32) over a
// plain file. Each iteration times one of each; "ratio" is the require's
// time over the loadfile's.

#include "seconds_of.h"

#include "coro/detail/module_search.h"
#include "coro/zip_writer.h"
#include "support/dumped_chunk.h"

#include <benchmark/benchmark.h>
#include <boost/filesystem.hpp>
#include <lua.hpp>

#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

namespace fs = boost::filesystem;

namespace {

// A module as game scripts are written: tables of names and numbers, and
// functions over a state's items. Names and numbers come from a fixed seed,
// so that the archive deflates them as it would a real script's.
std::string module_source(int functions)
{
    std::mt19937 random(20240601);
    const auto word = [&] {
        static const char* const syllables[] = {"ka", "to", "ri", "mu", "sen", "dar", "vo", "lin",
                                                "pe", "qua", "zor", "ith", "el", "bran", "cy", "gho"};
        std::string word;
        for (auto n = 2 + random() % 4; n > 0; --n)
            word += syllables[random() % 16];
        return word;
    };
    const auto number = [&](unsigned below) { return std::to_string(random() % below); };
    std::string source = "local M = {}\n";
    for (int i = 0; i < functions; ++i) {
        const std::string table = word(), items = word(), index = std::to_string(i);
        source += "M." + table + " = {'" + word() + "', '" + word() + "', '" + word() + "', label = '" + word() +
                  " " + word() + "', cost = " + number(10000) + "." + number(100) + ", weight = " + number(1000) +
                  "}\n"
                  "function M." + word() + "_" + index + "(state, dt, factor)\n"
                  "  local total = 0\n"
                  "  for k = 1, #state." + items + " do\n"
                  "    local item = state." + items + "[k]\n"
                  "    if item.kind == '" + word() + "' then\n"
                  "      total = total + item.value * factor + " + number(500) + "\n"
                  "    elseif item." + word() + " == '" + word() + "' then\n"
                  "      total = total - item.value / (dt + " + number(90) + ")\n"
                  "    end\n"
                  "  end\n"
                  "  state.totals['" + word() + "'] = total\n"
                  "  return M." + table + ".label .. ': ' .. tostring(total), total > " + number(100000) + "\n"
                  "end\n";
    }
    return source + "return M\n";
}

std::string precompiled(lua_State* L, const std::string& source)
{
    if (luaL_loadbuffer(L, source.data(), source.size(), "=module") != 0)
        throw std::runtime_error(lua_tostring(L, -1));
    std::string chunk = dumped_chunk(L);
    lua_pop(L, 1);
    return chunk;
}

// The archive's searcher, bound to the archive named by its upvalue.
int search_bench_archive(lua_State* L)
{
    Coro::search_archive(L, luaL_checkstring(L, 1), lua_tostring(L, lua_upvalueindex(1)));
    return 1;
}

void require_from_archive_against_loadfile(benchmark::State& state)
{
    const fs::path folder = fs::temp_directory_path() / fs::unique_path("vrdn-bench-%%%%-%%%%");
    fs::create_directories(folder);
    const std::unique_ptr<lua_State, decltype(&lua_close)> owner(luaL_newstate(), lua_close);
    lua_State* L = owner.get();
    luaL_openlibs(L);

    const std::string chunk = precompiled(L, module_source(186));
    const std::string file = (folder / "module.luac").string(), archive = (folder / "modules.zip").string();
    std::ofstream(file, std::ios::binary) << chunk;
    write_zip(archive, {{"module.luac", chunk}});

    // The archive's searcher alone, as the script host's third.
    lua_getglobal(L, "package");
    lua_newtable(L);
    lua_pushstring(L, archive.c_str());
    lua_pushcclosure(L, search_bench_archive, 1);
    lua_rawseti(L, -2, 1);
    lua_setfield(L, -2, "loaders");
    lua_getfield(L, -1, "loaded");

    double required = 0, loaded = 0;
    for (auto _ : state) {
        required += seconds_of([&] {
            lua_getglobal(L, "require");
            lua_pushstring(L, "module");
            lua_call(L, 1, 1);
        });
        lua_pop(L, 1);
        lua_pushnil(L);
        lua_setfield(L, -2, "module");
        loaded += seconds_of([&] {
            if (luaL_loadfile(L, file.c_str()) != 0)
                throw std::runtime_error(lua_tostring(L, -1));
            lua_call(L, 0, 1);
        });
        lua_pop(L, 1);
    }
    fs::remove_all(folder);
    state.counters["chunk_kib"] = double(chunk.size()) / 1024;
    state.counters["require_us"] = 1e6 * required / double(state.iterations());
    state.counters["loadfile_us"] = 1e6 * loaded / double(state.iterations());
    state.counters["ratio"] = required / loaded;
}

} // namespace

BENCHMARK(require_from_archive_against_loadfile);
