/*
 * Checks the region and globe attribute tables against values written down here rather than read
 * from the tables. Rows at chosen indexes must match name, limits, default and default text
 * exactly. Names must be unique with min not above max, exactly fifteen named defaults must fall
 * outside their limits, and every default text must parse back to its default. It also checks that
 * r_attr_name and g_attr_name return a table member's name and an empty string for members the
 * tables leave out.
 */
#include "emissions/attr_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using emissions::region_attrs;

// One expected row: its index into the table and the values that row must hold, compared exactly.
struct pinned_row {
    std::size_t index;
    const char* name;
    double min;
    double max;
    double nan_default;
    const char* default_text;
};

// Rows at the edges of the table's blocks, written down independently of it.
const std::vector<pinned_row> pinned_rows = {
    {0, "fund_contribution", 0, 4e-10, 1e-11, "1e-11"},
    {3, "health_spending_temp_sum", -100000, 100000, 1, "1"},
    {4, "agriculture_size_ratio", 0.01, 1, 0.3, "0.3"},
    {5, "agriculture_robots", 0, 1e13, 300000000, "300000000.0"},
    {14, "industry_size_ratio", 0.01, 1, 0.3, "0.3"},
    {18, "industry_empw", 0, 0.0001, 2, "2"},
    {20, "industry_gdppw_base", 0, 1e8, 10000, "10000.0"},
    {28, "commerce_empw", 0, 128, 0.01, "0.01"},
    {29, "commerce_empr", 0, 0.0001, 0.06, "0.06"},
    {33, "commerce_robot_growth_ceil", -100, 100, 100, "100"},
    {34, "incapacity_frac_base", 0, 0.9, 0.15, "0.15"},
    {39, "residential_transport_pers_local_ph", 0, 100, 600, "600"},
    {42, "forestry_start_area", 0, 1e10, 3000000, "3000000.0"},
    {46, "working_age", 4, 80, 14, "14"},
    {50, "growthconfidence_ceiling_base", -5, 5, 1, "1.0"},
    {52, "growthconfidence_floor", -5, 5, 0, "0.0"},
    {54, "agriculture_land_gdppw_mix_frac", 0, 1, 0.25, "0.25"},
    {59, "commerce_sea_gdppw_mix_frac", 0, 1, 0.1, "0.1"},
    {61, "industry_sea_gdppw_mix_frac", 0, 1, 0.05, "0.05"},
    {62, "agriculture_land_gdppw_weighting", 0, 1, 100, "100"},
    {69, "industry_sea_gdppw_weighting", 0, 1, 100, "100"},
    {70, "agriculture_max_robotspw", 1, 1e9, 400000000, "400000000.0"},
    {72, "industry_max_robotspw", 1, 1e9, 400000000, "400000000.0"},
    {73, "convuranium_2_uranium", 0, 100, 1, "1"},
    {93, "bio3_2_fueloil", 0, 100, 1, "1"},
    {94, "share_coal_from_hardcoal", 0, 100, 10, "10"},
    {114, "share_uranium_from_convuranium", 0, 100, 10, "10"},
    {115, "energy_emissions_per_coal", 0, 100, 0.75, "0.75"},
    {119, "energy_mix_coal", 0, 1, 0.2, "0.2"},
    {123, "energy_uranium_efficiency", 0.01, 100, 1, "1"},
    {127, "transport_frght_local_mix_energy", 0, 1, 0.1, "0.1"},
    {128, "transport_frght_local_mix_fueloil", 0, 1, 0.9, "0.9"},
    {142, "transport_pers_intl_emissions_per_energy", 0, 100, 10, "10"},
    {143, "land_area", 0, 1e9, 0, "0"},
    {150, "other_toxicity_per_turn", 0, 1e9, 0, "0"},
    {152, "tox_uranium_to_energy", 0, 1e9, 1, "1"},
    {159, "tox_fueloil_to_transport_frght_intl", 0, 1e9, 1, "1"},
    {160, "agriculture_ringfencing_limit", 0, 1, 0.07, "0.07"},
    {163, "forestry_original_area", 0, 1e10, 3000000, "3000000.0"},
    {164, "convuranium_discovered", 0, 1e8, 100000000, "100000000.0"},
    {165, "convuranium_produced", 0, 1e8, 1000000, "1000000.0"},
    {169, "convuranium_production_ceil_change_frac_prepeak", 0, 10, 1.05, "1.05"},
    {271, "softcoal_toxpu", 0, 1e9, 1, "1"},
    {272, "bio1_production", 0, 1e6, 100, "100"},
    {281, "gtl_production_ceil", 0, 1e6, 1000, "1000"},
    {282, "bio1_empu", -100, 100, 0, "0"},
    {285, "solar_generated", 0, 1e6, 0, "0"},
    {312, "energy_mix_geothermal", 0, 1, 0.1, "0.1"},
    {313, "uranium", 0, 100000, 1000, "1000"},
    {314, "agriculture_uranium_per_robot", 0, 1, 1e-6, "1e-06"},
    {317, "agriculture_emissions_per_uranium", 0, 100, 100, "100"},
    {320, "tox_uranium_to_agriculture", 0, 1e9, 1, "1"},
    {412, "tox_transport_frght_intl_to_commerce", 0, 1e9, 1, "1"},
};

