/*
 * Checks a region's derived health, demographic and development figures against hand-worked
 * values: health spending, mortality, life expectancy and its index, birth rate, development
 * level, damage stacking, burden, income, the HDI parts, and the status flags and costs. Each case
 * builds a region with a fixture, working_region for a count of working-age people or
 * region_with_gdp_per_capita for a target output per head. It then sets only the fields under
 * test. The tables sit on the formulas' floors, caps, bounds and clamps. The empty-workforce cases
 * require zero results where the ratios turn infinite.
 */
#include "emissions/records/detail/region_detail.h"
#include "emissions/records/region.h"

#include "emissions/region_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using emissions::region;
using fixture::region_with_gdp_per_capita;
using fixture::working_region;

TEST(RegionHealth, SpendingFollowsTheTemporaryEffects)
{
    region r = working_region(1000);
    r.health_spending_base = 100;
    r.health_spending_temp_product = 2;
    r.health_spending_temp_sum = 50;
    // The product scales the base before the sum is added: 100 × 2 + 50 = 250, not (100 + 50) × 2
    // = 300.
    EXPECT_EQ(r.health_spending(), 250);
}

TEST(RegionHealth, MortalityAndLifeExpectancy)
{
    const struct {
        double gpc;
        double spending;
        double mortality_gdp;
        double adult;
        double infant;
        double life_expectancy;
        double index;
    } cases[] = {
        // Poor and without health care: the floors of the mortality model.
        {1000, 0, 2000, 537.8630226986108, 90, 43, 0.3},
        {60000, 0, 60000, 50, 3, 80, 55.0 / 60},
        {59000, 1000, 60000, 49.73782728270694, 3, 82, 0.95},
        // The poorest life is 40 years long.
        {1000, -60000, 2000, 650, 90, 40, 0.25},
        {3, 20000, 20003, 107.30651504999386, 8.99865020246963, 91, 1.1},
    };
    // In these cases the life expectancy index is (years − 25) / 60 with no clamp, so 43 gives
    // 0.3, 82 gives 0.95 and 91 gives 1.1. The mortality figure is output plus spending per head,
    // raised to 2000 in the first and fourth cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "GDP per head " << c.gpc << ", health spending " << c.spending);
        region r = region_with_gdp_per_capita(c.gpc);
        r.health_spending_base = c.spending;
        r.health_spending_temp_sum = 0;
        EXPECT_DOUBLE_EQ(r.gdp_per_capita(), c.gpc);
        EXPECT_DOUBLE_EQ(r.gdp_per_capita_mortality(), c.mortality_gdp);
        EXPECT_DOUBLE_EQ(r.adult_mortality(), c.adult);
        EXPECT_DOUBLE_EQ(r.infant_mortality(), c.infant);
        EXPECT_EQ(r.life_expectancy(), c.life_expectancy);
        EXPECT_DOUBLE_EQ(r.life_expectancy_index(), c.index);
    }
}

TEST(RegionHealth, BirthRate)
{
    const struct {
        double gpc;
        double birth_rate;
    } cases[] = {
        {1000, 24},
        {2000, 24}, // 1100 × 2000^-0.48 is above the cap
        {4000, 20.530706254549145},
        {5000, 18.25},
        {17000, 15.25},
        {18000, 14.74},
        {39000, 11.17},
        {40000, 11},
        {100000, 11},
        {200000, 10},
    };
    // Up to 2000 the rate sits at the cap of 24. The expected values then fall 0.25 per 1000 from
    // 5000 to 17000 and 0.17 per 1000 from 18000 to 40000. They hold at 11 up to 100000 and reach
    // 10 at 200000.
    for (const auto& c : cases) {
        region r = region_with_gdp_per_capita(c.gpc);
        r.literacy = 0.8;
        r.birth_rate_modifier = 1;
        EXPECT_DOUBLE_EQ(r.birth_rate(), c.birth_rate) << "GDP per head " << c.gpc;
    }
    // Illiteracy counts as poverty, and the modifier scales the rate.
    region r = region_with_gdp_per_capita(6000);
    r.literacy = 0.3;
    r.birth_rate_modifier = 1.5;
    // 24, the poorest rate, times the modifier 1.5.
    EXPECT_EQ(r.birth_rate(), 36);
}

