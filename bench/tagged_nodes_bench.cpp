// utils.tagged_nodes called from Lua over a tag map of 10,000 entries (100
// tags of 100 nodes, every tag asked for), against a bare walk of the same
// map's ranges collecting the same names. Both are timed in every iteration,
// one after the other, so the ratio compares them under the same machine load.

#include "frontend/utils/utils_module.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const int tag_count = 100;
const int nodes_per_tag = 100;

void tagged_nodes_against_bare_walk(benchmark::State& state)
{
    using clock = std::chrono::steady_clock;
    std::multimap<std::string, std::string> tags;
    std::vector<std::string> names;
    for (int tag = 0; tag < tag_count; ++tag) {
        names.push_back("t" + std::to_string(tag));
        for (int node = 0; node < nodes_per_tag; ++node)
            tags.emplace(names.back(), "globe/n" + std::to_string(tag * nodes_per_tag + node));
    }
    const std::unique_ptr<lua_State, void (*)(lua_State*)> state_owner(luaL_newstate(), lua_close);
    lua_State* L = state_owner.get();
    luaL_openlibs(L);
    luaopen_utils(L, tags);
    const char* const source = R"(
        local tags = {}
        for i = 0, 99 do tags[#tags + 1] = "t" .. i end
        local tagged_nodes = utils.tagged_nodes
        return function() return #tagged_nodes("", tags) end)";
    if (luaL_loadstring(L, source) != 0 || lua_pcall(L, 0, 1, 0) != 0) {
        state.SkipWithError(lua_tostring(L, -1));
        return;
    }
    const int call = luaL_ref(L, LUA_REGISTRYINDEX);

    double lua_seconds = 0.0;
    double walk_seconds = 0.0;
    for (auto _ : state) {
        const auto t0 = clock::now();
        lua_rawgeti(L, LUA_REGISTRYINDEX, call);
        lua_call(L, 0, 1);
        benchmark::DoNotOptimize(lua_tonumber(L, -1));
        lua_pop(L, 1);
        const auto t1 = clock::now();
        std::vector<const std::string*> found;
        for (const std::string& tag : names) {
            const auto [first, end] = tags.equal_range(tag);
            for (auto entry = first; entry != end; ++entry)
                found.push_back(&entry->second);
        }
        benchmark::DoNotOptimize(found.data());
        const auto t2 = clock::now();
        const double step = std::chrono::duration<double>(t1 - t0).count();
        lua_seconds += step;
        walk_seconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(step);
    }
    state.counters["bare_walk_us"] =
        benchmark::Counter(walk_seconds * 1e6 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = lua_seconds / walk_seconds;
}

} // namespace

BENCHMARK(tagged_nodes_against_bare_walk)->UseManualTime()->Unit(benchmark::kMicrosecond);
