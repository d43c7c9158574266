// The player's orders: what a slot offers, queueing and withdrawing orders,
// and the refusals.

#include "emissions/turn/history.h"
#include "emissions/turn/support.h"

#include "orders_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

using actions = std::set<std::string>;

// One row: arrange sets up slot A.2 or the queue of a fresh game, and expected is the exact set of
// action names available_actions must offer for A.2.
struct offer_case {
    const char* name;
    std::function<void(fixture::orders_game&)> arrange;
    actions expected;
};

// Slot A.2 after each arrangement.
const std::vector<offer_case> offer_cases = {
    {"no agent, affordable", [](fixture::orders_game&) {}, {"recruit"}},
    {"recruitment queued", [](fixture::orders_game& t) { t.game.recruit_agent("A", 2, "Bo"); }, {"play", "unrecruit"}},
    {"recruitment and card queued",
     [](fixture::orders_game& t) {
         // With a recruitment queued the slot offers a card or a withdrawal of the recruit; once a
         // card is also queued, withdrawing the card is the only offer.
         t.game.recruit_agent("A", 2, "Bo");
         t.game.play_policy("A", 2, 5);
     },
     {"unplay"}},
    {"living agent, running card",
     [](fixture::orders_game& t) {
         t.living_agent(2);
         t.card(2, 5);
     },
     {"cancel", "pause"}},
    {"living agent, running card, paused",
     [](fixture::orders_game& t) {
         t.living_agent(2);
         t.card(2, 5);
         // A queued pause turns the pause offer into unpause, just as a card that is already
         // paused shows.
         t.game.pause_slot("A", 2);
     },
     {"cancel", "unpause"}},
    {"paused card, unpause queued",
     [](fixture::orders_game& t) {
         t.living_agent(2);
         t.card(2, 5, 1, true);
         // A queued unpause on a paused card offers pause again, so the offers follow the state
         // after the queued orders.
         t.game.unpause_slot("A", 2);
     },
     {"cancel", "pause"}},
    {"paused card",
     [](fixture::orders_game& t) {
         t.living_agent(2);
         t.card(2, 5, 1, true);
     },
     {"cancel", "unpause"}},
    {"running card, cancel queued",
     [](fixture::orders_game& t) {
         t.living_agent(2);
         t.card(2, 5);
         // With a cancel queued only play is offered, and cancel is not offered a second time.
         t.game.cancel_slot("A", 2);
     },
     {"play"}},
    {"living agent, empty slot", [](fixture::orders_game& t) { t.living_agent(2); }, {"play"}},
    {"living agent, card queued",
     [](fixture::orders_game& t) {
         t.living_agent(2);
         t.game.play_policy("A", 2, 5);
     },
     {"unplay"}},
    {"dead agent holding a card",
     [](fixture::orders_game& t) {
         t.dead_agent(2);
         // A dead agent counts as no agent, so only recruit is offered even though the slot holds
         // a card.
         t.card(2, 5);
     },
     {"recruit"}},
    {"not affordable",
     [](fixture::orders_game& t) { t.region("B").fund_contribution = t.region().fund_contribution = 0; },
     {}},
    {"income not a number",
     [](fixture::orders_game& t) { t.region().fund_contribution = std::numeric_limits<double>::quiet_NaN(); },
     {}},
    {"abandoned", [](fixture::orders_game& t) { t.region().abandoned = true; }, {}},
    {"banned",
     [](fixture::orders_game& t) {
         t.living_agent(2);
         t.card(2, 5);
         // A banned region offers nothing, even for a slot with a living agent and a running card.
         t.region().banned = true;
     },
     {}},
    {"abandoning", [](fixture::orders_game& t) { t.game.abandon_region("A"); }, {}},
};

