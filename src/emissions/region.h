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
