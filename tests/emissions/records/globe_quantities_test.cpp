/*
 * Tests the globe's aggregate quantities over regions built by the fixture helpers. Covered are
 * totals and per-head figures, population-weighted HDI, income less card costs, the most plentiful
 * fuel and the emission series. Also covered is the climate run over that series. The empty globe
 * fixes the edge cases: totals are 0, the fuel lookup gives -1, and per-head quantities are NaN.
 */
#include "emissions/records/globe.h"
#include "emissions/records/region.h"

#include "emissions/region_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

using emissions::globe;
using emissions::region;
using fixture::working_region;

TEST(GlobeQuantities, EmptyGlobe)
{
    globe g;
    g.start_year = 2010;
    EXPECT_EQ(g.population(), 0);
    EXPECT_EQ(g.income_minus_impacts(), 0);
    EXPECT_EQ(g.most_plentiful_fuel(), -1);
    EXPECT_EQ(g.cumulative_emissions_co2(), 0);
    EXPECT_EQ(g.year(), 2010);
    // No simulated year yet: no last year's emissions, rather than a read
    // past the end of the series.
    EXPECT_TRUE(std::isnan(g.emissions()));
    for (auto per_head : {&globe::hdi_mean_pop, &globe::food_supply, &globe::food_turnsleft, &globe::gdp_per_capita,
                          &globe::commerce_supply, &globe::industry_supply, &globe::commercial_ratio})
        EXPECT_TRUE(std::isnan((g.*per_head)()));
}

TEST(GlobeQuantities, EmissionSeries)
{
    globe g;
    g.start_year = 2010;
    // Twelve entries give year 2010 + 12 = 2022, and the sum 66 + 12.5 = 78.5. emissions() is the
    // last entry.
    g.historical_emissions_co2 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12.5};
    EXPECT_EQ(g.year(), 2022);
    EXPECT_EQ(g.emissions(), 12.5);
    EXPECT_EQ(g.cumulative_emissions_co2(), 78.5);
}

TEST(GlobeQuantities, HdiWeightedByPopulation)
{
    globe g;
    // 100 people with literacy 0.5, no output and a life expectancy of 91: HDI 0.5.
    region& poor = g.regions["north"] = working_region(100);
    poor.literacy = 0.5;
    poor.health_spending_base = 20000;
    // 300 people with literacy 0.7, ample output and long lives: HDI 0.9.
    region& rich = g.regions["south"] = working_region(300, 100000);
    rich.literacy = 0.7;
    rich.health_spending_base = 5000;
    ASSERT_NEAR(poor.hdi(), 0.5, 1e-15);
    ASSERT_NEAR(rich.hdi(), 0.9, 1e-15);
    EXPECT_EQ(g.population(), 400);
    // (100 × 0.5 + 300 × 0.9) / 400 = 320 / 400 = 0.8.
    EXPECT_NEAR(g.hdi_mean_pop(), 0.8, 1e-15);

    // A region of nobody weighs as one person.
    region& empty = g.regions["west"] = working_region(0);
    empty.health_spending_base = 20000;
    ASSERT_NEAR(empty.hdi(), 1.0 / 3, 1e-15);
    EXPECT_EQ(g.population(), 401);
    // The empty region adds one to the population and contributes its HDI of 1/3 once.
    EXPECT_NEAR(g.hdi_mean_pop(), (320 + 1.0 / 3) / 401, 1e-15);
}

TEST(GlobeQuantities, IncomeMinusImpacts)
{
    globe g;
    region& a = g.regions["a"] = fixture::region_with_gdp_per_capita(10);
    a.fund_contribution = 1e-10;
    a.card_scan.resize(2);
    a.card_scan[0].economic_cost = 7;
    region& b = g.regions["b"] = fixture::region_with_gdp_per_capita(10);
    b.fund_contribution = 1e-10;
    b.banned = true;
    b.card_scan.resize(1);
    b.card_scan[0].economic_cost = 1;
    EXPECT_DOUBLE_EQ(a.income(), 0.4);
    // b is banned, so it adds no income, yet its card cost of 1 is still subtracted along with a's
    // 7.
    EXPECT_DOUBLE_EQ(g.income_minus_impacts(), 0.4 - 7 - 1);
}

