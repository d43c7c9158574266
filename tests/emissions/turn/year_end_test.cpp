// The end of a simulated year: yearly series, forests, emissions, toxicity.

#include "emissions/turn/simulated_year.h"
#include "emissions/world_fixture.h"

#include <gtest/gtest.h>

namespace {

using emissions::globe;
using emissions::region;
namespace resource = emissions::resource;

TEST(YearEnd, EachYearAddsOneEntryToBothSeries)
{
    for (const std::size_t regions : {0u, 3u}) {
        globe g = world_fixture::plausible_globe(regions);
        g.historical_emissions_co2 = {5.0};
        g.historical_forcing = {0.1};
        const unsigned years = 4;
        // Each year is first simulated and then ended, in the same order a turn uses; the forcing
        // modifier changes every year so each entry can be traced to its year.
        for (unsigned year = 0; year < years; ++year) {
            g.forcing_modifier = 0.5 + year;
            emissions::simulate_year(g);
            emissions::end_year(g);
        }
        ASSERT_EQ(g.historical_emissions_co2.size(), 1 + years) << regions;
        ASSERT_EQ(g.historical_forcing.size(), 1 + years) << regions;
        EXPECT_EQ(g.historical_emissions_co2[0], 5.0);
        for (unsigned year = 0; year < years; ++year) {
            // Each forcing entry equals the modifier of its own year (0.5, 1.5, 2.5, 3.5), so
            // entries are appended in order.
            EXPECT_EQ(g.historical_forcing[1 + year], 0.5 + year) << regions;
            // With no regions nothing emits and each year adds 0; with regions each year adds a
            // positive amount.
            if (regions == 0)
                EXPECT_EQ(g.historical_emissions_co2[1 + year], 0.0);
            else
                EXPECT_GT(g.historical_emissions_co2[1 + year], 0.0);
        }
    }
}

TEST(YearEnd, EveryRegionAgesByOneYear)
{
    globe g;
    region r;
    r.ages[40] = 500;
    g.regions.emplace("a", r);
    emissions::end_year(g);
    // The 500 people aged 40 move up to age 41, leaving age 40 empty.
    EXPECT_EQ(g.regions.at("a").ages[41], 500);
    EXPECT_EQ(g.regions.at("a").ages[40], 0);
}

// One forestry case: the region's tropical share, start area, base annual change and temporary
// sum, with the expected yearly emissions, area and base change.
struct forest_case {
    const char* what;
    double tropical;
    double area;
    double change;
    double temp_sum;
    double expected_emissions;
    double expected_area;
    double expected_change;
};

TEST(YearEnd, ForestsChangeAndEmitOrAbsorb)
{
    // Clearing 10 units emits 0.7 in the tropics and 1.0 outside them, and growing 10 units
    // absorbs 0.2 whatever the tropical share. A temporary product of 1 leaves the base change
    // unscaled.
    const forest_case cases[] = {
        {"tropical deforestation", 1, 100, -10, 0, 0.7, 90, -10},
        {"deforestation outside the tropics", 0, 100, -10, 0, 1.0, 90, -10},
        {"growth absorbs whatever the tropics", 0.3, 100, 10, 0, -0.2, 110, 10},
        {"a forest that is gone keeps only its temporary change", 0.5, 5, -10, -1, 0.085, 0, 0},
    };
    for (const forest_case& c : cases) {
        // Nothing else of the region emits: its factors are all 0.
        region r;
        r.forestry_tropical_frac = c.tropical;
        r.forestry_start_area = c.area;
        r.forestry_annual_change_base = c.change;
        r.forestry_annual_change_temp_product = 1;
        r.forestry_annual_change_temp_sum = c.temp_sum;
        globe g;
        g.regions.emplace("a", r);
        emissions::end_year(g);
        EXPECT_DOUBLE_EQ(g.historical_emissions_co2.back(), c.expected_emissions) << c.what;
        // The area moves by the annual change, from 100 to 90 or 110; the last case ends at 0 with
        // its base change cleared.
        EXPECT_EQ(g.regions.at("a").forestry_start_area, c.expected_area) << c.what;
        EXPECT_EQ(g.regions.at("a").forestry_annual_change_base, c.expected_change) << c.what;
    }
}

TEST(YearEnd, EmissionsOfProductionPowerAndTransportAddUpOverTheRegions)
{
    region r;
    r.convoil_production = 10;
    r.convoil_empu = 2;
    r.bio2_production = 3;
    r.bio2_empu = 1;
    r.energy_resources_consumed[resource::coal] = 4;
    r.energy_emissions_per_coal = 0.5;
    r.transport_frght_intl_transmuted_from[resource::fueloil] = 6;
    r.transport_frght_intl_emissions_per_fueloil = 0.25;
    r.transport_pers_local_transmuted_from[resource::energy] = 8;
    r.transport_pers_local_emissions_per_energy = 0.125;
    globe g;
    g.regions.emplace("a", r);
    g.regions.emplace("b", r);
    emissions::end_year(g);
    // Per region: oil production 10 × 2 = 20, bio2 production 3 × 1 = 3, coal burnt 4 × 0.5 = 2,
    // international freight on fuel oil 6 × 0.25 = 1.5 and local personal transport on energy 8 ×
    // 0.125 = 1. Two identical regions double the sum.
    EXPECT_DOUBLE_EQ(g.historical_emissions_co2.back(), 2 * (20 + 3 + 2 + 1.5 + 1));
}

TEST(YearEnd, ToxicityAccumulatesOverTheYears)
{
    region r;
    r.convoil_production = 10;
    r.convoil_toxpu = 2;
    r.energy_resources_consumed[resource::coal] = 3;
    r.tox_coal_to_energy = 5;
    r.transport_pers_intl_transmuted_from[resource::fueloil] = 7;
    r.tox_fueloil_to_transport_pers_intl = 1;
    r.agriculture_resource_allocation[resource::gas] = 4;
    r.tox_gas_to_agriculture = 6;
    r.industry_resource_allocation[resource::uranium] = 2;
    r.tox_uranium_to_industry = 0.5;
    // Residential use of a fuel adds no toxicity.
    r.residential_resource_allocation[resource::coal] = 100;
    globe g;
    g.regions.emplace("a", r);
    emissions::end_year(g);
    // Two years are ended without a turn start in between, so each per-turn toxicity has to hold
    // twice one year's amount.
    emissions::end_year(g);
    const region& after = g.regions.at("a");
    // Each year's other toxicity is 10 × 2 from oil production, 3 × 5 from coal to energy and 7 ×
    // 1 from fuel oil for international personal transport. Agriculture gets 4 × 6 = 24, industry
    // 2 × 0.5 = 1 and commerce nothing.
    EXPECT_DOUBLE_EQ(after.other_toxicity_per_turn, 2 * (20 + 15 + 7));
    EXPECT_DOUBLE_EQ(after.agriculture_toxicity_per_turn, 2 * 24);
    EXPECT_DOUBLE_EQ(after.industry_toxicity_per_turn, 2 * 1);
    EXPECT_EQ(after.commerce_toxicity_per_turn, 0);
}

} // namespace
