#ifndef VRDN_EMISSIONS_REGION_H
#define VRDN_EMISSIONS_REGION_H

#include "emissions/card_scan.h"
#include "emissions/item.h"
#include "emissions/new_resources.h"
#include "emissions/slot.h"

#include <array>
#include <string>
#include <vector>

namespace emissions {

// One region of the planet at one turn. A plain value: its name is its key in
// the globe's map of regions.
struct region {
    // Whoever builds a region (the scenario reader, a saved game) sets the
    // population, `abandoned`, the attributes, `emissions_dump_co2` and the
    // trackers; they start at zero.
    region();

    // Records the turn's starting emissions and fuel production ceilings, from
    // which the turn's deltas are measured.
    void reset_per_turn_trackers();

    // Derived quantities. Each reads only this record, changes nothing and
    // keeps no cache; rules and scripts name them by their function names.
    // Population counts, workforces and houses are whole numbers; the
    // population, the working population and the workforces are at least 1.
    // The age bands run from the whole years of `working_age` and
    // `retirement_age`.

    // Population and working population.
    double population() const;
    double population_working_age() const;
    double population_working_age_able() const;
    double population_working_age_unemployed() const;
    double population_working_age_incapacitated() const;
    double incapacity_frac() const;
    double unemployment_frac() const;

    // Workforce and robots by sector.
    double agriculture_workforce() const;
    double industry_workforce() const;
    double commerce_workforce() const;
    double agriculture_robots_per_worker() const;
    double industry_robots_per_worker() const;
    double commerce_robots_per_worker() const;
    double agriculture_robots_red() const;
    double industry_robots_red() const;
    double commerce_robots_red() const;

    // GDP and supply.
    double agriculture_gdppw() const;
    double industry_gdppw() const;
    double commerce_gdppw() const;
    double agriculture_gdp() const;
    double industry_gdp() const;
    double commerce_gdp() const;
    double gdp() const;
    double agriculture_footprint() const;
    double industry_footprint() const;
    double commerce_footprint() const;
    double agriculture_base_footprint() const;
    double industry_base_footprint() const;
    double commerce_base_footprint() const;
    double food_supply() const;
    double industry_supply() const;
    double commerce_supply() const;
    double agriculture_biofuel_ratio() const;

    // Sector emissions.
    double agriculture_emissions_other() const;
    double industry_emissions_other() const;
    double commerce_emissions_other() const;
    new_resources agriculture_emissions_per_resource() const;
    new_resources industry_emissions_per_resource() const;
    new_resources commerce_emissions_per_resource() const;
    double agriculture_emissions() const;
    double industry_emissions() const;
    double commerce_emissions() const;

    // Energy and transport emissions.
    double energy_emissions() const;
    new_resources transport_emissions_per_resource() const;
    double transport_emissions() const;

    // Emissions of fuel production: production times emissions per unit.
    double convuranium_emissions() const;
    double freshwater_emissions() const;
    double fossilwater_emissions() const;
    double hardcoal_emissions() const;
    double softcoal_emissions() const;
    double convgas_emissions() const;
    double deepgas_emissions() const;
    double tightgas_emissions() const;
    double clathrates_emissions() const;
    double tarsands_emissions() const;
    double convoil_emissions() const;
    double shaleoil_emissions() const;
    double bio1_emissions() const;
    double bio2_emissions() const;
    double bio3_emissions() const;

    // Forestry.
    double forestry_annual_change() const;
    double forestry_reforest_emissions() const;
    double forestry_deforest_t_emissions() const;
    double forestry_deforest_nt_emissions() const;
    double forestry_emissions() const;
    double forestry_remaining_frac() const;

    // The turn's emissions, and their change since the turn began.
    double turn_emissions() const;
    double turn_emissions_delta() const;

    // Resource demands and production.
    new_resources agriculture_resource_demands_per_robot() const;
    new_resources industry_resource_demands_per_robot() const;
    new_resources commerce_resource_demands_per_robot() const;
    new_resources agriculture_resource_demands() const;
    new_resources industry_resource_demands() const;
    new_resources commerce_resource_demands() const;
    double residential_houses() const;
    new_resources residential_resource_demands() const;
    new_resources consumer_resource_demands() const;
    new_resources resource_production() const;

    // Toxicity; densities are per unit of `land_area`.
    double agriculture_toxicity_density() const;
    double industry_toxicity_density() const;
    double commerce_toxicity_density() const;
    double other_toxicity_density() const;
    double agriculture_toxicity_density_per_turn() const;
    double industry_toxicity_density_per_turn() const;
    double commerce_toxicity_density_per_turn() const;
    double other_toxicity_density_per_turn() const;
    double toxicity_total() const;
    double toxicity_density() const;
    double toxicity_total_per_turn() const;
    double toxicity_density_per_turn() const;

    // Recoverable amounts of the mined sources.
    double convuranium_recoverable() const;
    double freshwater_recoverable() const;
    double fossilwater_recoverable() const;
    double hardcoal_recoverable() const;
    double softcoal_recoverable() const;
    double convgas_recoverable() const;
    double deepgas_recoverable() const;
    double tightgas_recoverable() const;
    double clathrates_recoverable() const;
    double tarsands_recoverable() const;
    double convoil_recoverable() const;
    double shaleoil_recoverable() const;

