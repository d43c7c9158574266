/*
 * Checks a region's population counts, workforce and unemployment, robots, and each sector's
 * output, footprint and supply against hand-worked values. Counts of people are floored to whole
 * numbers, and an empty count is raised to 1, as is a sector output below 1. fixture::attr reaches
 * a field by its name, so the sector and mix tests can loop over name strings. The age-band cases
 * show how truncated, overlapping, out-of-range and non-finite working and retirement ages are
 * kept within the age array.
 */
#include "emissions/records/region.h"

#include "emissions/region_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using emissions::region;
using fixture::attr;
using fixture::working_region;

TEST(RegionPopulation, NobodyCountsAsOne)
{
    region r = working_region(0, 5);
    EXPECT_EQ(r.population(), 1);
    EXPECT_EQ(r.population_working_age(), 1);
    EXPECT_EQ(r.population_infant_age(), 1);
    EXPECT_EQ(r.population_elderly_age(), 1);
    // One able worker, a quarter of whom is no worker: the sectors still have one each.
    EXPECT_EQ(r.population_working_age_able(), 1);
    EXPECT_EQ(r.agriculture_workforce(), 1);
    EXPECT_EQ(r.industry_workforce(), 1);
    EXPECT_EQ(r.commerce_workforce(), 1);
    // One worker in each of the three sectors at the fixture's rate of 5 gives 15. With zero
    // output per worker, each sector's GDP is raised to 1, giving 3.
    EXPECT_EQ(r.gdp(), 15);

    for (const std::string s : fixture::sector_names)
        attr(r, s + "_gdppw_base") = 0;
    EXPECT_EQ(r.agriculture_gdp(), 1);
    EXPECT_EQ(r.gdp(), 3);
}

TEST(RegionPopulation, IncapacityAndWorkforceAreWholeNumbers)
{
    region r = working_region(1000);
    r.incapacity_frac_base = 0.15;
    r.agriculture_size_ratio = 0.3;
    EXPECT_EQ(r.population_working_age(), 1000);
    EXPECT_EQ(r.incapacity_frac(), 0.15);
    // 1000 × (1 − 0.15) = 850 are able, and 850 × 0.3 = 255 work in agriculture.
    EXPECT_EQ(r.population_working_age_able(), 850);
    EXPECT_EQ(r.population_working_age_incapacitated(), 150);
    EXPECT_EQ(r.agriculture_workforce(), 255);

    // The same fraction as a temporary effect on another base.
    r.incapacity_frac_base = 0.3;
    r.incapacity_frac_temp_product = 0.5;
    // 0.3 × 0.5 is again 0.15, so the counts do not change.
    EXPECT_EQ(r.population_working_age_able(), 850);
    EXPECT_EQ(r.agriculture_workforce(), 255);

    // A fraction of a worker is nobody: floor(850 × 0.2999) = 254.
    r.agriculture_size_ratio = 0.2999;
    EXPECT_EQ(r.agriculture_workforce(), 254);

    // Each count is floored on its own: of 999, 849.15 are able and 149.85
    // incapacitated, and a quarter of the 849 able, 212.25, are unemployed.
    region odd = working_region(999);
    odd.incapacity_frac_base = 0.15;
    EXPECT_EQ(odd.population_working_age_able(), 849);
    EXPECT_EQ(odd.population_working_age_incapacitated(), 149);
    EXPECT_EQ(odd.population_working_age_unemployed(), 212);
}

TEST(RegionPopulation, Unemployment)
{
    region r = working_region(1000);
    r.incapacity_frac_base = 0.1;
    // 900 are able, and the fixture's sector ratios leave a quarter of them unemployed: 225.
    EXPECT_DOUBLE_EQ(r.unemployment_frac(), 0.25);
    EXPECT_EQ(r.population_working_age_unemployed(), 225);

    r.agriculture_size_ratio = 0.5;
    // Raising agriculture to 0.5 makes the sector ratios take every able worker.
    EXPECT_EQ(r.unemployment_frac(), 0);
    EXPECT_EQ(r.population_working_age_unemployed(), 0);
}

// Bands over ages[i] = i + 1, so each sum names its band.
TEST(RegionPopulation, AgeBands)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct band_case {
        double working_age;
        double retirement_age;
        double infant;  // ages 0 to wa - 1
        double working; // wa to ra - 1
        double elderly; // ra to 100
    };
    // With retirement below working age, the elderly band starts at the retirement age and
    // overlaps the infant band: 1830 + 5046 exceeds 5151. A NaN age acts as 0, and an infinite age
    // as the end of the array.
    const band_case cases[] = {
        {14.9, 60.2, 105, 1725, 3321}, // truncated: 14 and 60
        {20.5, 20.9, 210, 1, 4941},    // one year: an empty band counts 1
        {0, 100, 1, 5050, 101},        // nobody below age 0
        {4, 10, 10, 45, 5096},
        // Out of order or out of range: the bands stay within the ages.
        {60, 14, 1830, 1, 5046},
        {-3, 150, 1, 5151, 1},
        {nan, 101, 1, 5151, 1},
        {inf, -inf, 5151, 1, 5151},
    };
    for (const band_case& c : cases) {
        region r = working_region(0);
        for (std::size_t i = 0; i < r.ages.size(); ++i)
            r.ages[i] = static_cast<double>(i + 1);
        r.working_age = c.working_age;
        r.retirement_age = c.retirement_age;
        SCOPED_TRACE(testing::Message() << "working age " << c.working_age << ", retirement age "
                                        << c.retirement_age);
        EXPECT_EQ(r.population(), 5151);
        EXPECT_EQ(r.population_infant_age(), c.infant);
        EXPECT_EQ(r.population_working_age(), c.working);
        EXPECT_EQ(r.population_elderly_age(), c.elderly);
    }
}

