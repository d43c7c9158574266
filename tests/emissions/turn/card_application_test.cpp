/*
 * Checks three steps of card play: requirements_check walking a requirement list,
 * apply_card_effects running a card's effects for one turn and then its default effects, and
 * autotag counting plays in a tag map. The requirement_list fixture builds requirements that
 * append their name to `calls`, draw once from the generator and answer with a fixed result and an
 * optional reason. Each test can then tell from `calls` and the generator state which requirements
 * ran. raising_score builds effects whose change names carry the card, dealer and region they were
 * given, so the result shows both the order of the effects and their arguments.
 */
#include "emissions/turn/detail/card_application.h"
#include "emissions/turn/requirements_check.h"

#include "emissions/game_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using emissions::requirement_result;

// Requirements that note their calls and answer as told.
struct requirement_list : ::testing::Test {
    // Names of the requirements that ran, in call order; every requirement from answering pushes
    // here through the captured fixture pointer.
    std::vector<std::string> calls;

    emissions::requirement answering(std::string name, bool holds, std::optional<std::string> reason = std::nullopt)
    {
        // Captures this, so the requirement must not be called after the fixture is destroyed.
        return [this, name, holds, reason](const emissions::history&, const emissions::globe&, std::minstd_rand& rgen,
                                           const emissions::const_region_ref&) -> requirement_result {
            calls.push_back(name);
            // One draw per call lets a test count the requirements that ran by comparing generator
            // states.
            rgen();
            // Without a reason the result carries none even when it fails; with one it carries it
            // even when it holds, which lets AllHoldingGiveNoReason show the check dropping it.
            if (!reason)
                return {holds, std::nullopt};
            return {holds, emissions::failure_reason{*reason}};
        };
    }

    requirement_result check(const std::vector<emissions::requirement>& list, std::minstd_rand& rgen)
    {
        // Checks the whole list against the fixture game's last globe, with no region.
        return emissions::requirements_check(list.begin(), list.end(), game, game.get_last_globe(), rgen,
                                             std::nullopt);
    }

    emissions::history game = fixture::new_game(fixture::plain_globe());
};

TEST_F(requirement_list, StopsAtTheFirstFailureWithItsReason)
{
    std::minstd_rand rgen;
    const requirement_result result =
        check({answering("A", true), answering("B", false, "t"), answering("C", true)}, rgen);
    EXPECT_FALSE(result.first);
    ASSERT_TRUE(result.second);
    EXPECT_EQ(result.second->tag, "t");
    // B failed, so C was never called.
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
    // C made no draw.
    std::minstd_rand two_draws;
    // A fresh default-seeded generator advanced twice matches only if A and B each drew once and C
    // drew nothing.
    two_draws.discard(2);
    EXPECT_TRUE(rgen == two_draws);
}

TEST_F(requirement_list, FailureWithoutReasonStaysWithout)
{
    std::minstd_rand rgen;
    // A fails first without a reason; B's reason is never reached because B never runs.
    const requirement_result result = check({answering("A", false), answering("B", false, "t")}, rgen);
    EXPECT_FALSE(result.first);
    EXPECT_FALSE(result.second);
    EXPECT_EQ(calls, std::vector<std::string>{"A"});
}

TEST_F(requirement_list, EmptyListHoldsWithoutDrawing)
{
    std::minstd_rand rgen;
    const requirement_result result = check({}, rgen);
    EXPECT_TRUE(result.first);
    EXPECT_FALSE(result.second);
    // Equal to a fresh generator: an empty list makes no draw, and it holds with no reason.
    EXPECT_TRUE(rgen == std::minstd_rand());
}

TEST_F(requirement_list, AllHoldingGiveNoReason)
{
    std::minstd_rand rgen;
    // A's "ignored" reason must not reach the result when every requirement holds.
    const requirement_result result = check({answering("A", true, "ignored"), answering("B", true)}, rgen);
    EXPECT_TRUE(result.first);
    EXPECT_FALSE(result.second);
    EXPECT_EQ(calls.size(), 2u);
}

// An effect that adds `step` to the globe's score and reports the change
// under `name`, with the card and dealer it ran for.
emissions::effect raising_score(std::string name, double step)
{
    return [name, step](const unsigned& card, const std::optional<unsigned>& dealer, emissions::globe& g,
                        const emissions::region_ref& region) {
        emissions::eff::result changes;
        // Read before the change so the recorded pair is (before, after).
        const double before = g.score;
        g.score += step;
        // Card 12, dealer 4 and region east give "zero_a/12/4/east"; a missing dealer or region
        // shows as "-".
        const std::string who = name + "/" + std::to_string(card) + "/" +
                                (dealer ? std::to_string(*dealer) : "-") + "/" +
                                (region ? region->get().first : "-");
        changes.g_attr.push_back({who, {before, g.score}});
        // One region-tag entry per call, so its size counts the effects that ran.
        changes.r_tag.push_back({name, {0, 1}});
        return changes;
    };
}

