/*
 * Checks that a region's derived quantities follow the values stored in it: per-sector and
 * residential resource demands, their sum over consumers, toxicity totals and densities, fuel
 * endowments and stress, and generation and transport capacities. Each test starts from
 * working_region(1000), writes its inputs either to members directly or through attr by attribute
 * row name, and compares each accessor with a value worked out from those inputs. Tables of
 * data-member and member-function pointers let one loop drive every sector, fuel, source or
 * generation kind. SCOPED_TRACE or a streamed name marks which entry failed.
 */
#include "emissions/records/new_resources.h"
#include "emissions/records/region.h"

#include "emissions/region_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

using emissions::new_resources;
using emissions::region;
using fixture::attr;
using fixture::working_region;
namespace resource = emissions::resource;

// Each sector's demand per robot and resource production read the attribute
// named for each resource; sector s has 1000 × 10^s robots, each using
// 0.001 × (s + 1) × (i + 1) of resource i.
TEST(RegionResources, VectorsFollowTheResourceAttributes)
{
    // One row per sector: the name that prefixes its attribute rows, a pointer to its robot count
    // member, and pointers to its per-robot and total demand accessors, so the loops below treat
    // the three sectors alike.
    const struct {
        const char* sector;
        double region::*robots;
        new_resources (region::*per_robot)() const;
        new_resources (region::*demands)() const;
    } sectors[] = {
        {"agriculture", &region::agriculture_robots, &region::agriculture_resource_demands_per_robot,
         &region::agriculture_resource_demands},
        {"industry", &region::industry_robots, &region::industry_resource_demands_per_robot,
         &region::industry_resource_demands},
        {"commerce", &region::commerce_robots, &region::commerce_resource_demands_per_robot,
         &region::commerce_resource_demands},
    };
    region r = working_region(1000);
    for (std::size_t s = 0; s < 3; ++s) {
        // Robots come to 1000, 10000 and 100000 for agriculture, industry and commerce; `.*`
        // writes through the data-member pointer of the row.
        r.*sectors[s].robots = 1000 * std::pow(10.0, s);
        // Row names take the form sector_resource_per_robot; for industry (s = 1) and resource 2
        // the value is 0.001 × 2 × 3 = 0.006.
        for (std::size_t i = 0; i < new_resources::count; ++i)
            attr(r, std::string(sectors[s].sector) + "_" + emissions::resource::names[i] + "_per_robot") =
                0.001 * static_cast<double>((s + 1) * (i + 1));
    }
    // Production reads the attribute named by the bare resource name, set to 100 + i so that every
    // slot holds a distinct value.
    for (std::size_t i = 0; i < new_resources::count; ++i)
        attr(r, emissions::resource::names[i]) = 100 + static_cast<double>(i);

    for (std::size_t s = 0; s < 3; ++s) {
        const new_resources per_robot = (r.*sectors[s].per_robot)();
        const new_resources demands = (r.*sectors[s].demands)();
        for (std::size_t i = 0; i < new_resources::count; ++i) {
            SCOPED_TRACE(std::string(sectors[s].sector) + " " + emissions::resource::names[i]);
            // The per-robot vector returns the stored attribute, so an exact match is expected;
            // the total is robots × per robot, e.g. industry resource 2 gives 10000 × 0.006 = 60 =
            // 2 × 3 × 10, compared within a few ulps because 0.006 is not exact in binary.
            EXPECT_EQ(per_robot[i], 0.001 * static_cast<double>((s + 1) * (i + 1)));
            // Only the robots demand: the workers add nothing.
            EXPECT_DOUBLE_EQ(demands[i], static_cast<double>((s + 1) * (i + 1)) * std::pow(10.0, s));
        }
    }
    const new_resources production = r.resource_production();
    for (std::size_t i = 0; i < new_resources::count; ++i)
        EXPECT_EQ(production[i], 100 + static_cast<double>(i)) << emissions::resource::names[i];
    // The transport_frght_intl slot of production equals the region member of that name.
    EXPECT_EQ(production[resource::transport_frght_intl], r.transport_frght_intl);
}

