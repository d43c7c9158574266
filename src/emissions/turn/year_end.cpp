// The end of a simulated year: the yearly series, population, forests,
// emissions and toxicity.

#include "emissions/turn/simulated_year.h"

#include "emissions/turn/detail/simulated_year.h"
#include "emissions/turn/population_growth.h"

#include <cmath>
#include <cstddef>
#include <iterator>

namespace emissions {

using detail::extractable_sources;
using detail::transport_kinds;

namespace {

// The forest grows or shrinks by its annual change; a forest that is gone
// stops changing, except for its temporary part. A NaN area stays.
void change_forest(region& r)
{
    // A result that is not above 0 and is not NaN (0, negative or minus infinity) is clamped.
    // Example: an area of 5 with a change of -8 becomes -3, then 0 with its base change zeroed.
    r.forestry_start_area += r.forestry_annual_change();
    if (!(r.forestry_start_area > 0) && !std::isnan(r.forestry_start_area)) {
        r.forestry_start_area = 0;
        r.forestry_annual_change_base = 0;
    }
}

// A growing forest absorbs 0.02 per unit gained; a shrinking one emits 0.1 per
// unit lost outside the tropics and 0.07 inside them.
double forest_emissions(const region& r)
{
    // end_year calls this after change_forest, so a base it zeroed is already 0 here. Example: a
    // change of 10 gives -0.2. A change of -10 with a tropical fraction of 0.5 gives 0.5 + 0.35 =
    // 0.85.
    const double a = r.forestry_annual_change();
    if (a > 0)
        return a * -0.02;
    return (1 - r.forestry_tropical_frac) * a * -0.1 + a * r.forestry_tropical_frac * -0.07;
}

double transport_emissions(const region& r)
{
    // Both tables must stay in the order of transport_kinds: personal local, freight local,
    // personal international, freight international.
    constexpr double region::*per_fueloil[] = {
        &region::transport_pers_local_emissions_per_fueloil, &region::transport_frght_local_emissions_per_fueloil,
        &region::transport_pers_intl_emissions_per_fueloil, &region::transport_frght_intl_emissions_per_fueloil};
    constexpr double region::*per_energy[] = {
        &region::transport_pers_local_emissions_per_energy, &region::transport_frght_local_emissions_per_energy,
        &region::transport_pers_intl_emissions_per_energy, &region::transport_frght_intl_emissions_per_energy};
    double total = 0.0;
    for (std::size_t i = 0; i < std::size(transport_kinds); ++i) {
        const new_resources& made_from = r.*transport_kinds[i].transmuted_from;
        // Each kind emits for the fuel oil and the energy it was made from, each at its own rate.
        total += made_from[resource::fueloil] * (r.*per_fueloil[i]) + made_from[resource::energy] * (r.*per_energy[i]);
    }
    return total;
}

// The region's emissions of the year, in the order they are summed.
double year_emissions(const region& r)
{
    // Floating-point addition is not associative, so reordering these terms would change the
    // results slightly.
    double e = forest_emissions(r);
    for (const auto& x : extractable_sources)
        e += r.*x.production * (r.*x.empu);
    e += r.bio1_production * r.bio1_empu;
    e += r.bio2_production * r.bio2_empu;
    e += r.bio3_production * r.bio3_empu;
    e += r.energy_emissions();
    e += transport_emissions(r);
    e += r.agriculture_emissions();
    e += r.industry_emissions();
    e += r.commerce_emissions();
    return e;
}

// Toxicity of the fuels a sector was allocated.
double sector_toxicity(const new_resources& allocation, double uranium, double gas, double coal, double fueloil)
{
    // Only uranium, gas, coal and fuel oil are toxic here; the other resources of the allocation
    // add nothing.
    return uranium * allocation[resource::uranium] + gas * allocation[resource::gas] +
           coal * allocation[resource::coal] + fueloil * allocation[resource::fueloil];
}

void account_toxicity(region& r)
{
    // This collects the toxicity of extraction and of burning fuel into energy and transport,
    // which no single sector is charged with.
    double other = 0.0;
    for (const auto& x : extractable_sources)
        other += r.*x.toxpu * (r.*x.production);
    const new_resources& burnt = r.energy_resources_consumed;
    // One running sum, term by term.
    for (const double term :
         {r.tox_uranium_to_energy * burnt[resource::uranium], r.tox_gas_to_energy * burnt[resource::gas],
          r.tox_coal_to_energy * burnt[resource::coal], r.tox_fueloil_to_energy * burnt[resource::fueloil],
          r.tox_fueloil_to_transport_frght_local * r.transport_frght_local_transmuted_from[resource::fueloil],
          r.tox_fueloil_to_transport_frght_intl * r.transport_frght_intl_transmuted_from[resource::fueloil],
          r.tox_fueloil_to_transport_pers_local * r.transport_pers_local_transmuted_from[resource::fueloil],
          r.tox_fueloil_to_transport_pers_intl * r.transport_pers_intl_transmuted_from[resource::fueloil]})
        other += term;
    // Added, not assigned: the per-turn values gather across all the years of a turn and are
    // zeroed only before the years start.
    r.other_toxicity_per_turn += other;
    r.agriculture_toxicity_per_turn +=
        sector_toxicity(r.agriculture_resource_allocation, r.tox_uranium_to_agriculture, r.tox_gas_to_agriculture,
                        r.tox_coal_to_agriculture, r.tox_fueloil_to_agriculture);
    r.commerce_toxicity_per_turn +=
        sector_toxicity(r.commerce_resource_allocation, r.tox_uranium_to_commerce, r.tox_gas_to_commerce,
                        r.tox_coal_to_commerce, r.tox_fueloil_to_commerce);
    r.industry_toxicity_per_turn +=
        sector_toxicity(r.industry_resource_allocation, r.tox_uranium_to_industry, r.tox_gas_to_industry,
                        r.tox_coal_to_industry, r.tox_fueloil_to_industry);
}

} // namespace

void end_year(globe& g)
{
    // The new entry starts at 0 and is summed through the reference below. Nothing is pushed
    // during the loop, so the reference stays valid.
    g.historical_emissions_co2.push_back(0.0);
    g.historical_forcing.push_back(g.forcing_modifier);
    double& emissions = g.historical_emissions_co2.back();
    for (region_entry& entry : g.regions) {
        region& r = entry.second;
        // The age groups are replaced whole by the result of a year's growth.
        r.ages = grow_population(r);
        change_forest(r);
        emissions += year_emissions(r);
        account_toxicity(r);
    }
}

} // namespace emissions
