// The turn of a planet with plausible demands: its cost is the simulated years, each a number of
// production sweeps in which every region recomputes the world's supply and
// shuffles the list of regions for each power and transport step, so it grows
// with years x sweeps x regions squared.

#include "emissions/turn/history.h"
#include "emissions/turn/simulated_year.h"
#include "world_fixture.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>

namespace {

// A game of `regions` plausible regions, played for six five-year turns so
// that the economy and the emission series are under way.
emissions::history played_game(std::size_t regions)
{
    emissions::history game(world_fixture::plausible_globe(regions), "Ada", "Dr", "missions/bench.lua",
                            std::make_shared<const emissions::card_map>(),
                            std::make_shared<const emissions::dealer_map>());
    for (int turn = 0; turn < 6; ++turn)
        game.process(5);
    return game;
}

// The mean number of production sweeps of the next five years.
double sweeps_per_year(const emissions::globe& last)
{
    emissions::globe g = last;
    unsigned sweeps = 0;
    for (int year = 0; year < 5; ++year) {
        sweeps += emissions::simulate_year(g);
        emissions::end_year(g);
    }
    return sweeps / 5.0;
}

// The next turn of five years, computed as `process(5)` computes it, without
// committing it, so that every iteration starts from the same globe.
void planet_turn_of_five_years(benchmark::State& state)
{
    const auto regions = static_cast<std::size_t>(state.range(0));
    const emissions::history game = played_game(regions);
    for (auto _ : state)
        benchmark::DoNotOptimize(game.preview(5, true));
    state.counters["regions"] = static_cast<double>(regions);
    state.counters["sweeps_per_year"] = sweeps_per_year(game.get_last_globe());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(planet_turn_of_five_years)->Arg(12)->Arg(24)->Unit(benchmark::kMillisecond);

// One simulated year with its end, on a copy of the turn's starting globe.
void one_year(benchmark::State& state)
{
    const emissions::history game = played_game(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        emissions::globe g = game.get_last_globe();
        benchmark::DoNotOptimize(emissions::simulate_year(g));
        emissions::end_year(g);
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(one_year)->Arg(12)->Arg(24)->Unit(benchmark::kMillisecond);

// The reference: the copy of the globe with which every turn starts.
void globe_copy(benchmark::State& state)
{
    const emissions::history game = played_game(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        emissions::globe g = game.get_last_globe();
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(globe_copy)->Arg(12)->Arg(24)->Unit(benchmark::kMillisecond);

} // namespace