// Residential demands are houses times each per-house attribute; every resource without a
// per-house attribute set here stays 0.
TEST(RegionResources, ResidentialDemands)
{
    region r = working_region(1000);
    r.residential_pph = 3.5;
    r.residential_enph = 2;
    r.residential_transport_pers_local_ph = 3;
    r.residential_transport_pers_intl_ph = 4;
    // 1000 people at 3.5 a house give 285.7, and the fraction is dropped: 285 houses.
    EXPECT_EQ(r.residential_houses(), 285);
    const new_resources demands = r.residential_resource_demands();
    for (std::size_t i = 0; i < new_resources::count; ++i) {
        // Per house: energy 2 × 285 = 570, local personal transport 3 × 285 = 855, international
        // personal transport 4 × 285 = 1140.
        const double expected = i == resource::energy                 ? 570
                                : i == resource::transport_pers_local ? 855
                                : i == resource::transport_pers_intl  ? 1140
                                                                      : 0;
        EXPECT_EQ(demands[i], expected) << emissions::resource::names[i];
    }
    // Fewer than one person per house counts as one.
    r.residential_pph = 0.5;
    EXPECT_EQ(r.residential_houses(), 1000);
    // Zero people per house takes the same floor of one, so the count stays finite at 1000 rather
    // than dividing by zero.
    r.residential_pph = 0;
    EXPECT_EQ(r.residential_houses(), 1000);
}

TEST(RegionResources, ConsumerDemandsAddTheFourConsumers)
{
    region r = working_region(1000);
    r.residential_pph = 10;
    r.residential_enph = 1;
    r.agriculture_robots = 1;
    r.industry_robots = 1;
    r.commerce_robots = 1;
    r.agriculture_energy_per_robot = 1000;
    r.industry_energy_per_robot = 20000;
    r.commerce_energy_per_robot = 300000;
    r.commerce_coal_per_robot = 5;
    // The residential part is 1000 / 10 = 100 houses × 1 energy = 100; one robot in each sector
    // adds 1000 + 20000 + 300000, giving 321100 energy, coal comes only from commerce, and nobody
    // demands gas.
    const new_resources demands = r.consumer_resource_demands();
    EXPECT_EQ(demands[resource::energy], 321100);
    EXPECT_EQ(demands[resource::coal], 5);
    EXPECT_EQ(demands[resource::gas], 0);
}

TEST(RegionToxicity, TotalsAndDensities)
{
    region r = working_region(1000);
    r.land_area = 10;
    r.agriculture_toxicity_total = 10;
    r.industry_toxicity_total = 20;
    r.commerce_toxicity_total = 30;
    r.other_toxicity_total = 40;
    r.agriculture_toxicity_per_turn = 5;
    r.industry_toxicity_per_turn = 15;
    r.commerce_toxicity_per_turn = 25;
    r.other_toxicity_per_turn = 35;
    // Densities divide by land_area: agriculture 10 / 10 = 1, and per turn 5 / 10 = 0.5; the
    // region totals add the four sources, 100 and 80, with densities 10 and 8.
    EXPECT_EQ(r.agriculture_toxicity_density(), 1);
    EXPECT_EQ(r.industry_toxicity_density(), 2);
    EXPECT_EQ(r.commerce_toxicity_density(), 3);
    EXPECT_EQ(r.other_toxicity_density(), 4);
    EXPECT_EQ(r.agriculture_toxicity_density_per_turn(), 0.5);
    EXPECT_EQ(r.industry_toxicity_density_per_turn(), 1.5);
    EXPECT_EQ(r.commerce_toxicity_density_per_turn(), 2.5);
    EXPECT_EQ(r.other_toxicity_density_per_turn(), 3.5);
    EXPECT_EQ(r.toxicity_total(), 100);
    EXPECT_EQ(r.toxicity_density(), 10);
    EXPECT_EQ(r.toxicity_total_per_turn(), 80);
    EXPECT_EQ(r.toxicity_density_per_turn(), 8);

    // No land: the IEEE results.
    r.land_area = 0;
    // A total of 100 over 0 gives infinity; once other's total is also 0, its 0 over 0 gives NaN.
    EXPECT_EQ(r.toxicity_density(), std::numeric_limits<double>::infinity());
    r.other_toxicity_total = 0;
    EXPECT_TRUE(std::isnan(r.other_toxicity_density()));
}

