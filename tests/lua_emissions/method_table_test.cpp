/*
 * Checks the layout of the history method table, which is a flat array of named functions with
 * history_method_count entries. Names must be unique and every entry must have a function. The
 * entries fall into groups in a fixed order: game methods, globe and region accessors with their
 * own bodies, one accessor per stored region attribute, one per region quantity, then globe
 * attributes. The group offsets add up step by step: 20 + 10 + 47 + 413 + 158 + 18 = 666.
 */
#include "lua_emissions/method_table.h"

#include "emissions/records/attr_tables.h"
#include "emissions/records/quantity_tables.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

namespace {

using lua_emissions::history_method_count;
using lua_emissions::history_methods;

// The game methods, in the table's order.
const char* const game_methods[] = {
    "finances", "slot_info", "recruit_cost", "turn", "max_turns",
    "policy_attitude", "player_name", "honorific", "mission_filename", "reseed",
    "process", "recruit_agent", "unrecruit_agent", "clear_future_agents", "cancel_policy",
    "play_policy", "pause_policy", "unpause_policy", "preview", "game_over",
};

// Out-of-range rows return a placeholder, so a wrong count shows up as a failed comparison and
// does not read past the array.
std::string row(std::size_t i)
{
    return i < history_method_count ? history_methods[i].name : "(past the end)";
}

TEST(MethodTable, NamesAreUniqueAndEveryEntryHasAFunction)
{
    std::set<std::string> names;
    for (std::size_t i = 0; i < history_method_count; ++i) {
        // insert(...).second is false for a name already seen, and the name is streamed into the
        // failure message.
        EXPECT_TRUE(names.insert(history_methods[i].name).second) << history_methods[i].name;
        EXPECT_NE(history_methods[i].function, nullptr) << history_methods[i].name;
    }
}

TEST(MethodTable, GroupsStandInOrderBetweenTheirNamedBoundaries)
{
    const std::size_t games = std::size(game_methods);
    ASSERT_EQ(games, 20u);
    for (std::size_t i = 0; i < games; ++i)
        EXPECT_EQ(row(i), game_methods[i]);
    // Globe accessors with bodies of their own, then region accessors with
    // bodies of their own.
    const std::size_t globe_bodies = games, region_bodies = globe_bodies + 10;
    EXPECT_EQ(row(globe_bodies), "g_gdp");
    EXPECT_EQ(row(region_bodies - 1), "g_total_hdi_score");
    EXPECT_EQ(row(region_bodies), "r_emissions_dump");
    // The 47 region accessors with their own bodies end at 76, so per-attribute accessors start at
    // 77.
    const std::size_t attributes = region_bodies + 47;
    EXPECT_EQ(row(attributes - 1), "r_transport_pers_intl_transmuted_from");
    // One accessor per stored attribute, in the attribute table's order.
    ASSERT_EQ(std::size(emissions::region_attrs), 413u);
    for (std::size_t i = 0; i < std::size(emissions::region_attrs); ++i)
        EXPECT_EQ(row(attributes + i), std::string("r_") + emissions::region_attrs[i].name);
    EXPECT_EQ(row(attributes), "r_fund_contribution");
    EXPECT_EQ(row(attributes + 412), "r_tox_transport_frght_intl_to_commerce");
    // 77 + 413 = 490 is the first quantity accessor, and its 158 entries run through 647.
    const std::size_t quantities = attributes + 413;
    for (std::size_t i = 0; i < std::size(emissions::region_quantities); ++i)
        EXPECT_EQ(row(quantities + i), std::string("r_") + emissions::region_quantities[i].name);
    EXPECT_EQ(row(quantities), "r_agent_count");
    EXPECT_EQ(row(quantities + 157), "r_fueloil_stress");
    // Globe attributes start at 648, and their 18 entries bring the total to 666.
    const std::size_t globe_attributes = quantities + 158;
    EXPECT_EQ(row(globe_attributes), "g_cached_climate_tanomaly");
    EXPECT_EQ(row(globe_attributes + 4), "g_forcing_modifier");
    EXPECT_EQ(row(globe_attributes + 5), "g_cumulative_emissions_co2");
    EXPECT_EQ(row(globe_attributes + 17), "g_most_plentiful_fuel");
    EXPECT_EQ(history_method_count, globe_attributes + 18);
    EXPECT_EQ(history_method_count, 666u);
}

} // namespace
