// The climate model recomputes the whole history on every call, with two
// long-memory sums per year: its cost grows with the square of the years.

#include "emissions/records/climate.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

namespace {

void climate_output(benchmark::State& state)
{
    const auto years = static_cast<std::size_t>(state.range(0));
    std::vector<double> emissions(years);
    std::vector<double> forcing(years);
    for (std::size_t i = 0; i < years; ++i) {
        emissions[i] = 30000.0 + 100.0 * static_cast<double>(i);
        forcing[i] = 0.01;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(climate::climate_output(emissions, forcing));
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(climate_output)->Arg(50)->Arg(100)->Arg(200)->Arg(500)->Arg(1000)->Complexity(benchmark::oNSquared);