// N is deduced from the array reference, so the bound check below uses the table's own length.
template <class Record, std::size_t N>
void expect_rows(const emissions::attr_row<Record> (&table)[N], const std::vector<pinned_row>& pins)
{
    for (const pinned_row& pin : pins) {
        // ASSERT returns from expect_rows at the first index past the end, so the table is never
        // read out of bounds and the later pins go unchecked.
        ASSERT_LT(pin.index, N);
        const auto& row = table[pin.index];
        // A name mismatch reports the row index, since the name is what failed; the other checks
        // report the pinned name.
        EXPECT_STREQ(row.name, pin.name) << "row " << pin.index;
        // Exact comparison: a pin must give each double to the bit, such as 4e-10 for row 0's max.
        EXPECT_EQ(row.min, pin.min) << pin.name;
        EXPECT_EQ(row.max, pin.max) << pin.name;
        EXPECT_EQ(row.nan_default, pin.nan_default) << pin.name;
        EXPECT_STREQ(row.default_text, pin.default_text) << pin.name;
    }
}

TEST(RegionAttrTable, PinnedRows)
{
    expect_rows(region_attrs, pinned_rows);
}

TEST(RegionAttrTable, NamesAreUniqueAndLimitsOrdered)
{
    std::set<std::string> names;
    for (const auto& row : region_attrs) {
        // insert's second is false when the name is already present, so each repeat after the
        // first fails.
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_LE(row.min, row.max) << row.name;
    }
}

TEST(RegionAttrTable, FifteenDefaultsLieOutsideTheirLimits)
{
    std::set<std::string> outside;
    // A default counts only when strictly below min or above max; one equal to a limit stays
    // inside.
    for (const auto& row : region_attrs)
        if (row.nan_default < row.min || row.nan_default > row.max)
            outside.insert(row.name);
    // For example, industry_empw's default 2 is above its max 0.0001, and
    // residential_transport_pers_local_ph's 600 is above 100, as the pinned rows show.
    const std::set<std::string> expected = {
        "agriculture_empw", "agriculture_empr", "industry_empw", "industry_empr", "commerce_empr",
        "residential_transport_pers_local_ph", "residential_transport_pers_intl_ph",
        "agriculture_land_gdppw_weighting", "agriculture_meat_gdppw_weighting",
        "agriculture_livestock_gdppw_weighting", "agriculture_sea_gdppw_weighting",
        "commerce_land_gdppw_weighting", "commerce_sea_gdppw_weighting", "industry_land_gdppw_weighting",
        "industry_sea_gdppw_weighting"};
    EXPECT_EQ(outside, expected);
}

TEST(RegionAttrTable, DefaultTextsMatchTheDefaults)
{
    int written_with_point_zero = 0;
    for (const auto& row : region_attrs) {
        const std::string text = row.default_text;
        // stod must return exactly nan_default: "1e-06" parses to the 1e-6 of
        // agriculture_uranium_per_robot.
        EXPECT_EQ(std::stod(text), row.nan_default) << row.name;
        // Texts of two characters or fewer are skipped, so "1.0" and "300000000.0" count while "0"
        // and "10" never do.
        if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0)
            ++written_with_point_zero;
    }
    // Pins how many texts end in ".0", so rewriting any default text in the other style changes
    // the count.
    EXPECT_EQ(written_with_point_zero, 35);
}

TEST(GlobeAttrTable, Rows)
{
    // Indexes 0 to 4 are pinned inline, in order.
    expect_rows(emissions::globe_attrs, {
        {0, "cached_climate_tanomaly", -100, 100, 0.94, "0.94"},
        {1, "cached_climate_tanomaly_delta", -100, 100, 0, "0"},
        {2, "cached_climate_ppmv", 0, 100000, 380, "380"},
        {3, "score", 0, 1000000, 10, "10"},
        {4, "forcing_modifier", -100, 100, 0, "0"},
    });
}

TEST(AttrNames, NameTheAttributeMembersOnly)
{
    using emissions::globe;
    using emissions::region;
    EXPECT_EQ(emissions::r_attr_name(&region::industry_empw), "industry_empw");
    EXPECT_EQ(emissions::r_attr_name(&region::fund_contribution), "fund_contribution");
    EXPECT_EQ(emissions::r_attr_name(&region::tox_transport_frght_intl_to_commerce),
              "tox_transport_frght_intl_to_commerce");
    // support, emissions_dump_co2 and last_turn_emissions are region members absent from
    // region_attrs, so each yields an empty string.
    EXPECT_EQ(emissions::r_attr_name(&region::support), "");
    EXPECT_EQ(emissions::r_attr_name(&region::emissions_dump_co2), "");
    EXPECT_EQ(emissions::r_attr_name(&region::last_turn_emissions), "");
    EXPECT_EQ(emissions::g_attr_name(&globe::forcing_modifier), "forcing_modifier");
    EXPECT_EQ(emissions::g_attr_name(&globe::cached_climate_tanomaly), "cached_climate_tanomaly");
    // start_year is a globe member outside globe_attrs, so it names nothing either.
    EXPECT_EQ(emissions::g_attr_name(&globe::start_year), "");
}

} // namespace
