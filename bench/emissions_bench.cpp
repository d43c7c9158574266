#include "emissions/attr_limits.h"
#include "emissions/attr_tables.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>

namespace {

// One pass of the limits over a region whose attributes all lie within them,
// as in the turn pass.
void limit_region_attrs(benchmark::State& state)
{
    std::pair<const std::string, emissions::region> entry{"Europe", emissions::region()};
    for (const auto& row : emissions::region_attrs)
        entry.second.*row.member = std::clamp(row.nan_default, row.min, row.max);
    for (auto _ : state) {
        emissions::limit_region_attrs(entry);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(limit_region_attrs);

// The name of the last row: the longest search through the table.
void r_attr_name_last_row(benchmark::State& state)
{
    double emissions::region::*member = &emissions::region::tox_transport_frght_intl_to_commerce;
    for (auto _ : state) {
        benchmark::DoNotOptimize(member);
        benchmark::DoNotOptimize(emissions::r_attr_name(member));
    }
}
BENCHMARK(r_attr_name_last_row);

} // namespace
