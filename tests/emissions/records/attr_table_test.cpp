/*
 * Checks the region and globe attribute tables against row lists written out here independently of
 * those tables. The region list is built block by block in the table's order, and expect_rows
 * compares name, limits, default and default text row by row. Further tests check table-wide
 * facts: names are unique, each min is at most its max, exactly fifteen defaults lie outside their
 * limits, and thirty-five default texts end in ".0". The last test checks that the name lookups
 * return an empty string for members that are not attributes.
 */
#include "emissions/records/attr_tables.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace {

using emissions::region_attrs;

// A row as the attribute table's description gives it; the default is given
// by its text.
struct expected_row {
    // Name of the attribute, compared exactly with the table row's name.
    std::string name;
    double min;
    double max;
    // Kept as text because the table stores both the parsed default and its spelling, and both are
    // compared.
    std::string default_text;
};

// The region attribute table expanded from its blocks, written down
// independently of the table: the blocks in table order, a block with several
// patterns repeating all of them for each member of its list in turn.
std::vector<expected_row> expected_region_rows()
{
    // Adding up the blocks below gives 413 rows. The last is tox_transport_frght_intl_to_commerce,
    // from the final resource and final sector.
    std::vector<expected_row> rows;
    const auto add = [&rows](const std::string& name, double min, double max, const std::string& text) {
        rows.push_back({name, min, max, text});
    };
    using names = std::vector<std::string>;

    add("fund_contribution", 0, 4e-10, "1e-11");
    add("health_spending_base", -100000, 100000, "0");
    add("health_spending_temp_product", 0, 1000, "1");
    add("health_spending_temp_sum", -100000, 100000, "1");
    const names sectors = {"agriculture", "industry", "commerce"};
    const names robots = {"300000000.0", "500000000.0", "900000000.0"};
    // Indexed in step with sectors: agriculture and industry get a maximum of 0.0001 and commerce
    // 128. The defaults "1" and "2" therefore exceed agriculture's and industry's maximum, while
    // commerce's "0.01" fits.
    const double empw_max[] = {0.0001, 0.0001, 128};
    const names empw = {"1", "2", "0.01"};
    const names empr = {"2", "4", "0.06"};
    const names gdppw = {"1000", "10000.0", "5000"};
    // Each sector adds its ten rows before the next sector starts, so the agriculture rows come
    // first, then industry, then commerce.
    for (std::size_t i = 0; i < sectors.size(); ++i) {
        const std::string& s = sectors[i];
        add(s + "_size_ratio", 0.01, 1, "0.3");
        add(s + "_robots", 0, 1e13, robots[i]);
        add(s + "_robots_green_frac", 0, 1, "0.05");
        add(s + "_min_robotspw", 0.0001, 300000000, "2");
        add(s + "_empw", 0, empw_max[i], empw[i]);
        add(s + "_empr", 0, 0.0001, empr[i]);
        add(s + "_gdppw_base", 0, 1e8, gdppw[i]);
        add(s + "_gdppw_temp_product", 0, 10000, "1");
        add(s + "_robot_reduction", 0, 1, "1");
        add(s + "_robot_growth_ceil", -100, 100, "100");
    }
    add("incapacity_frac_base", 0, 0.9, "0.15");
    add("incapacity_frac_temp_product", 0, 1000, "1");
    add("residential_pph", 0.5, 100, "3.5");
    add("residential_enph", 0, 100, "6");
    add("residential_house_nonreduction", 0, 1, "1");
    add("residential_transport_pers_local_ph", 0, 100, "600");
    add("residential_transport_pers_intl_ph", 0, 100, "600");
    add("forestry_tropical_frac", 0, 1, "0.5");
    add("forestry_start_area", 0, 1e10, "3000000.0");
    add("forestry_annual_change_base", -1e6, 1e6, "0");
    add("forestry_annual_change_temp_product", 0, 1000, "1");
    add("forestry_annual_change_temp_sum", -1e6, 1e6, "0");
    add("working_age", 4, 80, "14");
    add("retirement_age", 10, 100, "60");
    add("literacy", 0, 1, "0.8");
    add("bau_expected_gdppc", 0, 1e6, "1");
    add("growthconfidence_ceiling_base", -5, 5, "1.0");
    add("growthconfidence_ceiling_temp_product", -5, 5, "1");
    add("growthconfidence_floor", -5, 5, "0.0");
    add("birth_rate_modifier", 0.5, 1.5, "1");
    const names mix_kinds = {"agriculture_land", "agriculture_meat", "agriculture_livestock", "agriculture_sea",
                             "commerce_land",    "commerce_sea",     "industry_land",         "industry_sea"};
    const names mix_fracs = {"0.25", "0.25", "0.25", "0.25", "0.9", "0.1", "0.95", "0.05"};
    // The two loops are separate, so all eight _mix_frac rows precede all eight _gdppw_weighting
    // rows rather than alternating.
    for (std::size_t i = 0; i < mix_kinds.size(); ++i)
        add(mix_kinds[i] + "_gdppw_mix_frac", 0, 1, mix_fracs[i]);
    // A default of 100 against a maximum of 1 puts all eight weightings among the defaults that
    // lie outside their limits.
    for (const std::string& k : mix_kinds)
        add(k + "_gdppw_weighting", 0, 1, "100");
    // The sector order here is agriculture, commerce, industry, unlike the sectors list above.
    for (const std::string s : {"agriculture", "commerce", "industry"})
        add(s + "_max_robotspw", 1, 1e9, "400000000.0");
    for (const std::string conversion :
         {"convuranium_2_uranium", "freshwater_2_water", "fossilwater_2_water", "hardcoal_2_coal",
          "softcoal_2_coal", "convgas_2_gas", "deepgas_2_gas", "tightgas_2_gas", "clathrates_2_gas",
          "tarsands_2_fueloil", "shaleoil_2_fueloil", "convoil_2_fueloil", "hardcoal_2_fueloil",
          "softcoal_2_fueloil", "convgas_2_fueloil", "tightgas_2_fueloil", "deepgas_2_fueloil",
          "clathrates_2_fueloil", "bio1_2_fueloil", "bio2_2_fueloil", "bio3_2_fueloil"})
        add(conversion, 0, 100, "1");
    for (const std::string share :
         {"coal_from_hardcoal", "coal_from_softcoal", "gas_from_convgas", "gas_from_deepgas",
          "gas_from_tightgas", "gas_from_clathrates", "fueloil_from_tarsands", "fueloil_from_convoil",
          "fueloil_from_shaleoil", "fueloil_from_hardcoal", "fueloil_from_softcoal", "fueloil_from_convgas",
          "fueloil_from_tightgas", "fueloil_from_deepgas", "fueloil_from_clathrates", "fueloil_from_bio1",
          "fueloil_from_bio2", "fueloil_from_bio3", "water_from_freshwater", "water_from_fossilwater",
          "uranium_from_convuranium"})
        add("share_" + share, 0, 100, "10");
    const names energy_fuels = {"coal", "gas", "fueloil", "uranium"};
    for (const std::string& f : energy_fuels)
        add("energy_emissions_per_" + f, 0, 100, "0.75");
    const names energy_mix = {"0.2", "0.1", "0.1", "0.1"};
    for (std::size_t i = 0; i < energy_fuels.size(); ++i)
        add("energy_mix_" + energy_fuels[i], 0, 1, energy_mix[i]);
    // The fuel order is uranium, coal, gas, fueloil here, unlike energy_fuels, so the list is
    // written out again.
    for (const std::string f : {"uranium", "coal", "gas", "fueloil"})
        add("energy_" + f + "_efficiency", 0.01, 100, "1");
    const names transports = {"frght_local", "frght_intl", "pers_local", "pers_intl"};
    // First the mix pair for every mode, then the emissions pair for every mode in a second pass.
    for (const std::string& m : transports) {
        add("transport_" + m + "_mix_energy", 0, 1, "0.1");
        add("transport_" + m + "_mix_fueloil", 0, 1, "0.9");
    }
    for (const std::string& m : transports) {
        add("transport_" + m + "_emissions_per_fueloil", 0, 100, "10");
        add("transport_" + m + "_emissions_per_energy", 0, 100, "10");
    }
    add("land_area", 0, 1e9, "0");
    // This list includes "other", so it yields eight rows, two per sector.
    for (const std::string s : {"agriculture", "commerce", "industry", "other"}) {
        add(s + "_toxicity_per_turn", 0, 1e9, "0");
        add(s + "_toxicity_total", 0, 1e9, "0");
    }
    for (const std::string f : {"uranium", "gas", "coal", "fueloil"})
        add("tox_" + f + "_to_energy", 0, 1e9, "1");
    for (const std::string m : {"pers_local", "pers_intl", "frght_local", "frght_intl"})
        add("tox_fueloil_to_transport_" + m, 0, 1e9, "1");
    add("agriculture_ringfencing_limit", 0, 1, "0.07");
    add("biofuel_capacity", 0, 1e6, "0");
    add("biofuel_limit_frac", 0, 1, "0.25");
    add("forestry_original_area", 0, 1e10, "3000000.0");
    // Twelve deposits with nine rows each, giving 108 rows, one deposit's rows complete before the
    // next.
    for (const std::string d : {"convuranium", "freshwater", "fossilwater", "hardcoal", "convgas", "tarsands",
                                "convoil", "shaleoil", "deepgas", "tightgas", "clathrates", "softcoal"}) {
        add(d + "_discovered", 0, 1e8, "100000000.0");
        add(d + "_produced", 0, 1e8, "1000000.0");
        add(d + "_recoverable_frac", 0, 1, "0.5");
        add(d + "_production", 0, 1e6, "100");
        add(d + "_production_ceil", 0, 1e6, "1000");
        add(d + "_production_ceil_change_frac_prepeak", 0, 10, "1.05");
        add(d + "_production_ceil_change_frac_postpeak", 0, 10, "0.95");
        add(d + "_empu", 0, 100, "1");
        add(d + "_toxpu", 0, 1e9, "1");
    }
    for (const std::string p : {"bio1", "bio2", "bio3", "ctl", "gtl"}) {
        add(p + "_production", 0, 1e6, "100");
        add(p + "_production_ceil", 0, 1e6, "1000");
    }
    for (const std::string p : {"bio1", "bio2", "bio3"})
        add(p + "_empu", -100, 100, "0");
    for (const std::string r : {"solar", "hydro", "wind", "tidal", "fusion", "biomass", "geothermal"}) {
        add(r + "_generated", 0, 1e6, "0");
        add(r + "_capacity_theoretical", 0, 1e8, "100");
        add(r + "_capacity_frac", 0, 1, "0.5");
        add("energy_mix_" + r, 0, 1, "0.1");
    }
    // Ten rows per resource: the resource itself, three per-robot rows, three emission rows, then
    // three toxicity rows in agriculture, industry, commerce order.
    for (const std::string res : {"uranium", "water", "coal", "gas", "fueloil", "energy", "transport_pers_local",
                                  "transport_frght_local", "transport_pers_intl", "transport_frght_intl"}) {
        add(res, 0, 100000, "1000");
        for (const std::string s : {"agriculture", "commerce", "industry"})
            add(s + "_" + res + "_per_robot", 0, 1, "1e-06");
        for (const std::string s : {"agriculture", "commerce", "industry"})
            add(s + "_emissions_per_" + res, 0, 100, "100");
        for (const std::string s : {"agriculture", "industry", "commerce"})
            add("tox_" + res + "_to_" + s, 0, 1e9, "1");
    }
    return rows;
}

