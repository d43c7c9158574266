#ifndef VRDN_EMISSIONS_TURN_DETAIL_SIMULATED_YEAR_H
#define VRDN_EMISSIONS_TURN_DETAIL_SIMULATED_YEAR_H

// The parts of a simulated year and the attribute tables they share.

#include "emissions/records/globe.h"
#include "emissions/records/new_resources.h"
#include "emissions/records/region_sectors.h"
#include "emissions/turn/rule_functions.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace emissions::detail {

// NaN and +infinity become 0, so that a share of nothing allocates nothing;
// every other value, -infinity included, stays.
double fixit(double x);

// A source that is mined or pumped out of a finite reserve.
struct extractable_source {
    double region::*discovered;
    double region::*recoverable_frac;
    double region::*produced;
    double region::*production;
    double region::*production_ceil;
    double region::*ceil_change_prepeak;
    double region::*ceil_change_postpeak;
    double region::*empu;
    double region::*toxpu;
};

#define VRDN_EXTRACTABLE(x)                                                                            \
    extractable_source                                                                                 \
    {                                                                                                  \
        &region::x##_discovered, &region::x##_recoverable_frac, &region::x##_produced,                 \
            &region::x##_production, &region::x##_production_ceil,                                     \
            &region::x##_production_ceil_change_frac_prepeak,                                          \
            &region::x##_production_ceil_change_frac_postpeak, &region::x##_empu, &region::x##_toxpu   \
    }

// In source order, the order in which every step walks them.
inline constexpr extractable_source extractable_sources[] = {
    VRDN_EXTRACTABLE(convuranium), VRDN_EXTRACTABLE(freshwater), VRDN_EXTRACTABLE(fossilwater),
    VRDN_EXTRACTABLE(hardcoal),    VRDN_EXTRACTABLE(convgas),    VRDN_EXTRACTABLE(tarsands),
    VRDN_EXTRACTABLE(convoil),     VRDN_EXTRACTABLE(shaleoil),   VRDN_EXTRACTABLE(deepgas),
    VRDN_EXTRACTABLE(tightgas),    VRDN_EXTRACTABLE(clathrates), VRDN_EXTRACTABLE(softcoal),
};

#undef VRDN_EXTRACTABLE

// A kind of transport: what it is made from, energy and fuel oil.
struct transport_kind {
    resource::index stock;
    double region::*mix_energy;
    double region::*mix_fueloil;
    new_resources region::*transmuted_from;
};

#define VRDN_TRANSPORT(t)                                                                              \
    transport_kind                                                                                     \
    {                                                                                                  \
        resource::transport_##t, &region::transport_##t##_mix_energy, &region::transport_##t##_mix_fueloil, \
            &region::transport_##t##_transmuted_from                                                   \
    }

// In resource order.
inline constexpr transport_kind transport_kinds[] = {
    VRDN_TRANSPORT(pers_local),
    VRDN_TRANSPORT(frght_local),
    VRDN_TRANSPORT(pers_intl),
    VRDN_TRANSPORT(frght_intl),
};

#undef VRDN_TRANSPORT

using supply_vector = std::array<double, new_resources::count>;

// The size of the buckets into which a uniform draw from 0 to `highest` cuts
// the generator's values, with the division by it done as a multiplication
// by its rounded-up reciprocal, exact for every 32-bit numerator.
class bucket_divisor {
public:
    explicit bucket_divisor(std::uint32_t highest);

    std::uint32_t divide(std::uint32_t n) const
    {
        return size == 1 ? n : static_cast<std::uint32_t>((static_cast<unsigned __int128>(reciprocal) * n) >> 64);
    }

private:
    std::uint32_t size;
    // ceil(2^64 / size), for a size above 1.
    std::uint64_t reciprocal;
};

// The buckets of the draws of a shuffle of `count` regions: entry i - 1 for
// the draw from 0 to i.
std::vector<bucket_divisor> shuffle_buckets(std::size_t count);

// Shuffles `ordered` into `out` as `get_sources_v` shuffles the regions, with
// the buckets of its size.
void shuffle_sources(const std::vector<region_entry*>& ordered, const std::vector<bucket_divisor>& buckets,
                     std::minstd_rand& rgen, std::vector<region_entry*>& out);

// The regions of a year's sweeps, in name order, with the generator from
// which the lists of suppliers are shuffled. The map does not change during
// the sweeps, so its order and the buckets of the draws are taken once; the
// shuffled list is kept to be reused by every step.
struct trade {
    explicit trade(globe& g);

    std::minstd_rand& rgen;
    std::vector<region_entry*> regions;
    std::vector<bucket_divisor> buckets;
    std::vector<region_entry*> shuffled;

    // `get_sources_v` into `shuffled`: the same draws and the same order.
    const std::vector<region_entry*>& sources();
};

// For each resource, what all regions hold plus what was taken out of them.
supply_vector world_supply(const std::vector<region_entry*>& regions);

// The year's start: each region's demands before and after business as
// usual. Returns the global consumer demand.
new_resources state_demands(globe& g);

// The year's reset: the ideal demands, empty stocks, the ceilings of the
// extractable sources moved on and their production cleared. Returns the
// global ideal demand.
new_resources reset_year(globe& g);

// The source steps of one sweep for the region, for each resource that the
// world or the region lacks. True when any step was taken.
bool produce_sources(region& r, const new_resources& global_ideal, const supply_vector& supply);

// The region's power for this sweep: its renewables, and fuel from the first
// region in a shuffled list that holds it. True when anything moved.
bool energy_step(trade& t, region& r);

// One kind of transport for this sweep, from the region's own energy and fuel
// oil from the first region in a shuffled list that holds it. True when
// anything moved.
bool transport_step(trade& t, region& r, const transport_kind& kind);

// The year's accounting: cumulative production, then each region's and each
// sector's share of what was produced, and the cut-back of what was not.
void allocate(globe& g, const new_resources& global_consumer);

} // namespace emissions::detail

#endif
