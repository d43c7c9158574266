// A region's demand for the ten resources, fuel for transport and power
// included.

#include "emissions/turn/business_as_usual.h"

namespace emissions {

// Every transport demand and the energy demand count 10 more before the fuel
// they burn is computed, so that a region without consumers still needs fuel.
new_resources region_resource_demands(const region& r)
{
    new_resources d = r.consumer_resource_demands();
    const double pers_local = d[resource::transport_pers_local] + 10;
    const double pers_intl = d[resource::transport_pers_intl] + 10;
    const double frght_local = d[resource::transport_frght_local] + 10;
    const double frght_intl = d[resource::transport_frght_intl] + 10;
    d[resource::energy] += pers_local * r.transport_pers_local_mix_energy +
                           pers_intl * r.transport_pers_intl_mix_energy +
                           frght_local * r.transport_frght_local_mix_energy +
                           frght_intl * r.transport_frght_intl_mix_energy;
    d[resource::fueloil] += pers_local * r.transport_pers_local_mix_fueloil +
                            pers_intl * r.transport_pers_intl_mix_fueloil +
                            frght_local * r.transport_frght_local_mix_fueloil +
                            frght_intl * r.transport_frght_intl_mix_fueloil;
    const double energy = d[resource::energy] + 10;
    const double uranium = energy * r.energy_mix_uranium / r.energy_uranium_efficiency;
    const double coal = energy * r.energy_mix_coal / r.energy_coal_efficiency;
    const double gas = energy * r.energy_mix_gas / r.energy_gas_efficiency;
    const double fueloil = energy * r.energy_mix_fueloil / r.energy_fueloil_efficiency;
    d[resource::uranium] += uranium;
    d[resource::coal] += coal;
    d[resource::gas] += gas;
    d[resource::fueloil] += fueloil;
    return d;
}

} // namespace emissions
