#include "emissions/records/quantity_tables.h"

#include "emissions/region_fixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <set>
#include <string>

namespace {

using emissions::globe;
using emissions::region;

// Names of a table's rows, checked to be distinct.
template <class Rows>
std::set<std::string> distinct_names(const Rows& rows)
{
    std::set<std::string> names;
    for (const auto& row : rows)
        EXPECT_TRUE(names.insert(row.name).second) << "twice: " << row.name;
    return names;
}

} // namespace

// The rows stand in accessor order, each name with the member of that name;
// no quantity shares its name with an attribute, as both become accessors of
// one namespace.
TEST(QuantityTables, RegionRowsInAccessorOrder)
{
    struct Row {
        std::size_t position;
        const char* name;
        double (region::*quantity)() const;
    };
    const Row rows[] = {
        {0, "agent_count", &region::agent_count},
        {11, "is_banned", &region::is_banned},
        {37, "hdi", &region::hdi},
        {50, "population", &region::population},
        {61, "support_level", &region::support_level},
        {63, "turn_emissions_delta", &region::turn_emissions_delta},
        {90, "convuranium_recoverable", &region::convuranium_recoverable},
        {132, "uranium_endowment_production_ceil_delta", &region::uranium_endowment_production_ceil_delta},
        {157, "fueloil_stress", &region::fueloil_stress},
    };
    for (const Row& row : rows) {
        EXPECT_STREQ(emissions::region_quantities[row.position].name, row.name);
        EXPECT_TRUE(emissions::region_quantities[row.position].quantity == row.quantity) << row.name;
    }

    const std::set<std::string> names = distinct_names(emissions::region_quantities);
    EXPECT_EQ(names.size(), 158u);
    for (const auto& attr : emissions::region_attrs)
        EXPECT_EQ(names.count(attr.name), 0u) << attr.name;
}

TEST(QuantityTables, GlobeRowsInAccessorOrder)
{
    const char* const order[] = {
        "cumulative_emissions_co2", "hdi_mean_pop", "population", "food_turnsleft", "emissions",
        "year", "income_minus_impacts", "gdp_per_capita", "food_supply", "industry_supply",
        "commerce_supply", "commercial_ratio", "most_plentiful_fuel",
    };
    ASSERT_EQ(std::size(emissions::globe_quantities), std::size(order));
    for (std::size_t i = 0; i < std::size(order); ++i)
        EXPECT_STREQ(emissions::globe_quantities[i].name, order[i]);
    EXPECT_TRUE(emissions::globe_quantities[2].quantity == &globe::population);

    const std::set<std::string> names = distinct_names(emissions::globe_quantities);
    for (const auto& attr : emissions::globe_attrs)
        EXPECT_EQ(names.count(attr.name), 0u) << attr.name;
}

// Every row computes through its member, on a working region and on a bare
// one whose zero land area and ceilings give IEEE infinities and NaNs (the
// sanitizer build checks that none of it is undefined).
TEST(QuantityTables, EveryRegionRowEvaluates)
{
    const region working = fixture::working_region(400, 1000);
    const region bare;
    for (const auto& row : emissions::region_quantities) {
        (working.*row.quantity)();
        (bare.*row.quantity)();
    }
    EXPECT_EQ((working.*emissions::region_quantities[50].quantity)(), working.population());
}

TEST(QuantityTables, ResourcesByIndex)
{
    const char* const expected[] = {
        "uranium", "water", "coal", "gas", "fueloil", "energy",
        "transport_pers_local", "transport_frght_local", "transport_pers_intl", "transport_frght_intl",
    };
    ASSERT_EQ(emissions::new_resources::count, std::size(expected));
    for (std::size_t i = 0; i < emissions::new_resources::count; ++i)
        EXPECT_STREQ(emissions::resource::names[i], expected[i]);
    EXPECT_STREQ(emissions::resource::names[emissions::resource::gas], "gas");
    EXPECT_STREQ(emissions::resource::names[emissions::resource::transport_frght_intl], "transport_frght_intl");
}