// Each source j of a fuel (in the fuel's order) holds 2 × 10^j discovered, half
// of it recoverable, 3 × 10^j produced, 5 × 10^j in production under a ceiling
// of 7 × 10^j.
TEST(RegionFuels, EndowmentsGatherTheFuelsSources)
{
    // Per fuel: its name, its sources in the order that scales them by powers of ten, the expected
    // recoverable amount, and eight accessors checked in this order: recoverable, produced,
    // production, ceiling, remaining, production potential, ceiling delta and stress.
    const struct {
        const char* fuel;
        std::vector<const char*> sources;
        double recoverable;
        double (region::*quantities[8])() const;
    } fuels[] = {
        {"uranium",
         {"convuranium"},
         1,
         {&region::uranium_endowment_recoverable, &region::uranium_endowment_produced,
          &region::uranium_endowment_production, &region::uranium_endowment_production_ceil,
          &region::uranium_endowment_remaining, &region::uranium_endowment_production_potential,
          &region::uranium_endowment_production_ceil_delta, &region::uranium_stress}},
        {"water",
         {"freshwater", "fossilwater"},
         11,
         {&region::water_endowment_recoverable, &region::water_endowment_produced,
          &region::water_endowment_production, &region::water_endowment_production_ceil,
          &region::water_endowment_remaining, &region::water_endowment_production_potential,
          &region::water_endowment_production_ceil_delta, &region::water_stress}},
        {"coal",
         {"hardcoal", "softcoal"},
         11,
         {&region::coal_endowment_recoverable, &region::coal_endowment_produced,
          &region::coal_endowment_production, &region::coal_endowment_production_ceil,
          &region::coal_endowment_remaining, &region::coal_endowment_production_potential,
          &region::coal_endowment_production_ceil_delta, &region::coal_stress}},
        // Tight gas is produced but not counted as recoverable.
        {"gas",
         {"convgas", "deepgas", "tightgas", "clathrates"},
         1011,
         {&region::gas_endowment_recoverable, &region::gas_endowment_produced,
          &region::gas_endowment_production, &region::gas_endowment_production_ceil,
          &region::gas_endowment_remaining, &region::gas_endowment_production_potential,
          &region::gas_endowment_production_ceil_delta, &region::gas_stress}},
        {"fueloil",
         {"tarsands", "convoil", "shaleoil"},
         111,
         {&region::fueloil_endowment_recoverable, &region::fueloil_endowment_produced,
          &region::fueloil_endowment_production, &region::fueloil_endowment_production_ceil,
          &region::fueloil_endowment_remaining, &region::fueloil_endowment_production_potential,
          &region::fueloil_endowment_production_ceil_delta, &region::fueloil_stress}},
    };
    for (const auto& fuel : fuels) {
        SCOPED_TRACE(fuel.fuel);
        // A fresh region per fuel, so no source keeps values written in an earlier iteration.
        region r = working_region(1000);
        double unit = 0; // 1, 11, 111 or 1111 by the number of sources
        for (std::size_t j = 0; j < fuel.sources.size(); ++j) {
            const std::string source = fuel.sources[j];
            const double scale = std::pow(10.0, j);
            unit += scale;
            attr(r, source + "_discovered") = 2 * scale;
            // Each source's recoverable part is 2 × 10^j × 0.5 = 10^j, so the recoverable column
            // adds 1, 10, 100, 1000 for each source that counts, giving 1, 11, 111 or 1011.
            attr(r, source + "_recoverable_frac") = 0.5;
            attr(r, source + "_produced") = 3 * scale;
            attr(r, source + "_production") = 5 * scale;
            attr(r, source + "_production_ceil") = 7 * scale;
        }
        // For coal (unit 11): recoverable 11, produced 33, production 55, ceiling 77, remaining 11
        // − 33 = −22, potential 77 − 55 = 22, ceiling delta 77 and stress 55 / 77 = 5 / 7;
        // remaining is expected to go below zero.
        const double expected[8] = {
            fuel.recoverable, 3 * unit, 5 * unit, 7 * unit, fuel.recoverable - 3 * unit, 2 * unit, 7 * unit, 5.0 / 7,
        };
        for (std::size_t q = 0; q < 8; ++q)
            EXPECT_DOUBLE_EQ((r.*fuel.quantities[q])(), expected[q]) << "quantity " << q;
    }
}

TEST(RegionFuels, RecoverableBySource)
{
    const struct {
        const char* source;
        double (region::*recoverable)() const;
    } sources[] = {
        {"convuranium", &region::convuranium_recoverable}, {"freshwater", &region::freshwater_recoverable},
        {"fossilwater", &region::fossilwater_recoverable}, {"hardcoal", &region::hardcoal_recoverable},
        {"softcoal", &region::softcoal_recoverable},       {"convgas", &region::convgas_recoverable},
        {"deepgas", &region::deepgas_recoverable},         {"tightgas", &region::tightgas_recoverable},
        {"clathrates", &region::clathrates_recoverable},   {"tarsands", &region::tarsands_recoverable},
        {"convoil", &region::convoil_recoverable},         {"shaleoil", &region::shaleoil_recoverable},
    };
    for (const auto& source : sources) {
        region r = working_region(1000);
        attr(r, std::string(source.source) + "_discovered") = 1000;
        attr(r, std::string(source.source) + "_recoverable_frac") = 0.25;
        // Each source's recoverable amount is discovered × recoverable fraction: 1000 × 0.25 =
        // 250.
        EXPECT_EQ((r.*source.recoverable)(), 250) << source.source;
    }
}

