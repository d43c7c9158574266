#ifndef VRDN_TESTS_EMISSIONS_GAME_FIXTURE_H
#define VRDN_TESTS_EMISSIONS_GAME_FIXTURE_H

// Small games for the tests of the turn: a globe of regions whose attributes
// lie within their limits, and a history over it with given cards and dealers.

#include "emissions/records/attr_tables.h"
#include "emissions/turn/history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>

namespace fixture {

// Every attribute at its default, kept within its limits, and a thousand
// people of every age.
inline emissions::region plain_region()
{
    emissions::region r;
    for (const auto& row : emissions::region_attrs)
        r.*row.member = std::clamp(row.nan_default, row.min, row.max);
    r.ages.fill(1000.0);
    return r;
}

// The named regions and one simulated year behind it, so that the climate
// model has a series to run over.
inline emissions::globe plain_globe(std::initializer_list<const char*> names = {"east", "north"})
{
    emissions::globe g;
    for (const auto& row : emissions::globe_attrs)
        g.*row.member = std::clamp(row.nan_default, row.min, row.max);
    for (const char* name : names)
        g.regions.emplace(name, plain_region());
    g.historical_emissions_co2 = {30.0};
    g.historical_forcing = {0.0};
    g.start_year = 2010;
    return g;
}

inline emissions::history new_game(const emissions::globe& start, emissions::card_map cards = {},
                                   emissions::dealer_map dealers = {})
{
    return emissions::history(start, "Ada", "Dr", "missions/test.lua",
                              std::make_shared<const emissions::card_map>(std::move(cards)),
                              std::make_shared<const emissions::dealer_map>(std::move(dealers)));
}

// One entry in each of the six order containers.
inline void queue_one_of_each(emissions::pending_actions& orders)
{
    orders.abandoned_regions.insert("east");
    orders.added_agents[{"north", 0}] = "Bob";
    orders.cancelled_policies.insert({"north", 1});
    orders.paused_policies.insert({"north", 2});
    orders.unpaused_policies.insert({"north", 3});
    orders.added_policies[{"north", 4}] = 7;
}

inline void expect_same_orders(const emissions::pending_actions& a, const emissions::pending_actions& b)
{
    EXPECT_EQ(a.abandoned_regions, b.abandoned_regions);
    EXPECT_EQ(a.added_agents, b.added_agents);
    EXPECT_EQ(a.cancelled_policies, b.cancelled_policies);
    EXPECT_EQ(a.paused_policies, b.paused_policies);
    EXPECT_EQ(a.unpaused_policies, b.unpaused_policies);
    EXPECT_EQ(a.added_policies, b.added_policies);
}

inline void expect_same_tags(const emissions::tag_map& a, const emissions::tag_map& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
        EXPECT_EQ(x->first, y->first);
        EXPECT_EQ(x->second.perm, y->second.perm) << x->first;
        EXPECT_EQ(x->second.temp, y->second.temp) << x->first;
    }
}

// NaN-aware equality of two doubles: the same bits of meaning.
inline bool same_value(double a, double b)
{
    return a == b || (a != a && b != b);
}

// Everything a turn may change, field by field.
inline void expect_same_globe(const emissions::globe& a, const emissions::globe& b)
{
    for (const auto& row : emissions::globe_attrs)
        EXPECT_TRUE(same_value(a.*row.member, b.*row.member)) << row.name;
    EXPECT_TRUE(a.rgen == b.rgen);
    expect_same_tags(a.tags, b.tags);
    EXPECT_EQ(a.historical_emissions_co2, b.historical_emissions_co2);
    EXPECT_EQ(a.historical_forcing, b.historical_forcing);
    EXPECT_EQ(a.start_year, b.start_year);
    EXPECT_EQ(a.card_scan.size(), b.card_scan.size());
    EXPECT_EQ(a.game_over.has_value(), b.game_over.has_value());
    ASSERT_EQ(a.regions.size(), b.regions.size());
    for (auto x = a.regions.begin(), y = b.regions.begin(); x != a.regions.end(); ++x, ++y) {
        ASSERT_EQ(x->first, y->first);
        const emissions::region& p = x->second;
        const emissions::region& q = y->second;
        for (const auto& row : emissions::region_attrs)
            EXPECT_TRUE(same_value(p.*row.member, q.*row.member)) << x->first << " " << row.name;
        EXPECT_EQ(p.ages, q.ages) << x->first;
        EXPECT_EQ(p.abandoned, q.abandoned) << x->first;
        EXPECT_EQ(p.banned, q.banned) << x->first;
        EXPECT_EQ(p.support, q.support) << x->first;
        expect_same_tags(p.tags, q.tags);
        EXPECT_EQ(p.compatible_policies, q.compatible_policies) << x->first;
        EXPECT_EQ(p.slot_history, q.slot_history) << x->first;
        EXPECT_EQ(p.card_scan.size(), q.card_scan.size()) << x->first;
        for (std::size_t k = 0; k < p.slots.size(); ++k) {
            EXPECT_EQ(p.slots[k].agent.has_value(), q.slots[k].agent.has_value()) << x->first << "." << k;
            EXPECT_EQ(p.slots[k].card.has_value(), q.slots[k].card.has_value()) << x->first << "." << k;
        }
    }
}

} // namespace fixture

#endif