// Every row in order: name, limits, the default and its text.
template <class Record, std::size_t N>
void expect_rows(const emissions::attr_row<Record> (&table)[N], const std::vector<expected_row>& expected)
{
    // Stops on a length mismatch before the loop would index past the shorter list.
    ASSERT_EQ(N, expected.size());
    for (std::size_t i = 0; i < N; ++i) {
        const auto& row = table[i];
        const expected_row& want = expected[i];
        SCOPED_TRACE(testing::Message() << "row " << i << " " << want.name);
        EXPECT_EQ(row.name, want.name);
        EXPECT_EQ(row.min, want.min);
        EXPECT_EQ(row.max, want.max);
        // The stored default must equal the parsed text, while the text itself is compared
        // verbatim, so "1.0" and "1" are not interchangeable.
        EXPECT_EQ(row.nan_default, std::stod(want.default_text));
        EXPECT_EQ(row.default_text, want.default_text);
    }
}

TEST(RegionAttrTable, EveryRowFollowsTheBlocksOfTheTable)
{
    expect_rows(region_attrs, expected_region_rows());
}

TEST(RegionAttrTable, NamesAreUniqueAndLimitsOrdered)
{
    std::set<std::string> names;
    for (const auto& row : region_attrs) {
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_LE(row.min, row.max) << row.name;
    }
}

