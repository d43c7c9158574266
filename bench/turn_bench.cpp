// The frame of a turn on its own (copy, resets, limit passes, climate), with
// no cards and no dealers: the time of one committed 5-year turn, and that
// time over the time of one plain copy of the last globe, both measured in
// the same iterations.

#include "emissions/records/attr_tables.h"
#include "emissions/turn/history.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

namespace {

emissions::globe globe_of(int regions)
{
    emissions::globe g;
    for (const auto& row : emissions::globe_attrs)
        g.*row.member = std::clamp(row.nan_default, row.min, row.max);
    emissions::region r;
    for (const auto& row : emissions::region_attrs)
        r.*row.member = std::clamp(row.nan_default, row.min, row.max);
    r.ages.fill(1e6);
    for (int i = 0; i < regions; ++i)
        g.regions.emplace((i < 10 ? "region0" : "region") + std::to_string(i), r);
    // A century behind the game, as a mission starts with.
    g.historical_emissions_co2.assign(100, 30000.0);
    g.historical_forcing.assign(100, 0.0);
    return g;
}

void turn_of_five_years(benchmark::State& state)
{
    using clock = std::chrono::steady_clock;
    emissions::history game(globe_of(static_cast<int>(state.range(0))), "", "", "",
                            std::make_shared<const emissions::card_map>(),
                            std::make_shared<const emissions::dealer_map>());
    double turn_seconds = 0;
    double copy_seconds = 0;
    for (auto _ : state) {
        const auto copy_start = clock::now();
        emissions::globe copy = game.get_last_globe();
        benchmark::DoNotOptimize(&copy);
        const auto turn_start = clock::now();
        game.process(5);
        const auto turn_end = clock::now();
        const double turn = std::chrono::duration<double>(turn_end - turn_start).count();
        state.SetIterationTime(turn);
        turn_seconds += turn;
        copy_seconds += std::chrono::duration<double>(turn_start - copy_start).count();
        // Keep the game at one turn, outside the measured time.
        game.series.pop_back();
    }
    state.counters["turn_over_copy"] = turn_seconds / copy_seconds;
}

} // namespace

BENCHMARK(turn_of_five_years)->Arg(12)->Arg(24)->UseManualTime()->Unit(benchmark::kMicrosecond);
