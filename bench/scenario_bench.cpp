// The scenario definitions: opening the emissions module on the demo
// policies (beside a bare Lua state with its libraries), a new game of the
// demo mission (beside a copy of its starting globe), and one 5-year turn of
// the demo game and of its 24-region form (beside a copy of the last globe).

#include "demo_game.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using clock_type = std::chrono::steady_clock;

double seconds_since(clock_type::time_point start)
{
    return std::chrono::duration<double>(clock_type::now() - start).count();
}

void require_emissions(benchmark::State& state)
{
    double module = 0, bare = 0;
    for (auto _ : state) {
        auto start = clock_type::now();
        lua_State* L = luaL_newstate();
        luaL_openlibs(L);
        lua_close(L);
        bare += seconds_since(start);
        start = clock_type::now();
        {
            demo_game::state with_module;
            benchmark::DoNotOptimize(with_module.L);
        }
        const double opened = seconds_since(start);
        module += opened;
        state.SetIterationTime(opened);
    }
    state.counters["over_bare_state"] = module / bare;
}

void new_history(benchmark::State& state)
{
    demo_game::state lua;
    double game_seconds = 0, copy_seconds = 0;
    for (auto _ : state) {
        auto start = clock_type::now();
        emissions::history game = lua.new_game();
        const double made = seconds_since(start);
        start = clock_type::now();
        emissions::globe copy = game.get_last_globe();
        benchmark::DoNotOptimize(&copy);
        copy_seconds += seconds_since(start);
        game_seconds += made;
        state.SetIterationTime(made);
    }
    state.counters["over_globe_copy"] = game_seconds / copy_seconds;
}

void turn_of_five_years(benchmark::State& state)
{
    demo_game::state lua;
    emissions::history game = lua.new_game_of(static_cast<std::size_t>(state.range(0)) / 8);
    double turn_seconds = 0, copy_seconds = 0;
    for (auto _ : state) {
        auto start = clock_type::now();
        emissions::globe copy = game.get_last_globe();
        benchmark::DoNotOptimize(&copy);
        copy_seconds += seconds_since(start);
        start = clock_type::now();
        game.process(5);
        const double turn = seconds_since(start);
        turn_seconds += turn;
        state.SetIterationTime(turn);
        // Keep the game at its first turn, outside the measured time.
        game.series.pop_back();
    }
    state.counters["turn_over_copy"] = turn_seconds / copy_seconds;
}

} // namespace

BENCHMARK(require_emissions)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(new_history)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(turn_of_five_years)->Arg(8)->Arg(24)->UseManualTime()->Unit(benchmark::kMicrosecond);
