/*
 * Checks the limit functions that keep region attributes in range: the ordering of working and
 * retirement ages, the sums of transport mixes, sector size ratios and per-sector gdppw mix
 * fractions, the NaN and infinity replacement in fixit, and the whole-globe pass that clamps
 * attributes before repairing them. Each test builds a bare region entry, sets a few attributes,
 * makes one limit call and compares the attributes afterwards.
 */
#include "emissions/turn/detail/turn_limits.h"

#include "emissions/game_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// The limit functions take a whole entry; the name is fixed.
emissions::region_entry entry_of(emissions::region r)
{
    return {"east", std::move(r)};
}

TEST(TurnLimits, AgesAreMovedApartAroundTheirMiddle)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double working, retirement, working_after, retirement_after;
    } cases[] = {
        {60, 60, 59, 61}, {65, 60, 61, 63}, {70, 60, 64, 66}, {65, 65, 64, 66},
        {64.6, 63.9, 63, 65}, {14, 60, 14, 60}, {nan, 60, nan, 60},
    };
    // A working age at or above the retirement age ends one year on each side of a whole year near
    // their middle: 70/60 becomes 64/66. A 14/60 pair is already in order, and NaN stays NaN.
    for (const auto& c : cases) {
        emissions::region_entry entry = entry_of(emissions::region());
        entry.second.working_age = c.working;
        entry.second.retirement_age = c.retirement;
        emissions::limit_ages(entry);
        // same_value is needed so that the NaN case can compare equal, which EXPECT_EQ does not
        // allow.
        EXPECT_TRUE(fixture::same_value(entry.second.working_age, c.working_after)) << c.working << "/" << c.retirement;
        EXPECT_EQ(entry.second.retirement_age, c.retirement_after) << c.working << "/" << c.retirement;
    }
}

TEST(TurnLimits, TransportMixesAboveTheLimitAreScaledToIt)
{
    emissions::region_entry entry = entry_of(emissions::region());
    emissions::region& r = entry.second;
    r.transport_pers_local_mix_energy = 1.0;
    r.transport_pers_local_mix_fueloil = 1.1;
    r.transport_frght_intl_mix_energy = 0.5;
    r.transport_frght_intl_mix_fueloil = 0.55;
    // A mode's mix is scaled down only when its sum exceeds 1.05: 1.0 + 1.1 = 2.1 is scaled by
    // 1.05 / 2.1 = 0.5.
    emissions::limit_transmuter_mix_fracs(entry);
    EXPECT_DOUBLE_EQ(r.transport_pers_local_mix_energy, 0.5);
    EXPECT_DOUBLE_EQ(r.transport_pers_local_mix_fueloil, 0.55);
    // A sum of exactly 1.05 is within the limit.
    EXPECT_EQ(r.transport_frght_intl_mix_energy, 0.5);
    EXPECT_EQ(r.transport_frght_intl_mix_fueloil, 0.55);
}

TEST(TurnLimits, SizeRatiosAboveOneAreScaledToOne)
{
    emissions::region_entry entry = entry_of(emissions::region());
    emissions::region& r = entry.second;
    r.agriculture_size_ratio = 0.5;
    r.industry_size_ratio = 0.4;
    r.commerce_size_ratio = 0.3;
    // The ratios sum to 1.2, so each is divided by 1.2 and 0.3 becomes 0.25; a sum of exactly 1 is
    // left alone.
    emissions::limit_employment(entry);
    EXPECT_DOUBLE_EQ(r.agriculture_size_ratio, 0.5 / 1.2);
    EXPECT_DOUBLE_EQ(r.industry_size_ratio, 0.4 / 1.2);
    EXPECT_DOUBLE_EQ(r.commerce_size_ratio, 0.25);

    r.agriculture_size_ratio = 0.5;
    r.industry_size_ratio = 0.25;
    r.commerce_size_ratio = 0.25;
    emissions::limit_employment(entry);
    EXPECT_EQ(r.agriculture_size_ratio, 0.5);
}

TEST(TurnLimits, EachGdppwMixGroupIsScaledOnItsOwn)
{
    emissions::region_entry entry = entry_of(emissions::region());
    emissions::region& r = entry.second;
    r.agriculture_land_gdppw_mix_frac = 0.5;
    r.agriculture_meat_gdppw_mix_frac = 0.5;
    r.agriculture_livestock_gdppw_mix_frac = 0.5;
    r.agriculture_sea_gdppw_mix_frac = 0.5;
    r.commerce_land_gdppw_mix_frac = 0.9;
    r.commerce_sea_gdppw_mix_frac = 0.1;
    r.industry_land_gdppw_mix_frac = 1.0;
    r.industry_sea_gdppw_mix_frac = 0.5;
    // Agriculture's four fractions sum to 2 and become 0.25 each; commerce sums to 1 and stays;
    // industry's 1.5 becomes 2/3 and 1/3.
    emissions::limit_gdppw_mix_frac(entry);
    EXPECT_EQ(r.agriculture_land_gdppw_mix_frac, 0.25);
    EXPECT_EQ(r.agriculture_sea_gdppw_mix_frac, 0.25);
    EXPECT_EQ(r.commerce_land_gdppw_mix_frac, 0.9);
    EXPECT_EQ(r.commerce_sea_gdppw_mix_frac, 0.1);
    EXPECT_DOUBLE_EQ(r.industry_land_gdppw_mix_frac, 2.0 / 3);
    EXPECT_DOUBLE_EQ(r.industry_sea_gdppw_mix_frac, 1.0 / 3);
}

TEST(TurnLimits, LimitPassClampsBeforeItRepairs)
{
    emissions::globe g = fixture::plain_globe({"east"});
    emissions::region& r = g.regions.at("east");
    // Clamped to 80 first, then moved apart around 70.
    r.working_age = 200;
    r.retirement_age = 60;
    g.score = -5;
    // The pass also raises a negative score to 0.
    emissions::attribute_limit_pass(g);
    EXPECT_EQ(r.working_age, 69);
    EXPECT_EQ(r.retirement_age, 71);
    EXPECT_EQ(g.score, 0);
}

TEST(TurnLimits, FixitReplacesNaNAndPositiveInfinityOnly)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Only NaN and positive infinity become 0; negative infinity and finite values pass through
    // unchanged.
    EXPECT_EQ(emissions::fixit(std::numeric_limits<double>::quiet_NaN()), 0.0);
    EXPECT_EQ(emissions::fixit(inf), 0.0);
    EXPECT_EQ(emissions::fixit(-inf), -inf);
    EXPECT_EQ(emissions::fixit(std::numeric_limits<double>::max()), std::numeric_limits<double>::max());
    EXPECT_EQ(emissions::fixit(-2.5), -2.5);
}

} // namespace