std::vector<std::string> change_names(const emissions::eff::result::changes<double>& changes)
{
    std::vector<std::string> names;
    for (const auto& change : changes)
        names.push_back(change.first);
    return names;
}

TEST(CardApplication, TurnEffectsComeBeforeDefaultEffects)
{
    emissions::card c;
    // effects is indexed by the turn passed to apply_card_effects; index 3 is never reached by
    // turns 0 and 1 below.
    c.effects[0] = {raising_score("zero_a", 1), raising_score("zero_b", 10)};
    c.effects[3] = {raising_score("three", 100)};
    c.default_effects = std::vector<emissions::effect>{raising_score("default", 1000)};
    const emissions::card_map::value_type entry{12, c};
    emissions::globe g = fixture::plain_globe();
    // Starting at 0 makes the running score 1, 11, 1011 as the three effects run.
    g.score = 0;
    // apply_card_effects takes the region as a reference wrapper to the globe's region entry.
    auto east = std::ref(*g.regions.find("east"));

    // Dealer 4, turn 0: the two turn-0 effects run in list order, then the default one.
    const emissions::eff::result at_zero = emissions::apply_card_effects(entry, 4u, 0, g, east);
    EXPECT_EQ(change_names(at_zero.g_attr),
              (std::vector<std::string>{"zero_a/12/4/east", "zero_b/12/4/east", "default/12/4/east"}));
    // Each effect saw the ones before it.
    EXPECT_EQ(at_zero.g_attr[1].second, std::make_pair(1.0, 11.0));
    EXPECT_EQ(at_zero.g_attr[2].second, std::make_pair(11.0, 1011.0));
    EXPECT_EQ(at_zero.r_tag.size(), 3u);
    EXPECT_TRUE(at_zero.g_tag.empty());
    EXPECT_TRUE(at_zero.r_attr.empty());

    // Turn 1 has no effects of its own, so only the default runs; with no dealer and no region
    // both show as "-".
    const emissions::eff::result at_one = emissions::apply_card_effects(entry, std::nullopt, 1, g, std::nullopt);
    EXPECT_EQ(change_names(at_one.g_attr), std::vector<std::string>{"default/12/-/-"});
}

TEST(CardApplication, CardWithoutEffectsChangesNothing)
{
    const emissions::card_map::value_type entry{3, emissions::card()};
    emissions::globe g = fixture::plain_globe();
    // A default-built card has neither turn nor default effects, so all four change lists stay
    // empty.
    const emissions::eff::result changes = emissions::apply_card_effects(entry, std::nullopt, 0, g, std::nullopt);
    EXPECT_TRUE(changes.r_tag.empty() && changes.g_tag.empty() && changes.r_attr.empty() && changes.g_attr.empty());
}

TEST(CardApplication, PlayCountsRiseByOneAndKeepTemporaryValues)
{
    emissions::tag_map tags;
    const emissions::card_map::value_type seven{7, emissions::card()};
    // The first play creates both played_card_7 and justplayed_card_7 at 1.
    emissions::autotag<emissions::card>(tags, seven);
    EXPECT_EQ(tags.at("played_card_7").perm, 1);
    emissions::autotag<emissions::card>(tags, seven);
    // A repeated play updates the same two tags instead of adding more.
    EXPECT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags.at("played_card_7").perm, 2);
    EXPECT_EQ(tags.at("justplayed_card_7").perm, 2);
    // Counts are permanent values; no temporary value is set.
    EXPECT_FALSE(tags.at("played_card_7").temp);
    EXPECT_FALSE(tags.at("justplayed_card_7").temp);

    // Perm 5 with temporary -3: the play raises perm to 6 and leaves the temporary value as it
    // was.
    tags["played_dealer_12"] = emissions::item<int>{5, -3};
    emissions::autotag<emissions::dealer>(tags, emissions::dealer_map::value_type{12, emissions::dealer()});
    EXPECT_EQ(tags.at("played_dealer_12").perm, 6);
    EXPECT_EQ(tags.at("played_dealer_12").temp, -3);
    EXPECT_EQ(tags.at("justplayed_dealer_12").perm, 1);
}

} // namespace
