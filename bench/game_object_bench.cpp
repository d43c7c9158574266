// The game type from Lua: an attribute read, a quantity read and the climate
// of a turn, per call, each beside a bare Lua call into C measured in the
// same iterations; the climate of every turn of the game (the first turn has
// no simulated year yet) beside one turn pass;
// and preview(5) beside one turn pass.

#include "emissions/turn/history.h"
#include "emissions/world_fixture.h"
#include "lua_emissions/history_type.h"

#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <chrono>
#include <map>
#include <stdexcept>
#include <memory>
#include <string>

namespace {

using clock_type = std::chrono::steady_clock;

constexpr std::size_t region_count = 12;

// A game of plausible regions after the given number of five-year turns,
// made once per count.
const std::shared_ptr<emissions::history>& game_at(unsigned turns)
{
    static std::map<unsigned, std::shared_ptr<emissions::history>> games;
    auto& game = games[turns];
    if (!game) {
        game = std::make_shared<emissions::history>(
            world_fixture::plausible_globe(region_count), "Ada", "Dr", "missions/bench.lua",
            std::make_shared<const emissions::card_map>(), std::make_shared<const emissions::dealer_map>());
        while (game->turn() <= turns)
            game->process(5);
    }
    return game;
}

int bare(lua_State*)
{
    return 0;
}

// A Lua state with the game as the global `game` and `bare`, a C function
// that does nothing.
struct script {
    explicit script(unsigned turns)
    {
        luaL_openlibs(L);
        lua_emissions::push_history(L, game_at(turns));
        lua_setglobal(L, "game");
        lua_register(L, "bare", bare);
        region = game_at(turns)->get_last_globe().regions.begin()->first;
    }
    ~script() { lua_close(L); }

    // Compiles `body` as a function of n and the region name.
    int load(const std::string& body)
    {
        const std::string chunk = "local n, region = ... " + body;
        if (luaL_loadstring(L, chunk.c_str()) != 0)
            throw std::runtime_error(lua_tostring(L, -1));
        return luaL_ref(L, LUA_REGISTRYINDEX);
    }

    double seconds(int chunk, int n)
    {
        lua_rawgeti(L, LUA_REGISTRYINDEX, chunk);
        lua_pushinteger(L, n);
        lua_pushstring(L, region.c_str());
        const auto start = clock_type::now();
        if (lua_pcall(L, 2, 0, 0) != 0)
            throw std::runtime_error(lua_tostring(L, -1));
        return std::chrono::duration<double>(clock_type::now() - start).count();
    }

    lua_State* L = luaL_newstate();
    std::string region;
};

// `call` against `bare(game, region)` in the same iterations, n calls each.
void per_call(benchmark::State& state, const std::string& call)
{
    script s(static_cast<unsigned>(state.range(0)));
    const int n = call.find("climate") != std::string::npos ? 20 : 2000;
    const int measured = s.load("for i = 1, n do " + call + " end");
    const int reference = s.load("for i = 1, n do bare(game, region) end");
    double measured_time = 0.0, reference_time = 0.0;
    for (auto _ : state) {
        measured_time += s.seconds(measured, n);
        reference_time += s.seconds(reference, n);
    }
    const double calls = static_cast<double>(state.iterations()) * n;
    state.counters["ns_per_call"] = measured_time / calls * 1e9;
    state.counters["bare_ns_per_call"] = reference_time / calls * 1e9;
    state.counters["ratio_to_bare_call"] = measured_time / reference_time;
}

void attribute_read(benchmark::State& state)
{
    per_call(state, "game:r_fund_contribution(region)");
}
BENCHMARK(attribute_read)->Arg(1)->Arg(12)->Arg(36);

void quantity_read(benchmark::State& state)
{
    per_call(state, "game:r_gdp_per_capita(region)");
}
BENCHMARK(quantity_read)->Arg(1)->Arg(12)->Arg(36);

void climate_read(benchmark::State& state)
{
    per_call(state, "game:g_climate_output()");
}
BENCHMARK(climate_read)->Arg(1)->Arg(12)->Arg(36)->Unit(benchmark::kMicrosecond);

// `chunk` run once against one turn pass of the same game, in the same iterations.
void beside_turn_pass(benchmark::State& state, const std::string& body)
{
    script s(36);
    const int measured = s.load(body);
    const emissions::history& game = *game_at(36);
    double measured_time = 0.0, pass_time = 0.0;
    for (auto _ : state) {
        measured_time += s.seconds(measured, 1);
        const auto start = clock_type::now();
        benchmark::DoNotOptimize(game.preview(5, true));
        pass_time += std::chrono::duration<double>(clock_type::now() - start).count();
    }
    state.counters["ms"] = measured_time / static_cast<double>(state.iterations()) * 1e3;
    state.counters["turn_pass_ms"] = pass_time / static_cast<double>(state.iterations()) * 1e3;
    state.counters["ratio_to_turn_pass"] = measured_time / pass_time;
}

void climate_of_every_turn(benchmark::State& state)
{
    beside_turn_pass(state, "for t = 2, game:turn() do game:g_climate_output(t) end");
}
BENCHMARK(climate_of_every_turn)->Unit(benchmark::kMillisecond);

void preview_of_five_years(benchmark::State& state)
{
    beside_turn_pass(state, "game:preview(5, region)");
}
BENCHMARK(preview_of_five_years)->Unit(benchmark::kMillisecond);

} // namespace
