// A simulated year's demand, production, trade and allocation.

#include "emissions/turn/simulated_year.h"

#include "emissions/turn/business_as_usual.h"
#include "emissions/turn/detail/simulated_year.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

namespace emissions {

namespace detail {

double fixit(double x)
{
    if (std::isnan(x) || x > std::numeric_limits<double>::max())
        return 0;
    return x;
}

supply_vector world_supply(const std::vector<region_entry*>& regions)
{
    supply_vector supply{};
    for (const region_entry* entry : regions) {
        const region& r = entry->second;
        for (std::size_t k = 0; k < supply.size(); ++k)
            supply[k] += r.*stock_attrs[k] + r.resource_exports[k];
    }
    return supply;
}

namespace {

// The production sweeps of a year. The world's supply is summed afresh
// before each region's steps, but only when a step changed something since
// the last sum: the same sum over the same values.
class sweeps {
public:
    sweeps(globe& g, const new_resources& global_ideal)
        : year(g)
        , global_ideal(global_ideal)
    {
    }

    // One sweep over the regions; true when anything was produced or moved.
    bool sweep()
    {
        bool changed = false;
        for (region_entry* entry : year.regions) {
            const bool region_changed = steps(entry->second);
            stale |= region_changed;
            changed |= region_changed;
        }
        return changed;
    }

private:
    bool steps(region& r)
    {
        if (stale) {
            supply = world_supply(year.regions);
            stale = false;
        }
        bool changed = produce_sources(r, global_ideal, supply);
        if (r.ideal_resource_demands[resource::energy] - r.energy - r.resource_exports[resource::energy] > 0)
            changed |= energy_step(year, r);
        for (const transport_kind& kind : transport_kinds)
            if (r.ideal_resource_demands[kind.stock] - r.*stock_attrs[kind.stock] > 0)
                changed |= transport_step(year, r, kind);
        return changed;
    }

    trade year;
    const new_resources& global_ideal;
    supply_vector supply{};
    bool stale = true;
};

// The sectors whose allocation follows the region's, with their ideal demands.
constexpr std::pair<new_resources region::*, new_resources region::*> sector_allocations[] = {
    {&region::ideal_agriculture_resource_demands, &region::agriculture_resource_allocation},
    {&region::ideal_commerce_resource_demands, &region::commerce_resource_allocation},
    {&region::ideal_industry_resource_demands, &region::industry_resource_allocation},
    {&region::ideal_residential_resource_demands, &region::residential_resource_allocation},
};

// The fuels that are traded: each region is allocated its consumers' share of
// the world's production of them. Everything else it keeps.
constexpr resource::index traded_fuels[] = {resource::uranium, resource::coal, resource::gas, resource::fueloil};

void allocate_region(region_entry& entry, const new_resources& global_consumer,
                     const new_resources& global_production)
{
    region& r = entry.second;
    new_resources& allocation = r.resource_allocation;
    allocation = r.resource_production();
    const new_resources consumer = r.consumer_resource_demands();
    for (const resource::index k : traded_fuels)
        allocation[k] = fixit(consumer[k] / global_consumer[k] * global_production[k]);
    for (const auto& [ideal, sector_allocation] : sector_allocations) {
        const new_resources fraction((r.*ideal).values() / consumer.values());
        for (std::size_t k = 0; k < new_resources::count; ++k)
            (r.*sector_allocation)[k] = fixit(allocation[k] * fraction[k]);
    }
    for (std::size_t k = 0; k < new_resources::count; ++k) {
        allocation[k] = std::min(consumer[k], allocation[k]);
        for (const auto& [ideal, sector_allocation] : sector_allocations)
            (r.*sector_allocation)[k] = std::min((r.*ideal)[k], (r.*sector_allocation)[k]);
    }
    unemployment_as_usual(entry);
}

} // namespace

void allocate(globe& g, const new_resources& global_consumer)
{
    for (region_entry& entry : g.regions)
        for (const extractable_source& x : extractable_sources)
            entry.second.*x.produced += entry.second.*x.production;
    new_resources global_production;
    for (const region_entry& entry : g.regions)
        global_production += entry.second.resource_production();
    for (region_entry& entry : g.regions)
        allocate_region(entry, global_consumer, global_production);
}

} // namespace detail

unsigned simulate_year(globe& g)
{
    const new_resources global_consumer = detail::state_demands(g);
    const new_resources global_ideal = detail::reset_year(g);
    detail::sweeps production(g, global_ideal);
    unsigned count = 0;
    bool changed = true;
    while (changed) {
        changed = production.sweep();
        ++count;
    }
    detail::allocate(g, global_consumer);
    return count;
}

} // namespace emissions
