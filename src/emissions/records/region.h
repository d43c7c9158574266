#ifndef VRDN_EMISSIONS_RECORDS_REGION_H
#define VRDN_EMISSIONS_RECORDS_REGION_H

#include "emissions/records/card_scan.h"
#include "emissions/records/item.h"
#include "emissions/records/new_resources.h"
#include "emissions/records/slot.h"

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

    // The quantities that scripts read, one member per row of the region
    // quantity table, in its order.
#define REGION_QUANTITY(name) double name() const;
#include "emissions/records/region_quantities.def"
#undef REGION_QUANTITY

    // The model's own quantities.
    // Sector and transport emissions, by resource.
    new_resources agriculture_emissions_per_resource() const;
    new_resources industry_emissions_per_resource() const;
    new_resources commerce_emissions_per_resource() const;
    new_resources transport_emissions_per_resource() const;

    // Resource demands and production.
    new_resources agriculture_resource_demands_per_robot() const;
    new_resources industry_resource_demands_per_robot() const;
    new_resources commerce_resource_demands_per_robot() const;
    new_resources agriculture_resource_demands() const;
    new_resources industry_resource_demands() const;
    new_resources commerce_resource_demands() const;
    new_resources residential_resource_demands() const;
    new_resources consumer_resource_demands() const;
    new_resources resource_production() const;

    // Fuel endowments: the sources of each fuel taken together.
    double uranium_endowment_recoverable() const;
    double uranium_endowment_produced() const;
    double water_endowment_recoverable() const;
    double water_endowment_produced() const;
    double coal_endowment_recoverable() const;
    double coal_endowment_produced() const;
    double gas_endowment_recoverable() const;
    double gas_endowment_produced() const;
    double fueloil_endowment_recoverable() const;
    double fueloil_endowment_produced() const;

    // The indices that make up the human development index.
    double life_expectancy_index() const;
    double education_index() const;
    double gdppc_index() const;

    double expenses_impact_effects() const;

    // People by single year of age, 0 to 100.
    std::array<double, 101> ages{};
    bool abandoned = false;
    bool banned = false;
    // Public support, 0 to 1.
    double support = 0.5;

    // The attributes, one member per row of the attribute table, in its order.
#define REGION_ATTR(name, min, max, nan_default, default_text) double name = 0.0;
#include "emissions/records/region_attrs.def"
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
