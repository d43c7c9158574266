// The emissions of a region: by sector, by fuel production, by forestry, and
// in total for the turn.

#include "emissions/records/region.h"
#include "emissions/records/region_sectors.h"

namespace emissions {

using detail::agriculture_sector;
using detail::commerce_sector;
using detail::industry_sector;
using detail::sector;

namespace {

// Emissions per worker and per robot that is not green.
double emissions_other(const region& r, const sector& s)
{
    // The sector's workers each emit empw, and only the share of robots that is not green emits
    // empr. For example, 100 workers at empw 2 and 10 robots with a green fraction of 0.3 at empr
    // 5 give 200 + 0.7 × 10 × 5 = 235.
    return detail::workforce(r, s) * (r.*s.empw) +
           (1 - (r.*s.robots_green_frac)) * (r.*s.robots) * (r.*s.empr);
}

// Per resource, the sector's allocation of it times the sector's emissions per unit.
new_resources emissions_per_resource(const region& r, const sector& s)
{
    // Both vectors are in resource order, so the product pairs each resource's allocation with
    // that same resource's emissions per unit. For example, an energy allocation of 10 at 0.5 per
    // unit gives 5 in the energy entry.
    return new_resources((r.*s.resource_allocation).values() *
                         detail::resource_vector(r, s.emissions_per_resource).values());
}

// A sector's emissions are its worker and robot part plus the sum of its per-resource vector. So
// agriculture_emissions() equals agriculture_emissions_other() plus the sum of
// agriculture_emissions_per_resource().
double sector_emissions(const region& r, const sector& s)
{
    return emissions_other(r, s) + emissions_per_resource(r, s).values().sum();
}

} // namespace

// The three sectors share one formula and differ only in the sector table passed in, so a new
// sector attribute must be added to struct sector and to each table.
double region::agriculture_emissions_other() const { return emissions_other(*this, agriculture_sector); }
double region::industry_emissions_other() const { return emissions_other(*this, industry_sector); }
double region::commerce_emissions_other() const { return emissions_other(*this, commerce_sector); }

new_resources region::agriculture_emissions_per_resource() const
{
    return emissions_per_resource(*this, agriculture_sector);
}

new_resources region::industry_emissions_per_resource() const
{
    return emissions_per_resource(*this, industry_sector);
}

new_resources region::commerce_emissions_per_resource() const
{
    return emissions_per_resource(*this, commerce_sector);
}

// These three totals are added into turn_emissions.
double region::agriculture_emissions() const { return sector_emissions(*this, agriculture_sector); }
double region::industry_emissions() const { return sector_emissions(*this, industry_sector); }
double region::commerce_emissions() const { return sector_emissions(*this, commerce_sector); }

// Each source's emissions come from what it produced this turn times its emissions per unit of
// production, independent of how the fuel is later consumed.
double region::convuranium_emissions() const { return convuranium_production * convuranium_empu; }
double region::freshwater_emissions() const { return freshwater_production * freshwater_empu; }
double region::fossilwater_emissions() const { return fossilwater_production * fossilwater_empu; }
double region::hardcoal_emissions() const { return hardcoal_production * hardcoal_empu; }
double region::softcoal_emissions() const { return softcoal_production * softcoal_empu; }
double region::convgas_emissions() const { return convgas_production * convgas_empu; }
double region::deepgas_emissions() const { return deepgas_production * deepgas_empu; }
double region::tightgas_emissions() const { return tightgas_production * tightgas_empu; }
double region::clathrates_emissions() const { return clathrates_production * clathrates_empu; }
double region::tarsands_emissions() const { return tarsands_production * tarsands_empu; }
double region::convoil_emissions() const { return convoil_production * convoil_empu; }
double region::shaleoil_emissions() const { return shaleoil_production * shaleoil_empu; }
double region::bio1_emissions() const { return bio1_production * bio1_empu; }
double region::bio2_emissions() const { return bio2_production * bio2_empu; }
double region::bio3_emissions() const { return bio3_production * bio3_empu; }

// The base is scaled by the product term and then shifted by the sum term. The three forestry
// emission methods below all read this value again on each call.
double region::forestry_annual_change() const
{
    return forestry_annual_change_base * forestry_annual_change_temp_product +
           forestry_annual_change_temp_sum;
}

// A growing forest absorbs; a shrinking one emits, tropical forest less per
// unit than the rest.
double region::forestry_reforest_emissions() const
{
    const double change = forestry_annual_change();
    // Only a positive change absorbs, at 0.02 per unit, so the result is negative or zero. For
    // example, a change of 50 gives -1.
    return change > 0 ? -0.02 * change : 0;
}

double region::forestry_deforest_t_emissions() const
{
    const double change = forestry_annual_change();
    // A change of -100 with a tropical fraction of 0.4 gives -0.07 × 0.4 × -100 = 2.8.
    return change > 0 ? 0 : -0.07 * forestry_tropical_frac * change;
}

double region::forestry_deforest_nt_emissions() const
{
    const double change = forestry_annual_change();
    // The same change of -100 gives -0.1 × 0.6 × -100 = 6. A change of exactly 0 gives 0 from all
    // three methods.
    return change > 0 ? 0 : -0.1 * (1 - forestry_tropical_frac) * change;
}

double region::forestry_emissions() const
{
    // For any change, either the reforest part or the two deforest parts are zero. With -100 and a
    // fraction of 0.4, the total is 0 + 2.8 + 6 = 8.8.
    return forestry_reforest_emissions() + forestry_deforest_t_emissions() +
           forestry_deforest_nt_emissions();
}

double region::forestry_remaining_frac() const
{
    // The result is not guarded, so an original area of 0 gives an infinite or NaN double.
    return forestry_start_area / forestry_original_area;
}

double region::turn_emissions() const
{
    // The fuel production emissions, in the order they are added.
    constexpr double (region::*fuel_production[])() const = {
        &region::convuranium_emissions, &region::freshwater_emissions,
        &region::fossilwater_emissions, &region::hardcoal_emissions,
        &region::convgas_emissions,     &region::tarsands_emissions,
        &region::convoil_emissions,     &region::shaleoil_emissions,
        &region::deepgas_emissions,     &region::tightgas_emissions,
        &region::clathrates_emissions,  &region::softcoal_emissions,
        &region::bio1_emissions,        &region::bio2_emissions,
        &region::bio3_emissions,
    };
    // The loop calls each fuel method through its member pointer, in array order.
    double production = 0.0;
    for (const auto quantity : fuel_production)
        production += (this->*quantity)();
    // Energy and transport count the fuels consumed, while the loop above counts the fuels
    // produced. Forestry and the dumped CO2 are added to this total afterwards.
    const double total = production + energy_emissions() + transport_emissions() +
                         agriculture_emissions() + industry_emissions() + commerce_emissions();
    return forestry_emissions() + total + emissions_dump_co2;
}

double region::turn_emissions_delta() const
{
    // The stored last_turn_emissions is compared with a fresh recomputation, so a positive value
    // means this turn emits more than the last.
    return turn_emissions() - last_turn_emissions;
}

} // namespace emissions
