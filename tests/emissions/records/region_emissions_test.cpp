/*
 * Checks how a region's emissions are assembled. The parts are sector emissions from workers,
 * robots and resource allocations, energy from four fuels, transport from what each transport kind
 * was transmuted from, forestry, and fifteen kinds of fuel production, all summed in
 * turn_emissions. Each test starts from fixture::working_region(1000), which the turn test first
 * shows to emit nothing, and sets only the part under test, so any stray contribution would show
 * in the totals. ones_to_ten puts i + 1 at index i, so a product with a per-unit value names its
 * resource. The last test shows reset_per_turn_trackers recording the current totals that the
 * delta accessors then subtract.
 */
#include "emissions/records/new_resources.h"
#include "emissions/records/region.h"

#include "emissions/region_fixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <valarray>

namespace {

using emissions::new_resources;
using emissions::region;
using fixture::attr;
using fixture::working_region;
namespace resource = emissions::resource;

new_resources ones_to_ten()
{
    return new_resources(std::valarray<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
}

TEST(RegionEmissions, SectorEmissionsOther)
{
    region r = working_region(1000);
    r.commerce_empw = 2;
    r.commerce_robots = 100;
    r.commerce_robots_green_frac = 0.25;
    r.commerce_empr = 4;
    // 250 workers × 2 + 75 robots that are not green × 4.
    EXPECT_EQ(r.commerce_emissions_other(), 800);
    // No allocation is set, so the sector's total is its other part alone. Agriculture emits 0 on
    // the fixture.
    EXPECT_EQ(r.commerce_emissions(), 800);
    EXPECT_EQ(r.agriculture_emissions_other(), 0);
}

// Every sector's allocation of each resource times that sector's own
// emissions per unit of it.
TEST(RegionEmissions, SectorEmissionsPerResource)
{
    const struct {
        const char* sector;
        new_resources region::*allocation;
        new_resources (region::*per_resource)() const;
        double (region::*total)() const;
    } sectors[] = {
        {"agriculture", &region::agriculture_resource_allocation, &region::agriculture_emissions_per_resource,
         &region::agriculture_emissions},
        {"industry", &region::industry_resource_allocation, &region::industry_emissions_per_resource,
         &region::industry_emissions},
        {"commerce", &region::commerce_resource_allocation, &region::commerce_emissions_per_resource,
         &region::commerce_emissions},
    };
    for (const auto& s : sectors) {
        region r = working_region(1000);
        r.*s.allocation = ones_to_ten();
        // Per-unit emissions are set by name, 0.5 × (i + 1) for resource i.
        for (std::size_t i = 0; i < new_resources::count; ++i)
            attr(r, std::string(s.sector) + "_emissions_per_" + emissions::resource::names[i]) = 0.5 * (i + 1);
        const new_resources per_resource = (r.*s.per_resource)();
        for (std::size_t i = 0; i < new_resources::count; ++i)
            EXPECT_EQ(per_resource[i], 0.5 * (i + 1) * (i + 1)) << s.sector << " " << emissions::resource::names[i];
        // 0.5 × (1 + 4 + … + 100) = 0.5 × 385 = 192.5, and the other two sectors add nothing.
        EXPECT_EQ((r.*s.total)(), 192.5) << s.sector;
        EXPECT_EQ(r.agriculture_emissions() + r.industry_emissions() + r.commerce_emissions(), 192.5);
    }
}

TEST(RegionEmissions, EnergyEmissionsCountTheFourFuels)
{
    region r = working_region(1000);
    r.energy_resources_consumed = ones_to_ten();
    r.energy_emissions_per_uranium = 1;
    r.energy_emissions_per_coal = 10;
    r.energy_emissions_per_gas = 100;
    r.energy_emissions_per_fueloil = 1000;
    // The four fuels stand at indexes 0, 2, 3 and 4 of ones_to_ten, so they hold 1, 3, 4 and 5:
    // 5431 in all.
    EXPECT_EQ(r.energy_emissions(), 1 * 1 + 3 * 10 + 4 * 100 + 5 * 1000);
}

TEST(RegionEmissions, TransportEmitsForFueloilAndEnergyOnly)
{
    region r = working_region(1000);
    const char* const kinds[] = {"pers_local", "pers_intl", "frght_local", "frght_intl"};
    new_resources region::*const from[] = {
        &region::transport_pers_local_transmuted_from, &region::transport_pers_intl_transmuted_from,
        &region::transport_frght_local_transmuted_from, &region::transport_frght_intl_transmuted_from};
    for (std::size_t k = 0; k < 4; ++k) {
        // Kind k is scaled by k + 1. kinds[k] must name the same kind as from[k], so that the
        // fields set by name match the vector they apply to.
        r.*from[k] = ones_to_ten() * static_cast<double>(k + 1);
        attr(r, std::string("transport_") + kinds[k] + "_emissions_per_fueloil") = 1;
        attr(r, std::string("transport_") + kinds[k] + "_emissions_per_energy") = 100;
    }
    // Fueloil (5) and energy (6) of the kinds' sources, 1 + 2 + 3 + 4 times each.
    const new_resources per_resource = r.transport_emissions_per_resource();
    for (std::size_t i = 0; i < new_resources::count; ++i) {
        // Fueloil gives 5 × (1 + 2 + 3 + 4) × 1 = 50 and energy gives 6 × 10 × 100 = 6000. Every
        // other resource gives 0, although its input is not 0.
        const double expected = i == resource::fueloil ? 50 : i == resource::energy ? 6000 : 0;
        EXPECT_EQ(per_resource[i], expected) << emissions::resource::names[i];
    }
    EXPECT_EQ(r.transport_emissions(), 6050);
}

TEST(RegionEmissions, Forestry)
{
    region r = working_region(1000);
    r.forestry_tropical_frac = 0.5;
    // Growth of 1000: absorbs.
    r.forestry_annual_change_base = 500;
    r.forestry_annual_change_temp_product = 3;
    r.forestry_annual_change_temp_sum = -500;
    EXPECT_EQ(r.forestry_annual_change(), 1000);
    // 500 × 3 − 500 = 1000 of growth gives −20, through the reforestation term alone.
    EXPECT_EQ(r.forestry_reforest_emissions(), -20);
    EXPECT_EQ(r.forestry_deforest_t_emissions(), 0);
    EXPECT_EQ(r.forestry_deforest_nt_emissions(), 0);
    EXPECT_EQ(r.forestry_emissions(), -20);
    // Loss of 1000: emits.
    r.forestry_annual_change_temp_sum = -2500;
    EXPECT_EQ(r.forestry_annual_change(), -1000);
    EXPECT_EQ(r.forestry_reforest_emissions(), 0);
    // 500 × 3 − 2500 = −1000. With a tropical fraction of 0.5 the loss splits into two halves of
    // 500, giving 35 tropical and 50 non-tropical, while reforestation gives 0.
    EXPECT_EQ(r.forestry_deforest_t_emissions(), 35);
    EXPECT_EQ(r.forestry_deforest_nt_emissions(), 50);
    EXPECT_EQ(r.forestry_emissions(), 85);

    r.forestry_start_area = 750;
    r.forestry_original_area = 1000;
    // Start area over original area: 750 / 1000.
    EXPECT_EQ(r.forestry_remaining_frac(), 0.75);
}

// Each part of the turn's emissions, alone on a region that emits nothing else.
TEST(RegionEmissions, TurnEmissionsAddEveryPart)
{
    EXPECT_EQ(working_region(1000).turn_emissions(), 0);

    const struct {
        const char* part;
        // std::function lets each part set different fields.
        std::function<void(region&)> set;
        double emissions;
    } parts[] = {
        {"dump", [](region& r) { r.emissions_dump_co2 = 5; }, 5},
        {"forestry", [](region& r) { r.forestry_annual_change_base = 1000; }, -20},
        {"energy",
         [](region& r) {
             r.energy_resources_consumed[resource::coal] = 2;
             r.energy_emissions_per_coal = 3;
         },
         6},
        {"transport",
         [](region& r) {
             r.transport_frght_intl_transmuted_from[resource::energy] = 2;
             r.transport_frght_intl_emissions_per_energy = 4;
         },
         8},
        {"agriculture", [](region& r) { r.agriculture_empw = 0.5; }, 125},
        {"industry",
         [](region& r) {
             r.industry_resource_allocation[resource::gas] = 3;
             r.industry_emissions_per_gas = 3;
         },
         9},
        {"commerce",
         [](region& r) {
             r.commerce_robots = 10;
             r.commerce_empr = 1;
         },
         10},
    };
    // Worked per part: agriculture 0.5 × 250 workers = 125, commerce 10 robots × 1 = 10, energy 2
    // × 3 = 6, transport 2 × 4 = 8, industry 3 × 3 = 9, forestry growth of 1000 gives −20, and the
    // dump adds its 5 as it stands.
    for (const auto& part : parts) {
        region r = working_region(1000);
        part.set(r);
        EXPECT_EQ(r.turn_emissions(), part.emissions) << part.part;
    }

    // The fifteen kinds of fuel production: production times emissions per unit.
    const struct {
        const char* source;
        double (region::*emissions)() const;
    } sources[] = {
        {"convuranium", &region::convuranium_emissions}, {"freshwater", &region::freshwater_emissions},
        {"fossilwater", &region::fossilwater_emissions}, {"hardcoal", &region::hardcoal_emissions},
        {"softcoal", &region::softcoal_emissions},       {"convgas", &region::convgas_emissions},
        {"deepgas", &region::deepgas_emissions},         {"tightgas", &region::tightgas_emissions},
        {"clathrates", &region::clathrates_emissions},   {"tarsands", &region::tarsands_emissions},
        {"convoil", &region::convoil_emissions},         {"shaleoil", &region::shaleoil_emissions},
        {"bio1", &region::bio1_emissions},               {"bio2", &region::bio2_emissions},
        {"bio3", &region::bio3_emissions},
    };
    // all collects every source's settings, so its total must be 15 × 2 × 3 = 90.
    region all = working_region(1000);
    for (const auto& source : sources) {
        region r = working_region(1000);
        attr(r, std::string(source.source) + "_production") = 2;
        attr(r, std::string(source.source) + "_empu") = 3;
        EXPECT_EQ((r.*source.emissions)(), 6) << source.source;
        EXPECT_EQ(r.turn_emissions(), 6) << source.source;
        attr(all, std::string(source.source) + "_production") = 2;
        attr(all, std::string(source.source) + "_empu") = 3;
    }
    EXPECT_EQ(all.turn_emissions(), 90);
}

TEST(RegionEmissions, ResetPerTurnTrackersStartsTheDeltas)
{
    region r = working_region(1000);
    r.emissions_dump_co2 = 7;
    r.convuranium_production_ceil = 1;
    r.freshwater_production_ceil = 2;
    r.fossilwater_production_ceil = 3;
    r.hardcoal_production_ceil = 4;
    r.softcoal_production_ceil = 5;
    r.convgas_production_ceil = 6;
    r.deepgas_production_ceil = 7;
    r.tightgas_production_ceil = 8;
    r.clathrates_production_ceil = 9;
    r.tarsands_production_ceil = 10;
    r.convoil_production_ceil = 11;
    r.shaleoil_production_ceil = 12;
    // A copy taken before the reset, used to show that the reset leaves the inputs unchanged.
    const region before = r;

    r.reset_per_turn_trackers();
    EXPECT_EQ(r.last_turn_emissions, 7);
    // The endowment ceilings group the kinds: water 2 + 3 = 5, coal 4 + 5 = 9, gas 6 + 7 + 8 + 9 =
    // 30, fueloil 10 + 11 + 12 = 33, and uranium its one kind, 1. The last turn's emissions are
    // the dump's 7.
    EXPECT_EQ(r.last_uranium_endowment_production_ceil, 1);
    EXPECT_EQ(r.last_water_endowment_production_ceil, 5);
    EXPECT_EQ(r.last_coal_endowment_production_ceil, 9);
    EXPECT_EQ(r.last_gas_endowment_production_ceil, 30);
    EXPECT_EQ(r.last_fueloil_endowment_production_ceil, 33);
    for (auto delta : {&region::turn_emissions_delta, &region::uranium_endowment_production_ceil_delta,
                       &region::water_endowment_production_ceil_delta, &region::coal_endowment_production_ceil_delta,
                       &region::gas_endowment_production_ceil_delta, &region::fueloil_endowment_production_ceil_delta})
        EXPECT_EQ((r.*delta)(), 0);
    // Nothing else changed.
    EXPECT_EQ(r.emissions_dump_co2, before.emissions_dump_co2);
    EXPECT_EQ(r.tightgas_production_ceil, before.tightgas_production_ceil);

    r.emissions_dump_co2 = 10;
    r.tightgas_production_ceil = 20;
    // After the reset, a dump of 10 and tight gas at 20 give deltas of 10 − 7 = 3 and 20 − 8 = 12.
    // Coal is untouched and stays at 0.
    EXPECT_EQ(r.turn_emissions_delta(), 3);
    EXPECT_EQ(r.gas_endowment_production_ceil_delta(), 12);
    EXPECT_EQ(r.coal_endowment_production_ceil_delta(), 0);
}

} // namespace
