#ifndef VRDN_TESTS_EMISSIONS_WORLD_FIXTURE_H
#define VRDN_TESTS_EMISSIONS_WORLD_FIXTURE_H

// A planet of regions with plausible economies, endowments and demands, for
// the tests and the benchmark of whole simulated years. Regions differ in
// size, wealth and endowment, so that some are short of fuel and take it
// from others.

#include "emissions/records/attr_tables.h"
#include "emissions/records/globe.h"
#include "emissions/records/region.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace world_fixture {

// Region `index` of a planet: every attribute at its default (within its
// limits), then an economy scaled by the index.
inline emissions::region plausible_region(std::size_t index)
{
    emissions::region r;
    for (const auto& row : emissions::region_attrs)
        r.*row.member = std::clamp(row.nan_default, row.min, row.max);
    // Sizes 0.5 to 2 and wealth 0.2 to 3 times a middle region, in an order
    // that is not the name order.
    const double size = 0.5 + 0.25 * static_cast<double>((index * 5) % 7);
    const double wealth = 0.2 + 0.4 * static_cast<double>((index * 3) % 8);
    for (std::size_t age = 0; age < r.ages.size(); ++age)
        r.ages[age] = std::floor(size * 1e6 * (age < 60 ? 1.0 : static_cast<double>(100 - age) / 40.0));
    r.working_age = 15;
    r.retirement_age = 65;
    r.agriculture_size_ratio = 0.2;
    r.industry_size_ratio = 0.3;
    r.commerce_size_ratio = 0.4;
    r.agriculture_robots = size * 2e7;
    r.industry_robots = size * wealth * 3e7;
    r.commerce_robots = size * wealth * 4e7;
    r.agriculture_gdppw_base = 3000 * wealth;
    r.industry_gdppw_base = 12000 * wealth;
    r.commerce_gdppw_base = 10000 * wealth;
    r.bau_expected_gdppc = 1;
    r.literacy = 0.9;
    r.residential_enph = 2e-5;
    r.residential_transport_pers_local_ph = 1e-5;
    r.residential_transport_pers_intl_ph = 4e-6;
    r.forestry_annual_change_base = index % 2 ? -500.0 : 300.0;
    r.land_area = size * 1e6;
    // Each robot needs a little of every resource; transport less.
    for (double emissions::region::*per_robot :
         {&emissions::region::agriculture_transport_pers_local_per_robot,
          &emissions::region::agriculture_transport_frght_local_per_robot,
          &emissions::region::agriculture_transport_pers_intl_per_robot,
          &emissions::region::agriculture_transport_frght_intl_per_robot,
          &emissions::region::industry_transport_pers_local_per_robot,
          &emissions::region::industry_transport_frght_local_per_robot,
          &emissions::region::industry_transport_pers_intl_per_robot,
          &emissions::region::industry_transport_frght_intl_per_robot,
          &emissions::region::commerce_transport_pers_local_per_robot,
          &emissions::region::commerce_transport_frght_local_per_robot,
          &emissions::region::commerce_transport_pers_intl_per_robot,
          &emissions::region::commerce_transport_frght_intl_per_robot})
        r.*per_robot = 2e-7;
    // Endowments: every third region is rich in oil, every other one in coal.
    const double oil = index % 3 == 0 ? 4.0 : 0.5;
    const double coal = index % 2 == 0 ? 3.0 : 0.7;
    r.convoil_production_ceil = 1500 * oil;
    r.tarsands_production_ceil = 300 * oil;
    r.shaleoil_production_ceil = 300 * oil;
    r.hardcoal_production_ceil = 1200 * coal;
    r.softcoal_production_ceil = 600 * coal;
    r.convgas_production_ceil = 900 * size;
    r.convuranium_production_ceil = 300 * size;
    r.freshwater_production_ceil = 3000 * size;
    r.share_fueloil_from_convoil = 60;
    r.share_fueloil_from_tarsands = 10;
    r.share_fueloil_from_shaleoil = 10;
    r.share_coal_from_hardcoal = 70;
    r.share_coal_from_softcoal = 30;
    r.share_gas_from_convgas = 70;
    r.share_water_from_freshwater = 80;
    r.share_water_from_fossilwater = 20;
    for (double emissions::region::*share :
         {&emissions::region::share_fueloil_from_hardcoal, &emissions::region::share_fueloil_from_softcoal,
          &emissions::region::share_fueloil_from_convgas, &emissions::region::share_fueloil_from_tightgas,
          &emissions::region::share_fueloil_from_deepgas, &emissions::region::share_fueloil_from_clathrates,
          &emissions::region::share_fueloil_from_bio1, &emissions::region::share_fueloil_from_bio2,
          &emissions::region::share_fueloil_from_bio3})
        r.*share = 1;
    r.solar_capacity_theoretical = 400 * size;
    r.hydro_capacity_theoretical = 600 * size;
    r.wind_capacity_theoretical = 400 * size;
    // As the turn pass sets it at the turn's start.
    r.biofuel_capacity = r.agriculture_gdp() * 1e-8;
    return r;
}

// A region as `plausible_region` makes it, but demanding nothing at all: no
// robot or household needs anything, no transport burns anything and no power
// station needs fuel.
inline emissions::region quiet_region()
{
    emissions::region r = plausible_region(0);
    for (const auto& row : emissions::region_attrs) {
        const std::string name = row.name;
        const auto ends_with = [&name](const std::string& tail) {
            return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
        };
        if (ends_with("_per_robot") || ends_with("_ph") || name == "residential_enph" ||
            (name.rfind("transport_", 0) == 0 && (ends_with("_mix_energy") || ends_with("_mix_fueloil"))))
            r.*row.member = 0;
    }
    r.energy_mix_uranium = r.energy_mix_coal = r.energy_mix_gas = r.energy_mix_fueloil = 0;
    return r;
}

// A planet of `count` regions named "region00", "region01" and so on.
inline emissions::globe plausible_globe(std::size_t count)
{
    emissions::globe g;
    g.forcing_modifier = 0.3;
    g.start_year = 2020;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string digits = std::to_string(i);
        g.regions.emplace("region" + std::string(2 - std::min<std::size_t>(2, digits.size()), '0') + digits,
                          plausible_region(i));
    }
    return g;
}

} // namespace world_fixture

#endif
