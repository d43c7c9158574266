/*
 * Brings attributes back into range after the turn's effects. The pass first applies the globe
 * limits, then runs each region step over every region before the next step starts. The steps
 * clamp the retirement ages and rescale groups of shares so that their sums stay within bounds.
 * Each region's per-turn toxicity is also zeroed before the simulated years.
 */
#include "emissions/turn/detail/turn_limits.h"

#include "emissions/records/attr_limits.h"

#include <initializer_list>

namespace emissions {

namespace {

using attribute = double region::*;

// When the attributes sum to more than `limit`, each is scaled by
// `target` / sum.
void scale_group(region& r, std::initializer_list<attribute> group, double limit, double target)
{
    // Example: two shares of 0.6 and 0.5 sum to 1.1, above 1.05, and become about 0.573 and 0.477,
    // summing to 1.05. A sum exactly at the limit is left as it is.
    double sum = 0.0;
    for (const attribute a : group)
        sum += r.*a;
    if (sum > limit)
        for (const attribute a : group)
            r.*a = r.*a / sum * target;
}

} // namespace

void limit_ages(region_entry& entry)
{
    region& r = entry.second;
    if (r.working_age >= r.retirement_age) {
        // Example: working age 60 and retirement age 50 give a middle of trunc(55) = 55, so the
        // ages become 54 and 56, two years apart.
        const double middle = std::trunc(r.working_age + (r.retirement_age - r.working_age) * 0.5);
        r.working_age = middle - 1;
        r.retirement_age = middle + 1;
    }
}

void limit_transmuter_mix_fracs(region_entry& entry)
{
    region& r = entry.second;
    scale_group(r,
                {&region::energy_mix_coal, &region::energy_mix_fueloil, &region::energy_mix_gas,
                 &region::energy_mix_uranium, &region::energy_mix_solar, &region::energy_mix_hydro,
                 &region::energy_mix_wind, &region::energy_mix_tidal, &region::energy_mix_fusion,
                 &region::energy_mix_biomass, &region::energy_mix_geothermal},
                1.05, 1.05);
    scale_group(r, {&region::transport_pers_local_mix_energy, &region::transport_pers_local_mix_fueloil}, 1.05, 1.05);
    scale_group(r, {&region::transport_pers_intl_mix_energy, &region::transport_pers_intl_mix_fueloil}, 1.05, 1.05);
    scale_group(r, {&region::transport_frght_local_mix_energy, &region::transport_frght_local_mix_fueloil}, 1.05,
                1.05);
    scale_group(r, {&region::transport_frght_intl_mix_energy, &region::transport_frght_intl_mix_fueloil}, 1.05, 1.05);
}

void limit_employment(region_entry& entry)
{
    scale_group(entry.second,
                {&region::agriculture_size_ratio, &region::industry_size_ratio, &region::commerce_size_ratio}, 1.0,
                1.0);
}

void limit_gdppw_mix_frac(region_entry& entry)
{
    region& r = entry.second;
    scale_group(r,
                {&region::agriculture_land_gdppw_mix_frac, &region::agriculture_meat_gdppw_mix_frac,
                 &region::agriculture_livestock_gdppw_mix_frac, &region::agriculture_sea_gdppw_mix_frac},
                1.0, 1.0);
    scale_group(r, {&region::commerce_land_gdppw_mix_frac, &region::commerce_sea_gdppw_mix_frac}, 1.0, 1.0);
    scale_group(r, {&region::industry_land_gdppw_mix_frac, &region::industry_sea_gdppw_mix_frac}, 1.0, 1.0);
}

void attribute_limit_pass(globe& g)
{
    limit_globe_attrs(g);
    // Each step finishes every region before the next step starts, so region limits are applied
    // before the ages and the shares are checked.
    for (void (*step)(region_entry&) :
         {limit_region_attrs, limit_ages, limit_transmuter_mix_fracs, limit_employment, limit_gdppw_mix_frac})
        for (region_entry& entry : g.regions)
            step(entry);
}

// Zeroed before the turn's years; each year's end adds to these values, and the turn pass then
// adds the result to the running totals.
void reset_toxicity_per_turn(region_entry& entry)
{
    region& r = entry.second;
    r.agriculture_toxicity_per_turn = 0.0;
    r.commerce_toxicity_per_turn = 0.0;
    r.industry_toxicity_per_turn = 0.0;
    r.other_toxicity_per_turn = 0.0;
}

} // namespace emissions
