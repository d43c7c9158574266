/*
 * Exercises the climate model through climate_output, which returns the final year's temperature
 * and concentration, and through the model's run, which returns every year. It checks the input
 * rules, the base state of zero warming at 280, warming from forcing alone, the carbon pool
 * response to steady emissions and which forcing entries are read. Reference values are given to
 * nine significant digits and checked with expect_close.
 */
#include "emissions/records/climate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

using model = climate::scmpro3b<climate::co2, 1>;

// `actual` rounds to `expected`, written with nine significant digits: they
// differ by at most half a unit of the ninth digit.
void expect_close(double expected, double actual)
{
    // For 284.987016 the exponent is 2, so the tolerance is 0.5e-6. An expected value of zero
    // gives log10 of -inf and thus no tolerance at all.
    const double half_unit = 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(expected))) - 8);
    EXPECT_NEAR(expected, actual, half_unit) << "expected " << expected;
}

TEST(ClimateTest, RefusesAnEmptyEmissionSeries)
{
    // A try block is used so that the exact message can be checked, which EXPECT_THROW cannot do.
    try {
        climate::climate_output({}, {});
        FAIL() << "no exception";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "empty input data");
    }
}

TEST(ClimateTest, RefusesAForcingSeriesShorterThanTheEmissions)
{
    // Forcing must be at least as long as the emissions. A longer forcing series is accepted, as
    // the third call shows.
    EXPECT_THROW(climate::climate_output({1, 2, 3}, {0, 0}), std::logic_error);
    EXPECT_THROW(climate::climate_output({1}, {}), std::logic_error);
    EXPECT_NO_THROW(climate::climate_output({1, 2}, {0, 0, 5}));
}

TEST(ClimateTest, OneYearIsTheBaseStateWhateverItsEmission)
{
    // A single year yields the base state whatever its emission, and its forcing of 7 is not read
    // either.
    for (double emission : {0.0, 11000.0, -5.0}) {
        const auto [temperature, concentration] = climate::climate_output({emission}, {7});
        EXPECT_EQ(temperature, 0);
        EXPECT_EQ(concentration, 280);
    }
}

TEST(ClimateTest, NoEmissionsAndNoForcingStayAtTheBaseState)
{
    const std::vector<double> zeros(40, 0.0);
    const auto [temperature, concentration] = climate::climate_output(zeros, zeros);
    EXPECT_EQ(temperature, 0);
    EXPECT_EQ(concentration, 280);
}

TEST(ClimateTest, ForcingAloneWarmsWithoutCarbon)
{
    const auto [temperature, concentration] = climate::climate_output({0, 0}, {0, 1});
    EXPECT_DOUBLE_EQ(temperature, 0.0691945751453086);
    EXPECT_EQ(concentration, 280);
}

TEST(ClimateTest, ForcingAloneLiftsTheConcentrationThroughTheFeedback)
{
    // The concentration stays at 280 in year 1 but reaches about 281.08 by year 5 through
    // temperature feedback alone, with no emissions.
    const std::vector<climate::output_data> years = model::run({0, 0, 0, 0, 0, 0}, {0, 1, 1, 1, 1, 1});
    ASSERT_EQ(years.size(), 6u);
    expect_close(0.0691945751, years[1].temperature);
    EXPECT_EQ(years[1].concentration, 280);
    expect_close(0.393855005, years[5].temperature);
    expect_close(281.082868, years[5].concentration);
}

TEST(ClimateTest, SteadyEmissionsFollowThePoolsAndBothMemoryCorrections)
{
    // 11000 per year is 3 units of carbon per year by Cmass. Feedback is zero in year 1 and first
    // appears in year 2.
    const std::vector<double> emissions(6, 11000.0);
    const std::vector<climate::output_data> years = model::run(emissions, std::vector<double>(6, 0.0));
    ASSERT_EQ(years.size(), 6u);
    EXPECT_EQ(years[0].concentration, 280);
    const double concentrations[] = {281.2717, 282.472855, 283.678295, 284.296716, 284.987016};
    for (int i = 1; i < 6; ++i)
        expect_close(concentrations[i - 1], years[i].concentration);
    EXPECT_EQ(years[1].feedback, 0);
    expect_close(0.00758116584, years[2].feedback);

    const auto [temperature, concentration] = climate::climate_output(emissions, std::vector<double>(6, 0.0));
    expect_close(0.0259793846, temperature);
    expect_close(284.987016, concentration);
    // Exact equality shows that climate_output reports the last element of run.
    EXPECT_EQ(temperature, years[5].temperature);
    EXPECT_EQ(concentration, years[5].concentration);
}

TEST(ClimateTest, ReadsOnlyTheForcingOfYearsOneToTheLast)
{
    const std::vector<double> emissions{9000, 11000, 12000, 10000, 8000};
    const std::vector<double> forcing{0, 0.5, -0.2, 0.1, 0.3};
    const auto reference = climate::climate_output(emissions, forcing);

    // Forcing[0] is never read, and entries past the emissions' length are ignored, even a NaN.
    // The last entry within the length is read.
    std::vector<double> first_changed = forcing;
    first_changed[0] = 1e6;
    std::vector<double> longer = forcing;
    longer.push_back(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(climate::climate_output(emissions, first_changed), reference);
    EXPECT_EQ(climate::climate_output(emissions, longer), reference);

    std::vector<double> last_changed = forcing;
    last_changed[4] = 0.4;
    EXPECT_NE(climate::climate_output(emissions, last_changed).first, reference.first);
}

TEST(ClimateTest, CarbonMassIsTwelveFortyFourthsPerThousand)
{
    // 11000 × 12 / 44 / 1000 = 3. The second check compares exactly, so it pins the rounded result
    // for 1 as well.
    EXPECT_DOUBLE_EQ(model::Cmass(11000), 3);
    EXPECT_EQ(model::Cmass(1), 0.00027272727272727274);
}

} // namespace