TEST(RegionDevelopment, DevelopmentLevel)
{
    const struct {
        double gpc;
        double level;
    } cases[] = {{1000, 1}, {4999.99, 1}, {5000, 2}, {17999, 2}, {18000, 3}, {39999, 3}, {40000, 4}, {1e6, 4}};
    // Each bound, 5000, 18000 and 40000, already belongs to the higher level.
    for (const auto& c : cases)
        EXPECT_EQ(region_with_gdp_per_capita(c.gpc).development_level(), c.level) << c.gpc;
}

TEST(RegionDevelopment, StackDamage)
{
    using emissions::detail::stack_damage;
    EXPECT_DOUBLE_EQ(stack_damage({0.1, 0.5, 0, 0.2}), 0.7308823104203);
    EXPECT_EQ(stack_damage({}), 0);
    EXPECT_EQ(stack_damage({0.25}), 0.25);
    // Only the seven largest count.
    EXPECT_DOUBLE_EQ(stack_damage(std::vector<double>(9, 1.0)), 2.8650522758351697);
    // The 1 and the 0.5 stand eighth and ninth, yet both count, so the seven are chosen by size,
    // not by position. The largest counts in full and the next one is scaled.
    EXPECT_DOUBLE_EQ(stack_damage({0, 0, 0, 0, 0, 0, 0, 1, 0.5}),
                     1 + 0.869119980604 * 0.5);
    // A NaN anywhere in the input makes the result NaN.
    EXPECT_TRUE(std::isnan(stack_damage({0.5, std::numeric_limits<double>::quiet_NaN(), 0.1})));
}

// 200 of working age, 1000 children and 500 elderly.
region burdened_region(double incapacity)
{
    region r = working_region(200);
    r.ages[5] = 1000;
    r.ages[70] = 500;
    r.incapacity_frac_base = incapacity;
    return r;
}

TEST(RegionDevelopment, Burden)
{
    // Nothing weighs on the economy.
    EXPECT_EQ(region_with_gdp_per_capita(1000).burden(), 1);

    // 100 able: children 10 per worker (0.0625), elderly 5 (0.25), incapacity
    // 0.5, unemployment 0.5 (0.0625).
    region r = burdened_region(0.5);
    r.industry_size_ratio = 0.125;
    r.commerce_size_ratio = 0.125;
    EXPECT_EQ(r.population_working_age_able(), 100);
    EXPECT_DOUBLE_EQ(r.burden(), 0.22937386132131243);

    // Twenty children and ten elderly per worker weigh fully: a damage above 1 gives 0.
    r.ages[5] = 2000;
    r.ages[70] = 1000;
    EXPECT_EQ(r.burden(), 0);

    // Nobody able to work: the ratios are infinite, no fault.
    region none = burdened_region(0.5);
    // 0.5 × 2 makes the whole working age incapacitated.
    none.incapacity_frac_temp_product = 2;
    EXPECT_EQ(none.population_working_age_able(), 0);
    EXPECT_EQ(none.burden(), 0);
    // With no able worker, income and the output index also fall to 0.
    EXPECT_EQ(none.income(), 0);
    EXPECT_EQ(none.gdppc_index(), 0);
}

TEST(RegionDevelopment, Income)
{
    region r = region_with_gdp_per_capita(10);
    r.fund_contribution = 1e-10;
    // The fixture's 4e8 people at 10 per head give 4e9. Then 4e9 × 1e-10 = 0.4, which shows a
    // burden of 1 here.
    EXPECT_EQ(r.gdp(), 4e9);
    EXPECT_DOUBLE_EQ(r.income(), 0.4);

    r.banned = true;
    // A banned or abandoned region has no income, whatever its output.
    EXPECT_EQ(r.income(), 0);
    r.banned = false;
    r.abandoned = true;
    EXPECT_EQ(r.income(), 0);

    // The burden scales it.
    region burdened = burdened_region(0.5);
    burdened.fund_contribution = 1;
    EXPECT_DOUBLE_EQ(burdened.income(), burdened.gdp() * burdened.burden());
}