    // Fuel endowments: the sources of each fuel taken together.
    double uranium_endowment_recoverable() const;
    double uranium_endowment_produced() const;
    double uranium_endowment_production() const;
    double uranium_endowment_production_ceil() const;
    double uranium_endowment_remaining() const;
    double uranium_endowment_production_potential() const;
    double uranium_endowment_production_ceil_delta() const;
    double uranium_stress() const;
    double water_endowment_recoverable() const;
    double water_endowment_produced() const;
    double water_endowment_production() const;
    double water_endowment_production_ceil() const;
    double water_endowment_remaining() const;
    double water_endowment_production_potential() const;
    double water_endowment_production_ceil_delta() const;
    double water_stress() const;
    double coal_endowment_recoverable() const;
    double coal_endowment_produced() const;
    double coal_endowment_production() const;
    double coal_endowment_production_ceil() const;
    double coal_endowment_remaining() const;
    double coal_endowment_production_potential() const;
    double coal_endowment_production_ceil_delta() const;
    double coal_stress() const;
    double gas_endowment_recoverable() const;
    double gas_endowment_produced() const;
    double gas_endowment_production() const;
    double gas_endowment_production_ceil() const;
    double gas_endowment_remaining() const;
    double gas_endowment_production_potential() const;
    double gas_endowment_production_ceil_delta() const;
    double gas_stress() const;
    double fueloil_endowment_recoverable() const;
    double fueloil_endowment_produced() const;
    double fueloil_endowment_production() const;
    double fueloil_endowment_production_ceil() const;
    double fueloil_endowment_remaining() const;
    double fueloil_endowment_production_potential() const;
    double fueloil_endowment_production_ceil_delta() const;
    double fueloil_stress() const;

    // Generation and transport capacities.
    double solar_capacity() const;
    double hydro_capacity() const;
    double wind_capacity() const;
    double tidal_capacity() const;
    double fusion_capacity() const;
    double biomass_capacity() const;
    double geothermal_capacity() const;
    double solar_generated_over_capacity() const;
    double hydro_generated_over_capacity() const;
    double wind_generated_over_capacity() const;
    double tidal_generated_over_capacity() const;
    double fusion_generated_over_capacity() const;
    double biomass_generated_over_capacity() const;
    double geothermal_generated_over_capacity() const;
    double energy_capacity_fossil() const;
    double energy_capacity_renewable() const;
    double energy_capacity() const;
    double transport_pers_local_capacity() const;
    double transport_pers_intl_capacity() const;
    double transport_frght_local_capacity() const;
    double transport_frght_intl_capacity() const;

    // Young and old population: everybody below the working age, and from
    // the retirement age on.
    double population_infant_age() const;
    double population_elderly_age() const;

    // Health and mortality.
    double health_spending() const;
    double gdp_per_capita_mortality() const;
    double adult_mortality() const;
    double infant_mortality() const;
    double life_expectancy() const;
    double life_expectancy_index() const;

    double birth_rate() const;

    // Income and development.
    double gdp_per_capita() const;
    double development_level() const;
    double burden() const;
    double income() const;
    double education_index() const;
    double gdppc_index() const;
    double hdi() const;

    // Status.
    double support_level() const;
    double is_banned() const;
    double is_abandoned() const;
    double not_banned_or_abandoned() const;
    double agent_count() const;
    double expenses_impact_effects() const;

    // People by single year of age, 0 to 100.
    std::array<double, 101> ages{};
    bool abandoned = false;
    bool banned = false;
    // Public support, 0 to 1.
    double support = 0.5;

    // The attributes, one member per row of the attribute table, in its order.
#define REGION_ATTR(name, min, max, nan_default, default_text) double name = 0.0;
#include "emissions/region_attrs.def"
#undef REGION_ATTR

    tag_map tags;

    new_resources resource_allocation;
    new_resources resource_exports;
    new_resources ideal_resource_demands;
    new_resources ideal_agriculture_resource_demands;
    new_resources ideal_commerce_resource_demands;
    new_resources ideal_industry_resource_demands;
    new_resources ideal_residential_resource_demands;
    new_resources orig_resource_demands;
    new_resources orig_agriculture_resource_demands;
    new_resources orig_commerce_resource_demands;
    new_resources orig_industry_resource_demands;
    new_resources orig_residential_resource_demands;
    new_resources agriculture_resource_allocation;
    new_resources industry_resource_allocation;
    new_resources commerce_resource_allocation;
    new_resources residential_resource_allocation;
    new_resources energy_resources_consumed;
    new_resources transport_frght_local_transmuted_from;
    new_resources transport_frght_intl_transmuted_from;
    new_resources transport_pers_local_transmuted_from;
    new_resources transport_pers_intl_transmuted_from;

    // Emissions the scenario assigns to the region directly, for this turn.
    double emissions_dump_co2 = 0.0;
    std::vector<unsigned> compatible_policies;
    std::array<slot, 6> slots;
    // Per slot, the entries of what happened in it, each a list of words.
    std::array<std::vector<std::vector<std::string>>, 6> slot_history;
    std::vector<card_scan_result_record> card_scan;

    // The state at the start of the turn, for the turn's deltas.
    double last_turn_emissions = 0.0;
    double last_uranium_endowment_production_ceil = 0.0;
    double last_water_endowment_production_ceil = 0.0;
    double last_coal_endowment_production_ceil = 0.0;
    double last_gas_endowment_production_ceil = 0.0;
    double last_fueloil_endowment_production_ceil = 0.0;
};

} // namespace emissions

#endif
