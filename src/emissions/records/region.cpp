#include "emissions/records/region.h"

namespace emissions {

// Out of line: the record has some five hundred members to set.
region::region() = default;

void region::reset_per_turn_trackers()
{
    last_turn_emissions = turn_emissions();
    last_uranium_endowment_production_ceil = uranium_endowment_production_ceil();
    last_water_endowment_production_ceil = water_endowment_production_ceil();
    last_coal_endowment_production_ceil = coal_endowment_production_ceil();
    last_gas_endowment_production_ceil = gas_endowment_production_ceil();
    last_fueloil_endowment_production_ceil = fueloil_endowment_production_ceil();
}

} // namespace emissions
