#include "emissions/records/attr_limits.h"
#include "emissions/records/attr_tables.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>
#include <valarray>

namespace {

// A region whose attributes all lie within their limits, with a million
// people of every age and a little of every resource allocated.
emissions::region typical_region()
{
    emissions::region r;
    for (const auto& row : emissions::region_attrs)
        r.*row.member = std::clamp(row.nan_default, row.min, row.max);
    r.ages.fill(1e6);
    for (emissions::new_resources* allocation :
         {&r.agriculture_resource_allocation, &r.industry_resource_allocation, &r.commerce_resource_allocation,
          &r.energy_resources_consumed, &r.transport_pers_local_transmuted_from,
          &r.transport_pers_intl_transmuted_from, &r.transport_frght_local_transmuted_from,
          &r.transport_frght_intl_transmuted_from})
        *allocation = emissions::new_resources(std::valarray<double>(100.0, emissions::new_resources::count));
    return r;
}

// One pass of the limits over a region whose attributes all lie within them,
// as in the turn pass.
void limit_region_attrs(benchmark::State& state)
{
    std::pair<const std::string, emissions::region> entry{"Europe", typical_region()};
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

// A derived quantity of one region, recomputed from the record on every call.
void region_quantity(benchmark::State& state, double (emissions::region::*quantity)() const)
{
    const emissions::region r = typical_region();
    for (auto _ : state) {
        benchmark::DoNotOptimize(&r);
        benchmark::DoNotOptimize((r.*quantity)());
    }
}
BENCHMARK_CAPTURE(region_quantity, turn_emissions, &emissions::region::turn_emissions);
BENCHMARK_CAPTURE(region_quantity, hdi, &emissions::region::hdi);
BENCHMARK_CAPTURE(region_quantity, burden, &emissions::region::burden);

} // namespace
