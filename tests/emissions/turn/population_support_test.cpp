// Population growth, the support cost of a card and the change of public
// support at the end of a turn.

#include "emissions/region_fixture.h"
#include "emissions/turn/detail/support_change.h"
#include "emissions/turn/population_growth.h"
#include "emissions/turn/support.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace {

using emissions::region;

// A poor region (wealth below 2000 a head): infant mortality 90.
region poor_region()
{
    // Setting the birth-rate modifier to 1 fixes the rate that the births tests read back through
    // r.birth_rate(), so their expectations follow whatever that rate turns out to be.
    region r = fixture::working_region(0, 0);
    r.birth_rate_modifier = 1;
    return r;
}

// Age 100 is the last cohort: its 777 people leave and are not kept, and the 1234 at age 99 move
// up whole, because reaching 100 is not one of the death birthdays.
TEST(GrowPopulation, TheOldestCohortLeavesAndAge99Reaches100)
{
    region r = poor_region();
    r.ages[99] = 1234;
    r.ages[100] = 777;
    const auto next = emissions::grow_population(r);
    EXPECT_EQ(next[100], 1234);
    EXPECT_EQ(next[99], 0);
}

TEST(GrowPopulation, DeathsOnlyAtEveryFifthBirthday)
{
    region r = poor_region();
    r.ages.fill(1000);
    const auto next = emissions::grow_population(r);
    // Age 1 is the infants' birthday. At 0.91 survival, the 1000 newborns become floor(910) = 910.
    EXPECT_EQ(next[1], std::floor(0.91 * 1000)) << "infants survive at 0.91 below 2000 a head";
    for (std::size_t age = 2; age <= 100; ++age) {
        // Only the cohorts reaching 5, 10, … 95 lose people. Every other age, 100 included, holds
        // exactly the 1000 moved up from the year before.
        if (age % 5 == 0 && age <= 95)
            EXPECT_LT(next[age], 1000) << age;
        else
            EXPECT_EQ(next[age], 1000) << age;
    }
    // The rate at age 10 is the curve's value at 7 years.
    const double mi = 90;
    // The adult term of the curve uses the region's own adult mortality, so the expectation
    // follows the fixture rather than a fixed number.
    const double ma = r.adult_mortality();
    const double m = 7;
    // The infant term fades with age and the adult term grows with it, its rate capped at 0.08.
    // With mi = 90 the infant decay rate is 1.0054 - 0.864 = 0.1414, so that term is 0.081 *
    // e^-0.99 ≈ 0.030.
    const double survival = 1 - (0.9 * mi / 1000 * std::exp(-(1.0054 - 0.0096 * mi) * m) +
                                 0.1 * mi / 1000 * std::exp(std::min(0.083 - 0.000065 * ma, 0.08) * m));
    EXPECT_EQ(next[10], std::floor(survival * 1000));
}

TEST(GrowPopulation, AnEmptyRegionCountsOnePersonForItsBirths)
{
    region r = poor_region();
    const auto next = emissions::grow_population(r);
    // With no people, births are still computed for one person. The loop below then requires that
    // floor(birth_rate / 1000) is 0 as well, like every other age.
    EXPECT_EQ(next[0], std::floor(r.birth_rate() / 1000 * 1));
    for (const double people : next)
        EXPECT_EQ(people, 0);
}

TEST(GrowPopulation, BirthsFollowTheBirthRate)
{
    region r = poor_region();
    r.ages[30] = 1e6;
    // Births use the whole population as their base: a million people at age 30 give floor(rate /
    // 1000 * 1e6).
    EXPECT_EQ(emissions::grow_population(r)[0], std::floor(r.birth_rate() / 1000 * 1e6));
}

// The support cost of a card with these weights.
double support_cost(const region& r, std::map<std::string, int> weights)
{
    // Builds a bare card carrying only the popularity weights, so nothing else about the card can
    // affect the cost.
    emissions::card c;
    c.popularity_cost = std::move(weights);
    return emissions::calc_support_cost(r, c);
}

TEST(SupportCost, WeightsTimesTagValuesInThousandths)
{
    region r;
    r.tags["public_green"].perm = 7;
    r.tags["public_green"].temp = std::nullopt;
    r.tags["public_rich"].perm = 100;
    r.tags["public_rich"].temp = -2;
    // 3 times the tag's 7 gives 21 thousandths. With no temporary value set, the permanent value
    // counts.
    EXPECT_DOUBLE_EQ(support_cost(r, {{"public_green", 3}}), 0.021);
    // A weight on a tag the region lacks adds nothing, and an empty weight map costs nothing.
    EXPECT_EQ(support_cost(r, {{"public_missing", 3}}), 0);
    EXPECT_EQ(support_cost(r, {}), 0);
    // The temporary value counts while it is set.
    EXPECT_DOUBLE_EQ(support_cost(r, {{"public_green", 3}, {"public_rich", 5}}), 0.021 - 0.010);
}