TEST(RegionEconomy, Robots)
{
    region r = working_region(1000);
    r.industry_robots = 1001;
    r.industry_robots_green_frac = 0.5;
    EXPECT_EQ(r.industry_workforce(), 250);
    // 1001 robots over 250 workers is 4.004. Half of 1001 is 500.5, floored to 500 red robots.
    EXPECT_DOUBLE_EQ(r.industry_robots_per_worker(), 4.004);
    EXPECT_EQ(r.industry_robots_red(), 500);
    EXPECT_EQ(r.agriculture_robots_red(), 0);
    // The base footprint counts workers and all robots, green or not: 250 + 1001.
    EXPECT_EQ(r.industry_base_footprint(), 1251);
}

TEST(RegionEconomy, SectorGdpAndFootprint)
{
    region r = working_region(1000);
    r.agriculture_gdppw_base = 10;
    r.agriculture_gdppw_temp_product = 2;
    r.agriculture_robots = 750;
    r.agriculture_land_gdppw_mix_frac = 0.5;
    r.agriculture_meat_gdppw_mix_frac = 0.25;
    r.agriculture_livestock_gdppw_mix_frac = 0.125;
    r.agriculture_sea_gdppw_mix_frac = 0.125;
    r.agriculture_land_gdppw_weighting = 1;
    r.agriculture_meat_gdppw_weighting = 0.5;
    r.agriculture_livestock_gdppw_weighting = 0.25;
    r.agriculture_sea_gdppw_weighting = 0;
    EXPECT_EQ(r.agriculture_gdppw(), 20);
    EXPECT_EQ(r.agriculture_base_footprint(), 1000);
    // Output is base footprint × output per worker × the sum of the mix fractions: 1000 × 20 × 1.
    EXPECT_EQ(r.agriculture_gdp(), 20000);
    // The footprint weights each mix fraction: 1000 × (0.5 × 1 + 0.25 × 0.5 + 0.125 × 0.25 + 0.125
    // × 0) = 656.25.
    EXPECT_EQ(r.agriculture_footprint(), 656.25);

    // Half the mix: half the GDP.
    r.agriculture_land_gdppw_mix_frac = 0;
    EXPECT_EQ(r.agriculture_gdp(), 10000);
    // Tiny output still counts as 1.
    r.agriculture_gdppw_temp_product = 1e-9;
    // 1000 × 1e-8 × 0.5 is far below 1, so the output is raised to 1.
    EXPECT_EQ(r.agriculture_gdp(), 1);
}

// Each mix row counts for its own sector only, in GDP and footprint.
TEST(RegionEconomy, MixRowsBelongToTheirSector)
{
    const struct {
        const char* kind;
        double (region::*gdp)() const;
        double (region::*footprint)() const;
    } kinds[] = {
        {"agriculture_land", &region::agriculture_gdp, &region::agriculture_footprint},
        {"agriculture_meat", &region::agriculture_gdp, &region::agriculture_footprint},
        {"agriculture_livestock", &region::agriculture_gdp, &region::agriculture_footprint},
        {"agriculture_sea", &region::agriculture_gdp, &region::agriculture_footprint},
        {"industry_land", &region::industry_gdp, &region::industry_footprint},
        {"industry_sea", &region::industry_gdp, &region::industry_footprint},
        {"commerce_land", &region::commerce_gdp, &region::commerce_footprint},
        {"commerce_sea", &region::commerce_gdp, &region::commerce_footprint},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.kind);
        region r = working_region(1000, 4);
        for (const auto& other : kinds)
            attr(r, std::string(other.kind) + "_gdppw_mix_frac") = 0;
        attr(r, std::string(kind.kind) + "_gdppw_mix_frac") = 0.5;
        attr(r, std::string(kind.kind) + "_gdppw_weighting") = 0.25;
        // 250 workers × 4 × 0.5 gives 500 output, and 250 × 0.5 × 0.25 gives a footprint of 31.25.
        EXPECT_EQ((r.*kind.gdp)(), 500);
        EXPECT_EQ((r.*kind.footprint)(), 31.25);
        // The other two sectors have every mix at 0 and count 1 each: 500 + 1 + 1.
        EXPECT_EQ(r.gdp(), 502);
    }
}

TEST(RegionEconomy, Supply)
{
    region r = working_region(1000, 4);
    r.bio1_production = 10;
    r.bio2_production = 20;
    r.bio3_production = 30;
    r.biofuel_capacity = 240;
    // Biofuel production of 10 + 20 + 30 = 60 over a capacity of 240 is 0.25, and food supply is
    // what is left, 0.75.
    EXPECT_EQ(r.agriculture_biofuel_ratio(), 0.25);
    EXPECT_EQ(r.food_supply(), 0.75);
    EXPECT_EQ(r.industry_supply(), 1);
    EXPECT_EQ(r.commerce_supply(), 1);

    // No capacity: the IEEE results, no fault.
    r.biofuel_capacity = 0;
    EXPECT_EQ(r.agriculture_biofuel_ratio(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(r.food_supply(), -std::numeric_limits<double>::infinity());
    r.bio1_production = r.bio2_production = r.bio3_production = 0;
    // 0 / 0 gives NaN.
    EXPECT_TRUE(std::isnan(r.food_supply()));
}

} // namespace
