// Energy and transport in a region: the emissions of generating energy and of
// transport, and the generation and transport capacities.

#include "emissions/records/region.h"

namespace emissions {

// Only the fuels burnt for energy emit here.
double region::energy_emissions() const
{
    // Only the uranium, coal, gas and fueloil entries of the consumed vector are weighted, so any
    // other consumed resource adds nothing here. For example, 10 coal at 2 per unit adds 20.
    return energy_resources_consumed[resource::uranium] * energy_emissions_per_uranium +
           energy_resources_consumed[resource::coal] * energy_emissions_per_coal +
           energy_resources_consumed[resource::gas] * energy_emissions_per_gas +
           energy_resources_consumed[resource::fueloil] * energy_emissions_per_fueloil;
}

// Transport runs on fueloil and energy only; each kind of transport emits per
// unit of what it was made from.
new_resources region::transport_emissions_per_resource() const
{
    // Member pointers let a single loop read each transport kind's three fields from this region.
    struct transport_kind {
        new_resources region::*transmuted_from;
        double region::*emissions_per_fueloil;
        double region::*emissions_per_energy;
    };
// Token pasting builds one entry from a kind name. For example, pers_intl yields
// &region::transport_pers_intl_transmuted_from and the two matching emissions-per fields.
#define VRDN_TRANSPORT_KIND(t)                                                                  \
    transport_kind                                                                              \
    {                                                                                           \
        &region::transport_##t##_transmuted_from, &region::transport_##t##_emissions_per_fueloil, \
            &region::transport_##t##_emissions_per_energy                                       \
    }
    constexpr transport_kind kinds[] = {
        VRDN_TRANSPORT_KIND(pers_intl),
        VRDN_TRANSPORT_KIND(pers_local),
        VRDN_TRANSPORT_KIND(frght_intl),
        VRDN_TRANSPORT_KIND(frght_local),
    };
#undef VRDN_TRANSPORT_KIND
    new_resources total;
    for (const transport_kind& kind : kinds) {
        const new_resources& from = this->*kind.transmuted_from;
        // Each kind starts from a fresh vector, so only its fueloil and energy entries are set
        // before it is added.
        new_resources part;
        // For example, 20 fueloil transmuted at 0.3 per unit gives 6.
        part[resource::fueloil] = from[resource::fueloil] * (this->*kind.emissions_per_fueloil);
        part[resource::energy] = from[resource::energy] * (this->*kind.emissions_per_energy);
        // The kinds are summed entry by entry, so the total's fueloil and energy entries hold the
        // emissions of all four kinds.
        total += part;
    }
    return total;
}

double region::transport_emissions() const
{
    // This is the same total as the per-resource vector, collapsed to one number for
    // turn_emissions.
    return transport_emissions_per_resource().values().sum();
}

// Each usable capacity is the theoretical capacity times the fraction of it that is built or
// usable.
double region::solar_capacity() const { return solar_capacity_theoretical * solar_capacity_frac; }
double region::hydro_capacity() const { return hydro_capacity_theoretical * hydro_capacity_frac; }
double region::wind_capacity() const { return wind_capacity_theoretical * wind_capacity_frac; }
double region::tidal_capacity() const { return tidal_capacity_theoretical * tidal_capacity_frac; }
double region::fusion_capacity() const { return fusion_capacity_theoretical * fusion_capacity_frac; }
double region::biomass_capacity() const { return biomass_capacity_theoretical * biomass_capacity_frac; }
double region::geothermal_capacity() const { return geothermal_capacity_theoretical * geothermal_capacity_frac; }

// Each ratio divides by the capacity above without a guard, so a capacity of 0 gives an infinite
// or NaN double.
double region::solar_generated_over_capacity() const { return solar_generated / solar_capacity(); }
double region::hydro_generated_over_capacity() const { return hydro_generated / hydro_capacity(); }
double region::wind_generated_over_capacity() const { return wind_generated / wind_capacity(); }
double region::tidal_generated_over_capacity() const { return tidal_generated / tidal_capacity(); }
double region::fusion_generated_over_capacity() const { return fusion_generated / fusion_capacity(); }
double region::biomass_generated_over_capacity() const { return biomass_generated / biomass_capacity(); }
double region::geothermal_generated_over_capacity() const { return geothermal_generated / geothermal_capacity(); }

double region::energy_capacity_fossil() const
{
    // Uranium is grouped with the fossil fuels in this sum.
    return energy_mix_coal + energy_mix_fueloil + energy_mix_gas + energy_mix_uranium;
}

double region::energy_capacity_renewable() const
{
    return energy_mix_solar + energy_mix_hydro + energy_mix_wind + energy_mix_tidal + energy_mix_fusion +
           energy_mix_biomass + energy_mix_geothermal;
}

double region::energy_capacity() const
{
    // The total is built from the energy_mix fields, not from the *_capacity() values above.
    return energy_capacity_fossil() + energy_capacity_renewable();
}

double region::transport_pers_local_capacity() const
{
    // Each transport capacity is the sum of its energy share and its fueloil share of the mix.
    return transport_pers_local_mix_energy + transport_pers_local_mix_fueloil;
}

double region::transport_pers_intl_capacity() const
{
    return transport_pers_intl_mix_energy + transport_pers_intl_mix_fueloil;
}

double region::transport_frght_local_capacity() const
{
    return transport_frght_local_mix_energy + transport_frght_local_mix_fueloil;
}

double region::transport_frght_intl_capacity() const
{
    return transport_frght_intl_mix_energy + transport_frght_intl_mix_fueloil;
}

} // namespace emissions