TEST(AvailableActions, FollowTheSlotAndTheQueuedOrders)
{
    for (const offer_case& c : offer_cases) {
        fixture::orders_game t;
        ClogCapture log;
        c.arrange(t);
        // The log covers both arrange and the query and is printed only when the check fails.
        EXPECT_EQ(t.game.available_actions({"A", 2}), c.expected) << c.name << "\n" << log.text();
    }
}

TEST(AvailableActions, AffordabilityCountsQueuedRecruitmentsAndPolicies)
{
    fixture::orders_game t;
    // The income after impacts serves as the budget here, and it must exceed 200 for the trace
    // below to hold.
    const double income = t.game.get_last_globe().income_minus_impacts();
    ASSERT_GT(income, 200.0);
    // Card 99 costs all but 120 of the income: two recruitments fit, not three.
    t.game = fixture::new_game(t.game.get_last_globe(), {{99, fixture::costing(income - 120.0)}});
    t.living_agent(0);
    t.card(0, 99);
    // The new game keeps the last globe and its fund contributions, and card 99 running in A.0
    // leaves 120; at 50 per recruitment A.1 fits, A.2 still fits with 70 left, but after two are
    // queued only 20 remains, so A.3 offers nothing.
    EXPECT_EQ(t.game.available_actions({"A", 1}), actions{"recruit"});
    t.game.recruit_agent("A", 1, "Bo");
    EXPECT_EQ(t.game.available_actions({"A", 2}), actions{"recruit"});
    t.game.recruit_agent("A", 2, "Cy");
    EXPECT_EQ(t.game.available_actions({"A", 3}), actions{});
}

TEST(AvailableActions, UnknownRegionAndSlotWarnOnce)
{
    fixture::orders_game t;
    {
        ClogCapture log;
        // For an unknown region the warning comes once, from has_or_will_have_abandoned, and no
        // later check repeats it; the second search starts after the first line.
        EXPECT_TRUE(t.game.available_actions({"Z", 0}).empty());
        EXPECT_NE(log.text().find("(has_or_will_have_abandoned)\tunknown region Z\n"), std::string::npos) << log.text();
        EXPECT_EQ(log.text().find("unknown region", log.text().find('\n') + 1), std::string::npos) << log.text();
    }
    ClogCapture log;
    EXPECT_TRUE(t.game.available_actions({"A", 6}).empty());
    // An out-of-range slot in a known region is refused with a line of its own.
    EXPECT_NE(log.text().find("(available_actions)\tout of range slot A.6\n"), std::string::npos) << log.text();
}

TEST(SlotQueries, UnknownRegionOrSlot)
{
    fixture::orders_game t;
    t.living_agent(0);
    t.game.recruit_agent("A", 1, "Bo");
    ClogCapture log;
    // has_living_agent looks at the slot as it stands and will_have_living_agent at queued
    // recruitments, so A.0's present agent is not counted as future and A.1's queued one is not
    // counted as present.
    EXPECT_TRUE(t.game.has_living_agent({"A", 0}));
    EXPECT_FALSE(t.game.has_living_agent({"A", 1}));
    EXPECT_TRUE(t.game.will_have_living_agent({"A", 1}));
    EXPECT_FALSE(t.game.will_have_living_agent({"A", 0}));
    EXPECT_FALSE(t.game.has_living_agent({"Z", 0}));
    EXPECT_FALSE(t.game.will_have_living_agent({"A", 6}));
    // An unknown region counts as abandoned, and as tested above available_actions gives it
    // nothing.
    EXPECT_TRUE(t.game.has_or_will_have_abandoned("Z"));
    EXPECT_FALSE(t.game.has_or_will_have_abandoned("A"));
    const std::string text = log.text();
    EXPECT_NE(text.find("(has_living_agent)\tunknown region Z\n"), std::string::npos) << text;
    EXPECT_NE(text.find("(will_have_living_agent)\tunknown slot A.6\n"), std::string::npos) << text;
    EXPECT_NE(text.find("(has_or_will_have_abandoned)\tunknown region Z\n"), std::string::npos) << text;
}

