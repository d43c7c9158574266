/*
 * Tests for the attribute limiting step, which clamps region and globe attributes to their table
 * limits and replaces NaN with the row's default. Each test builds a region or globe and runs the
 * limiter under a log capture. It then compares the logged text and the resulting values. Clamping
 * and infinities are expected to log nothing. Each NaN is expected to log one warning, in table
 * order.
 */
#include "emissions/records/attr_limits.h"
#include "emissions/records/attr_tables.h"

#include "support/numbers.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using emissions::attr_row;
using emissions::globe;
using emissions::region;
using emissions::region_attrs;

using test_support::inf;
using test_support::nan;

// Linear search of the region table by name; an unknown name throws, so a misspelt name in a test
// fails loudly instead of touching the wrong member.
const attr_row<region>& region_row(const std::string& name)
{
    const auto* row = std::find_if(std::begin(region_attrs), std::end(region_attrs),
                                   [&name](const attr_row<region>& r) { return r.name == name; });
    if (row == std::end(region_attrs))
        throw std::invalid_argument("no region row " + name);
    return *row;
}

bool same_bits(double a, double b)
{
    // Compares representations rather than values, so -0.0 and 0.0 count as different; plain ==
    // would treat them as equal.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Splits on newlines; a trailing newline yields no empty last element, so one logged warning gives
// exactly one line.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

// A region named "Europe" whose attributes all lie within their limits.
class LimitRegionAttrs : public ::testing::Test {
protected:
    // Clamping each default into its limits makes every attribute start in range, e.g. a weighting
    // whose default is 100 but whose limit is 1 starts at 1, so only what a test changes can
    // trigger the limiter.
    LimitRegionAttrs()
    {
        for (const auto& row : region_attrs)
            attr(row.name) = std::clamp(row.nan_default, row.min, row.max);
    }

    double& attr(const std::string& name) { return entry.second.*region_row(name).member; }

    // Applies the limits; returns what they logged.
    std::string limit()
    {
        ClogCapture log;
        emissions::limit_region_attrs(entry);
        return log.text();
    }

    // The pair's name is what the limiter writes after "region" in its warnings.
    std::pair<const std::string, region> entry{"Europe", region()};
};

TEST_F(LimitRegionAttrs, ValuesWithinTheLimitsAreLeftBitForBit)
{
    // -0.0 compares equal to the minimum 0 and so must not be clamped; the bit check shows that
    // its sign survives. Retirement age 10 and literacy 1 sit exactly on their limits, which still
    // count as inside.
    attr("land_area") = -0.0;
    attr("retirement_age") = 10;
    attr("literacy") = 1;
    const region before = entry.second;
    EXPECT_EQ(limit(), "");
    for (const auto& row : region_attrs)
        EXPECT_TRUE(same_bits(entry.second.*row.member, before.*row.member)) << row.name;
}

TEST_F(LimitRegionAttrs, ValuesOutsideAreClampedSilently)
{
    struct clamp_case {
        const char* name;
        double value;
        double expected;
    };
    // Each case lies past one limit: fund_contribution 1e-9 exceeds its maximum of 4e-10 and
    // becomes 4e-10, and agriculture_empw 200 is cut to its maximum of 0.0001.
    const clamp_case cases[] = {
        {"fund_contribution", 1e-9, 4e-10},
        {"agriculture_size_ratio", 0, 0.01},
        {"working_age", 100, 80},
        {"health_spending_base", -1e9, -100000},
        {"commerce_empw", 200, 128},
        {"agriculture_empw", 200, 0.0001},
        {"growthconfidence_floor", -5.5, -5},
    };
    for (const clamp_case& c : cases)
        attr(c.name) = c.value;
    EXPECT_EQ(limit(), "");
    for (const clamp_case& c : cases)
        EXPECT_EQ(attr(c.name), c.expected) << c.name;
}

// Infinities are clamped like any other value and are not treated as NaN: +inf takes each row's
// max, -inf its min, and neither is logged.
TEST_F(LimitRegionAttrs, InfinitiesBecomeTheLimitsOfEveryRow)
{
    for (const double value : {inf, -inf}) {
        for (const auto& row : region_attrs)
            entry.second.*row.member = value;
        EXPECT_EQ(limit(), "");
        for (const auto& row : region_attrs)
            EXPECT_EQ(entry.second.*row.member, value > 0 ? row.max : row.min) << row.name;
    }
}

// The NaN repair writes the default without clamping it in the same call, so the first pass leaves
// 100 above the maximum of 1. Only a second pass clamps it, silently.
TEST_F(LimitRegionAttrs, NaNDefaultOutsideTheLimitsIsClampedOnlyByTheNextPass)
{
    attr("agriculture_land_gdppw_weighting") = nan;
    EXPECT_EQ(limit(), "logging::warning history.emgen.limit_region_attrs:815 (limit_region_attrs)\t"
                       "region Europe attr agriculture_land_gdppw_weighting NaN; set to 100\n");
    EXPECT_EQ(attr("agriculture_land_gdppw_weighting"), 100);
    EXPECT_EQ(limit(), "");
    EXPECT_EQ(attr("agriculture_land_gdppw_weighting"), 1);
}

TEST_F(LimitRegionAttrs, NaNWarningsNameTheRowsLines)
{
    attr("agriculture_robots") = nan;
    attr("tox_transport_frght_intl_to_commerce") = nan;
    attr("industry_gdppw_base") = nan;
    attr("fund_contribution") = nan;
    // The warnings come out in table order, not assignment order. The number after the colon is 9
    // plus 13 times the row's index: fund_contribution, row 0, gives 9, and agriculture_robots,
    // row 5, gives 74.
    const std::string written = limit();
    const std::vector<std::string> expected = {
        "logging::warning history.emgen.limit_region_attrs:9 (limit_region_attrs)\t"
        "region Europe attr fund_contribution NaN; set to 1e-11",
        "logging::warning history.emgen.limit_region_attrs:74 (limit_region_attrs)\t"
        "region Europe attr agriculture_robots NaN; set to 300000000.0",
        "logging::warning history.emgen.limit_region_attrs:269 (limit_region_attrs)\t"
        "region Europe attr industry_gdppw_base NaN; set to 10000.0",
        "logging::warning history.emgen.limit_region_attrs:5365 (limit_region_attrs)\t"
        "region Europe attr tox_transport_frght_intl_to_commerce NaN; set to 1",
    };
    EXPECT_EQ(lines(written), expected);
    EXPECT_EQ(attr("fund_contribution"), 1e-11);
    EXPECT_EQ(attr("agriculture_robots"), 300000000);
    EXPECT_EQ(attr("industry_gdppw_base"), 10000);
    EXPECT_EQ(attr("tox_transport_frght_intl_to_commerce"), 1);
}

TEST_F(LimitRegionAttrs, EveryNaNRowIsRepairedAndWarnedInTableOrder)
{
    for (const auto& row : region_attrs)
        entry.second.*row.member = nan;
    const std::vector<std::string> written = lines(limit());
    // One warning per row proves that no row is skipped or repaired twice.
    ASSERT_EQ(written.size(), std::size(region_attrs));
    for (std::size_t i = 0; i < written.size(); ++i) {
        const auto& row = region_attrs[i];
        EXPECT_EQ(written[i], "logging::warning history.emgen.limit_region_attrs:" + std::to_string(9 + 13 * i) +
                                  " (limit_region_attrs)\tregion Europe attr " + row.name + " NaN; set to " +
                                  row.default_text);
        // Each row ends at its nan_default exactly, even where that default lies outside the row's
        // limits.
        EXPECT_EQ(entry.second.*row.member, row.nan_default) << row.name;
    }
}

TEST(LimitGlobeAttrs, ClampsAndRepairs)
{
    globe g;
    // 250 exceeds 100 and -5 is below 0, so both are clamped; -inf becomes the minimum -100. Only
    // the NaN score is logged, and it is numbered 48 because it is row 3 of the globe table.
    g.cached_climate_tanomaly = 250;
    g.cached_climate_ppmv = -5;
    g.score = nan;
    g.forcing_modifier = -inf;
    ClogCapture log;
    emissions::limit_globe_attrs(g);
    EXPECT_EQ(log.text(), "logging::warning history.emgen.limit_globe_attrs:48 (limit_globe_attrs)\t"
                          "globe attr score NaN; set to 10\n");
    EXPECT_EQ(g.cached_climate_tanomaly, 100);
    EXPECT_EQ(g.cached_climate_tanomaly_delta, 0);
    EXPECT_EQ(g.cached_climate_ppmv, 0);
    EXPECT_EQ(g.score, 10);
    EXPECT_EQ(g.forcing_modifier, -100);
}

TEST(LimitGlobeAttrs, EveryNaNRowIsWarned)
{
    globe g;
    // The globe table follows the same numbering as the region table: rows 0 to 4 give 9, 22, 35,
    // 48 and 61.
    for (const auto& row : emissions::globe_attrs)
        g.*row.member = nan;
    ClogCapture log;
    emissions::limit_globe_attrs(g);
    const std::vector<std::string> expected = {
        "logging::warning history.emgen.limit_globe_attrs:9 (limit_globe_attrs)\t"
        "globe attr cached_climate_tanomaly NaN; set to 0.94",
        "logging::warning history.emgen.limit_globe_attrs:22 (limit_globe_attrs)\t"
        "globe attr cached_climate_tanomaly_delta NaN; set to 0",
        "logging::warning history.emgen.limit_globe_attrs:35 (limit_globe_attrs)\t"
        "globe attr cached_climate_ppmv NaN; set to 380",
        "logging::warning history.emgen.limit_globe_attrs:48 (limit_globe_attrs)\t"
        "globe attr score NaN; set to 10",
        "logging::warning history.emgen.limit_globe_attrs:61 (limit_globe_attrs)\t"
        "globe attr forcing_modifier NaN; set to 0",
    };
    EXPECT_EQ(lines(log.text()), expected);
    EXPECT_EQ(g.cached_climate_tanomaly, 0.94);
    EXPECT_EQ(g.cached_climate_ppmv, 380);
}

} // namespace