TEST(SupportCost, AnOverflowingProductWraps)
{
    region r;
    r.tags["big"].perm = INT_MAX;
    // INT_MAX * 2 is formed in int and wraps to -2 before the division into thousandths.
    EXPECT_DOUBLE_EQ(support_cost(r, {{"big", 2}}), -2 / 1000.0);
}

// One row of the table below: the starting ban and support, the turn's change for this region, and
// the outcome expected.
struct support_case {
    const char* what;
    bool banned;
    double support;
    // Empty means the changes map has no entry for the region at all, not a change of zero.
    std::optional<double> change;
    double expected_support;
    bool expected_banned;
};

TEST(ChangeSupport, BannedRegionsRecoverAndOthersTakeTheTurnsChange)
{
    // A banned region gains 0.1 a turn and ignores the turn's change. It is unbanned at 0.4 or
    // more, and support is capped at 1. Any other region falling to 0 or below is banned and
    // clamped to 0.
    const support_case cases[] = {
        {"banned at 0.25 stays banned", true, 0.25, std::nullopt, 0.35, true},
        {"banned at 0.3 reaches 0.4: unbanned", true, 0.3, std::nullopt, 0.4, false},
        {"banned at 0.95 is capped at 1 and unbanned", true, 0.95, std::nullopt, 1, false},
        {"a banned region ignores the turn's change", true, 0.25, -0.2, 0.35, true},
        {"support 0 without change: banned", false, 0, std::nullopt, 0, true},
        {"pushed below 0: banned at 0", false, 0.2, -0.5, 0, true},
        {"pushed to exactly 0: banned", false, 0.5, -0.5, 0, true},
        {"above 1 is capped", false, 0.9, 0.3, 1, false},
        {"an ordinary change", false, 0.5, 0.25, 0.75, false},
        {"no change", false, 0.5, std::nullopt, 0.5, false},
    };
    for (const support_case& c : cases) {
        emissions::region_entry entry{"north", region()};
        entry.second.banned = c.banned;
        entry.second.support = c.support;
        // The -1 for "south" must leave "north" untouched, which shows that only the entry under
        // the region's own name is read.
        emissions::support_changes changes{{"south", -1.0}};
        if (c.change)
            changes["north"] = *c.change;
        emissions::change_support(entry, changes);
        EXPECT_DOUBLE_EQ(entry.second.support, c.expected_support) << c.what;
        EXPECT_EQ(entry.second.banned, c.expected_banned) << c.what;
    }
}

TEST(ChangeSupport, ABanEmptiesTheSlotsAndEachAgentCancelsItsOwnCard)
{
    emissions::region_entry entry{"north", region()};
    region& r = entry.second;
    r.support = 0.1;
    r.slots[0].agent = emissions::agent_info{"first", std::nullopt};
    r.slots[0].card = emissions::slot::card_info{11, 2, false, false};
    r.slots[1].agent = emissions::agent_info{"second", std::nullopt};
    r.slots[2].card = emissions::slot::card_info{13, 0, true, false};
    emissions::agent_info::death_info old_death;
    old_death.turns = 4;
    old_death.killer_card = 99;
    r.slots[3].agent = emissions::agent_info{"dead already", old_death};
    r.slots[3].card = emissions::slot::card_info{14, 1, false, true};

    // Support of 0.1 minus 0.2 falls below zero, which bans the region.
    emissions::change_support(entry, {{"north", -0.2}});
    EXPECT_TRUE(r.banned);
    for (const emissions::slot& s : r.slots)
        EXPECT_FALSE(s.card);
    // Dereferences without checking, so a missing death record would crash the test rather than
    // fail it.
    const auto death = [&r](std::size_t i) { return *r.slots[i].agent->dead; };
    EXPECT_EQ(death(0).cancelled_card, std::optional<unsigned>(11));
    EXPECT_EQ(death(1).cancelled_card, std::nullopt);
    EXPECT_EQ(death(3).cancelled_card, std::optional<unsigned>(14));
    // The ban overwrites even the earlier death in slot 3: its 4 turns and killer card 99 are
    // reset.
    for (const std::size_t i : {0u, 1u, 3u}) {
        EXPECT_EQ(death(i).turns, 0u) << i;
        EXPECT_EQ(death(i).killer_card, std::nullopt) << i;
        EXPECT_EQ(death(i).killer_dealer, std::nullopt) << i;
    }
    // Slot 2 held a card but no agent, and the ban does not create one there.
    EXPECT_FALSE(r.slots[2].agent);
}

} // namespace