TEST(RegionDevelopment, Indices)
{
    const struct {
        double literacy;
        double gpc;
        double spending;
        double gdppc_index;
        double hdi;
    } cases[] = {
        {0.7, 200000, 5000, 1.268621786840241, 0.9}, // wealth and life clamp to 1
        {0.5, 0, 20000, 0, 0.5},                      // below 100 per head
        {0.6, 2000, 0, 0.5, 0.46666666666666673},     // life expectancy 43: 0.3
        {0, 1000, -60000, 0.38431089342012037, 0.21143696447337346}, // the floor of 40 years: 0.25
        {1, 40000, 0, 1, (1 + 1 + 0.9) / 3},           // life expectancy 79
        {1, 100, 0, 0, (1 + 0 + 0.3) / 3},
        {1.5, 40000, 0, 1, (1 + 1 + 0.9) / 3}, // literacy clamps too
    };
    // HDI is the mean of education, output index and life index, each clamped at 1 first. So 0.6,
    // 0.5 and 0.3 give 0.4667, and 0.7 with both others clamped gives 2.7 / 3 = 0.9.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "literacy " << c.literacy << ", GDP per head " << c.gpc
                                        << ", health spending " << c.spending);
        region r = region_with_gdp_per_capita(c.gpc);
        r.literacy = c.literacy;
        r.health_spending_base = c.spending;
        r.health_spending_temp_sum = 0;
        // education_index returns literacy unclamped, 1.5 included; only the HDI clamps it.
        EXPECT_EQ(r.education_index(), c.literacy);
        // The output index is 0.5 at 2000 and 1 at 40000, and floors at 0 for both 100 and 0 per
        // head. It has no ceiling: 200000 gives 1.27.
        EXPECT_NEAR(r.gdppc_index(), c.gdppc_index, 1e-15);
        EXPECT_NEAR(r.hdi(), c.hdi, 1e-15);
    }

    // The index counts the output per head that the burden leaves: ten
    // children per worker weigh 0.0625, so 4000 per head count as 3750.
    region burdened = region_with_gdp_per_capita(44000);
    // 4e9 children added to the fixture's 4e8 people divide output per head by eleven, 44000 to
    // 4000, and make ten children per worker.
    burdened.ages[5] = 4e9;
    ASSERT_EQ(burdened.gdp_per_capita(), 4000);
    ASSERT_EQ(burdened.burden(), 0.9375);
    EXPECT_NEAR(burdened.gdppc_index(), std::log(37.5) / 5.991464547107981, 1e-15);
}

TEST(RegionStatus, FlagsAgentsAndCosts)
{
    region r = working_region(1000);
    r.support = 0.75;
    EXPECT_EQ(r.support_level(), 0.75);
    const struct {
        bool banned;
        bool abandoned;
        double not_banned_or_abandoned;
    } flags[] = {{false, false, 1}, {true, false, 0}, {false, true, 0}, {true, true, 0}};
    for (const auto& f : flags) {
        r.banned = f.banned;
        r.abandoned = f.abandoned;
        // The flag accessors return 1 or 0 as numbers; not_banned_or_abandoned is 1 only when
        // neither flag is set.
        EXPECT_EQ(r.is_banned(), f.banned ? 1 : 0);
        EXPECT_EQ(r.is_abandoned(), f.abandoned ? 1 : 0);
        EXPECT_EQ(r.not_banned_or_abandoned(), f.not_banned_or_abandoned);
    }

    EXPECT_EQ(r.agent_count(), 0);
    r.slots[0].agent = emissions::agent_info{"alive", {}};
    r.slots[2].agent = emissions::agent_info{"dead", emissions::agent_info::death_info{}};
    r.slots[3].card = emissions::slot::card_info{};
    r.slots[5].agent = emissions::agent_info{"also alive", {}};
    // Only agents without a death record count, so the dead agent in slot 2 and the card-only slot
    // 3 are left out.
    EXPECT_EQ(r.agent_count(), 2);

    EXPECT_EQ(r.expenses_impact_effects(), 0);
    r.card_scan.resize(3);
    r.card_scan[0].economic_cost = 7;
    r.card_scan[2].economic_cost = 4000000000u;
    // Costs add over every scanned card, and the default card at index 1 adds 0: 7 + 4000000000.
    EXPECT_EQ(r.expenses_impact_effects(), 4000000007.0);
}

} // namespace