TEST(RegionFuels, StressIsAtMostOne)
{
    // Stress is production over ceiling, capped at 1: 5 / 10 = 0.5, 12 / 10 is held to 1, a zero
    // ceiling gives 1 whatever the production, and zero production under a positive ceiling gives
    // 0.
    const struct {
        double production;
        double ceiling;
        double stress;
    } cases[] = {{5, 10, 0.5}, {12, 10, 1}, {10, 10, 1}, {0, 0, 1}, {5, 0, 1}, {0, 10, 0}};
    for (const auto& c : cases) {
        region r = working_region(1000);
        // Only hardcoal is set, so the coal stress here comes from that source alone.
        r.hardcoal_production = c.production;
        r.hardcoal_production_ceil = c.ceiling;
        EXPECT_EQ(r.coal_stress(), c.stress) << c.production << " under " << c.ceiling;
    }
}

TEST(RegionCapacities, GenerationAndTransport)
{
    const struct {
        const char* kind;
        double (region::*capacity)() const;
        double (region::*generated_over_capacity)() const;
    } kinds[] = {
        {"solar", &region::solar_capacity, &region::solar_generated_over_capacity},
        {"hydro", &region::hydro_capacity, &region::hydro_generated_over_capacity},
        {"wind", &region::wind_capacity, &region::wind_generated_over_capacity},
        {"tidal", &region::tidal_capacity, &region::tidal_generated_over_capacity},
        {"fusion", &region::fusion_capacity, &region::fusion_generated_over_capacity},
        {"biomass", &region::biomass_capacity, &region::biomass_generated_over_capacity},
        {"geothermal", &region::geothermal_capacity, &region::geothermal_generated_over_capacity},
    };
    // Kind j: a theoretical capacity of 100 (j + 1), of which 2^-(j + 1) is
    // usable, generating j + 1 times that; every value is the kind's own.
    region r = working_region(1000);
    for (std::size_t j = 0; j < std::size(kinds); ++j) {
        const std::string k = kinds[j].kind;
        const double n = static_cast<double>(j + 1);
        // For solar (j = 0, n = 1): theoretical 100, usable half, capacity 50, generated 50; for
        // wind (n = 3): 300 × 0.125 = 37.5 capacity and 112.5 generated.
        const double capacity = 100 * n * std::pow(0.5, n);
        attr(r, k + "_capacity_theoretical") = 100 * n;
        attr(r, k + "_capacity_frac") = std::pow(0.5, n);
        attr(r, k + "_generated") = capacity * n;
        // The mix entries are 1, 2, 4, … 64 across the seven kinds, so their sum, 127, is the
        // expected renewable capacity.
        attr(r, "energy_mix_" + k) = std::pow(2.0, j);
    }
    for (std::size_t j = 0; j < std::size(kinds); ++j) {
        const double n = static_cast<double>(j + 1);
        EXPECT_EQ((r.*kinds[j].capacity)(), 100 * n * std::pow(0.5, n)) << kinds[j].kind;
        // Generated over capacity is generated / (theoretical × fraction), which comes back as n.
        EXPECT_EQ((r.*kinds[j].generated_over_capacity)(), n) << kinds[j].kind;
    }
    EXPECT_EQ(r.energy_capacity_renewable(), 127);
    r.energy_mix_coal = 1000;
    r.energy_mix_gas = 2000;
    r.energy_mix_fueloil = 4000;
    r.energy_mix_uranium = 8000;
    // Fossil capacity adds the coal, gas, fueloil and uranium mix entries: 1000 + 2000 + 4000 +
    // 8000 = 15000; total capacity adds the renewable 127.
    EXPECT_EQ(r.energy_capacity_fossil(), 15000);
    EXPECT_EQ(r.energy_capacity(), 15127);

    r.solar_capacity_frac = 0;
    // A zero usable fraction makes solar capacity 0, and its generated 50 over 0 gives infinity.
    EXPECT_EQ(r.solar_generated_over_capacity(), std::numeric_limits<double>::infinity());

    const struct {
        const char* kind;
        double (region::*capacity)() const;
    } transports[] = {
        {"pers_local", &region::transport_pers_local_capacity},
        {"pers_intl", &region::transport_pers_intl_capacity},
        {"frght_local", &region::transport_frght_local_capacity},
        {"frght_intl", &region::transport_frght_intl_capacity},
    };
    for (const auto& transport : transports) {
        // A fresh region per transport kind, so only that kind's mix entries are set.
        region t = working_region(1000);
        attr(t, std::string("transport_") + transport.kind + "_mix_energy") = 0.25;
        attr(t, std::string("transport_") + transport.kind + "_mix_fueloil") = 0.5;
        // Transport capacity is the sum of the energy and fueloil mix fractions: 0.25 + 0.5.
        EXPECT_EQ((t.*transport.capacity)(), 0.75) << transport.kind;
    }
}

} // namespace