TEST(QueueOrders, RefusalsNameTheOperationAndChangeNothing)
{
    fixture::orders_game t;
    ClogCapture log;
    // Slot A.2 has no agent, no card and no queued order, so all six calls are refused;
    // play_policy with no card is the unplay.
    t.game.pause_slot("A", 2);
    t.game.unpause_slot("A", 2);
    t.game.cancel_slot("A", 2);
    t.game.unrecruit_agent("A", 2);
    t.game.play_policy("A", 2, 5);
    t.game.play_policy("A", 2, std::nullopt);
    const std::string text = log.text();
    for (const char* line : {"(pause_slot)\tattempted to pause slot A.2 without action present\n",
                             "(unpause_slot)\tattempted to unpause slot A.2 without action "
                             "present\n",
                             "(cancel_slot)\tattempted to cancel slot A.2 without action present\n",
                             "(unrecruit_agent)\tattempted to unrecruit slot A.2 without action "
                             "present\n",
                             "(play_policy)\tattempted to play policy 5 in slot A.2 without action "
                             "present\n",
                             "(play_policy)\tattempted to unplay slot A.2 without action present\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << text;
    // None of the refused calls leaves anything in the queue.
    fixture::expect_same_orders(t.game.pending, emissions::pending_actions());
}

TEST(QueueOrders, PauseAndUnpauseReplaceEachOther)
{
    fixture::orders_game t;
    t.living_agent(2);
    t.card(2, 5);
    // Pause and unpause are kept in two sets, and queuing either one removes the slot from the
    // other, so at most one of them is queued at a time.
    t.game.pause_slot("A", 2);
    EXPECT_EQ(t.game.pending.paused_policies.count({"A", 2}), 1u);
    t.game.unpause_slot("A", 2);
    EXPECT_EQ(t.game.pending.paused_policies.count({"A", 2}), 0u);
    EXPECT_EQ(t.game.pending.unpaused_policies.count({"A", 2}), 1u);
    t.game.pause_slot("A", 2);
    EXPECT_EQ(t.game.pending.unpaused_policies.count({"A", 2}), 0u);
    EXPECT_EQ(t.game.pending.paused_policies.count({"A", 2}), 1u);
}

TEST(QueueOrders, CancelWithdrawsAPauseButKeepsAnUnpause)
{
    fixture::orders_game t;
    t.living_agent(2);
    t.card(2, 5);
    t.living_agent(3);
    t.card(3, 5, 2, true);
    t.game.pause_slot("A", 2);
    // For A.2 the cancel withdraws the queued pause; for A.3 the unpause queued before the cancel
    // stays.
    t.game.cancel_slot("A", 2);
    t.game.unpause_slot("A", 3);
    t.game.cancel_slot("A", 3);
    EXPECT_EQ(t.game.pending.cancelled_policies, (std::set<emissions::slot_key>{{"A", 2}, {"A", 3}}));
    EXPECT_TRUE(t.game.pending.paused_policies.empty());
    EXPECT_EQ(t.game.pending.unpaused_policies, (std::set<emissions::slot_key>{{"A", 3}}));
}

TEST(QueueOrders, UnplayWithdrawsTheCardAndItsPauseButKeepsACancel)
{
    fixture::orders_game t;
    t.living_agent(2);
    t.card(2, 5);
    t.game.cancel_slot("A", 2);
    // After the cancel, a new card may be queued into the same slot.
    t.game.play_policy("A", 2, 12);
    EXPECT_EQ(t.game.pending.added_policies.at({"A", 2}), 12u);
    // A pause and an unpause queued before the cancel, as a loaded game may hold.
    t.game.pending.paused_policies.insert({"A", 2});
    t.game.pending.unpaused_policies.insert({"A", 2});
    // Unplay withdraws the queued card together with any queued pause and unpause of the slot, but
    // leaves the cancel in place.
    t.game.play_policy("A", 2, std::nullopt);
    EXPECT_TRUE(t.game.pending.added_policies.empty());
    EXPECT_TRUE(t.game.pending.paused_policies.empty());
    EXPECT_TRUE(t.game.pending.unpaused_policies.empty());
    EXPECT_EQ(t.game.pending.cancelled_policies.count({"A", 2}), 1u);
}

TEST(QueueOrders, RecruitTwiceKeepsTheSecondName)
{
    fixture::orders_game t;
    t.game.recruit_agent("A", 2, "Bo");
    // Recruitments are keyed by slot, so the second name replaces the first.
    t.game.recruit_agent("A", 2, "Cy");
    ASSERT_EQ(t.game.pending.added_agents.size(), 1u);
    EXPECT_EQ(t.game.pending.added_agents.at({"A", 2}), "Cy");
    t.game.unrecruit_agent("A", 2);
    EXPECT_TRUE(t.game.pending.added_agents.empty());
}

TEST(QueueOrders, RecruitAndAbandonCheckNothing)
{
    fixture::orders_game t;
    ClogCapture log;
    // Neither the region nor the slot is checked when these two orders are queued, and nothing is
    // logged.
    t.game.recruit_agent("Z", 9, "Bo");
    t.game.abandon_region("Z");
    EXPECT_EQ(t.game.pending.added_agents.count({"Z", 9}), 1u);
    EXPECT_EQ(t.game.pending.abandoned_regions.count("Z"), 1u);
    EXPECT_EQ(log.text(), "");
}

TEST(QueueOrders, ClearFutureAgentsKeepsThoseWithAPolicyToRun)
{
    fixture::orders_game t;
    t.card(0, 5);
    for (unsigned k : {0u, 1u, 2u})
        t.game.recruit_agent("A", k, "Bo");
    t.game.play_policy("A", 1, 5);
    t.game.recruit_agent("Z", 0, "Cy");
    t.game.recruit_agent("B", 7, "Di");
    ClogCapture log;
    // A.0 keeps its recruit because the slot holds card 5, A.1 because card 5 is queued for it,
    // and A.2 loses its recruit; the orders for region Z and the out-of-range slot B.7 cannot be
    // checked, so they are kept, each with a warning.
    t.game.clear_future_agents();
    std::set<emissions::slot_key> kept;
    for (const auto& order : t.game.pending.added_agents)
        kept.insert(order.first);
    EXPECT_EQ(kept, (std::set<emissions::slot_key>{{"A", 0}, {"A", 1}, {"B", 7}, {"Z", 0}}));
    EXPECT_NE(log.text().find("\tunknown region Z\n"), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("\tcannot clear agent from out-of-range slot 7\n"), std::string::npos) << log.text();
}

TEST(QueueOrders, PolicyAttitudeIsTheCardsSupportCost)
{
    emissions::card liked = fixture::costing(0);
    liked.popularity_cost = {{"green", 500}};
    fixture::orders_game t({{5, fixture::costing(0)}, {6, liked}});
    // A green tag of 4 gives card 6's popularity cost something to act on, so its attitude is not
    // zero.
    t.region().tags["green"] = emissions::item<int>{4, std::nullopt};
    ClogCapture log;
    // A card with no popularity cost scores 0, and so do an unknown card and an unknown region,
    // each with a warning.
    EXPECT_EQ(t.game.policy_attitude("A", 5), 0.0);
    // The attitude is exactly what calc_support_cost gives for this region and card.
    EXPECT_EQ(t.game.policy_attitude("A", 6), emissions::calc_support_cost(t.region(), liked));
    EXPECT_NE(t.game.policy_attitude("A", 6), 0.0);
    EXPECT_EQ(t.game.policy_attitude("A", 7), 0.0);
    EXPECT_EQ(t.game.policy_attitude("Z", 6), 0.0);
    EXPECT_NE(log.text().find("\tunknown policy 7\n"), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("\tunknown region Z\n"), std::string::npos) << log.text();
}

} // namespace