TEST(RegionAttrTable, FifteenDefaultsLieOutsideTheirLimits)
{
    std::set<std::string> outside;
    for (const auto& row : region_attrs)
        if (row.nan_default < row.min || row.nan_default > row.max)
            outside.insert(row.name);
    const std::set<std::string> expected = {
        "agriculture_empw", "agriculture_empr", "industry_empw", "industry_empr", "commerce_empr",
        "residential_transport_pers_local_ph", "residential_transport_pers_intl_ph",
        "agriculture_land_gdppw_weighting", "agriculture_meat_gdppw_weighting",
        "agriculture_livestock_gdppw_weighting", "agriculture_sea_gdppw_weighting",
        "commerce_land_gdppw_weighting", "commerce_sea_gdppw_weighting", "industry_land_gdppw_weighting",
        "industry_sea_gdppw_weighting"};
    EXPECT_EQ(outside, expected);
}

// The 35 are 3 robots and 3 max_robotspw texts, industry's "10000.0", the two forestry areas,
// "1.0", "0.0", and 24 from the discovered and produced rows of the twelve deposits.
TEST(RegionAttrTable, ThirtyFiveDefaultTextsEndInPointZero)
{
    int written_with_point_zero = 0;
    for (const auto& row : region_attrs) {
        const std::string text = row.default_text;
        // Requiring more than two characters keeps a bare ".0" from counting.
        if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0)
            ++written_with_point_zero;
    }
    EXPECT_EQ(written_with_point_zero, 35);
}

TEST(GlobeAttrTable, Rows)
{
    expect_rows(emissions::globe_attrs, {
        {"cached_climate_tanomaly", -100, 100, "0.94"},
        {"cached_climate_tanomaly_delta", -100, 100, "0"},
        {"cached_climate_ppmv", 0, 100000, "380"},
        {"score", 0, 1000000, "10"},
        {"forcing_modifier", -100, 100, "0"},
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
    // Members outside the tables map to an empty string rather than throwing.
    EXPECT_EQ(emissions::r_attr_name(&region::support), "");
    EXPECT_EQ(emissions::r_attr_name(&region::emissions_dump_co2), "");
    EXPECT_EQ(emissions::r_attr_name(&region::last_turn_emissions), "");
    EXPECT_EQ(emissions::g_attr_name(&globe::forcing_modifier), "forcing_modifier");
    EXPECT_EQ(emissions::g_attr_name(&globe::cached_climate_tanomaly), "cached_climate_tanomaly");
    EXPECT_EQ(emissions::g_attr_name(&globe::start_year), "");
}

} // namespace