// Two regions of 100 and 300 people, one of them abandoned, whose sectors
// make 1, 2 and 4 per head.
TEST(GlobeQuantities, OutputPerHead)
{
    globe g;
    for (const auto& [name, people] : {std::pair{"a", 100.0}, std::pair{"b", 300.0}}) {
        region& r = g.regions[name] = working_region(people);
        r.agriculture_gdppw_base = 4;
        r.industry_gdppw_base = 8;
        r.commerce_gdppw_base = 16;
        r.biofuel_capacity = 1;
    }
    g.regions["a"].abandoned = true;
    // Half of the first region's crops go to biofuel.
    g.regions["a"].bio2_production = 0.5;
    EXPECT_EQ(g.population(), 400);
    EXPECT_EQ(g.food_supply(), 1);
    // 350 is b's 300 plus half of a's 100, since half of a's crops become biofuel. The abandoned
    // region still counts in the population of 400.
    EXPECT_EQ(g.food_turnsleft(), 350.0 / 400);
    EXPECT_EQ(g.industry_supply(), 2);
    EXPECT_EQ(g.commerce_supply(), 4);
    EXPECT_EQ(g.gdp_per_capita(), 7);
    // Commerce totals 4 × 400 = 1600 against 1200, which matches agriculture's 400 plus industry's
    // 800.
    EXPECT_EQ(g.commercial_ratio(), 1600.0 / 1200);
}

TEST(GlobeQuantities, MostPlentifulFuel)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct potentials {
        double uranium, coal, gas, fueloil;
    };
    const struct {
        potentials first;
        potentials second;
        double fuel;
    } cases[] = {
        {{6, 1, 1, 1}, {0, 0, 0, 0}, 0},
        {{1, 6, 1, 1}, {0, 0, 0, 0}, 2},
        {{1, 1, 6, 1}, {0, 0, 0, 0}, 3},
        {{5, 4, 1, 6}, {0, 0, 0, 0}, 4},
        {{3, 5, 1, 1}, {3, 0, 0, 0}, 0}, // summed over the regions
        {{5, 5, 1, 1}, {0, 0, 0, 0}, -1}, // a tie for the lead
        {{0, 0, 0, 0}, {0, 0, 0, 0}, -1},
        {{nan, 5, 1, 1}, {0, 0, 0, 0}, -1},
    };
    for (const auto& c : cases) {
        globe g;
        for (const auto& [name, p] : {std::pair{"a", c.first}, std::pair{"b", c.second}}) {
            region& r = g.regions[name] = working_region(100);
            r.convuranium_production_ceil = p.uranium;
            r.hardcoal_production_ceil = p.coal;
            r.convgas_production_ceil = p.gas;
            // The fuel-oil potential is the ceiling minus production, so adding and subtracting 10
            // leaves p.fueloil as the potential.
            r.convoil_production_ceil = p.fueloil + 10;
            r.convoil_production = 10;
        }
        EXPECT_EQ(g.most_plentiful_fuel(), c.fuel) << c.first.uranium << " " << c.first.coal << " " << c.first.gas
                                                   << " " << c.first.fueloil;
    }
}

TEST(GlobeQuantities, ClimateOutputRunsTheModelOverTheSeries)
{
    globe g;
    // An empty series throws. With {0, 0} and {0, 1} the result matches the forcing-only value in
    // the climate tests.
    EXPECT_THROW(g.climate_output(), std::logic_error);
    g.historical_emissions_co2 = {0, 0};
    g.historical_forcing = {0, 1};
    const auto [temperature, concentration] = g.climate_output();
    EXPECT_DOUBLE_EQ(temperature, 0.0691945751453086);
    EXPECT_EQ(concentration, 280);
}

} // namespace
