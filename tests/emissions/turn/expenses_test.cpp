// What the next turn costs: recruitments and the policies the slots carry.

#include "emissions/turn/history.h"

#include "orders_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// One row of the table below: arrange changes slot A.2 or the queued orders of a fresh game, and
// expected is the policy expense that must follow, both for region A and for the whole game.
struct cost_case {
    const char* name;
    std::function<void(fixture::orders_game&)> arrange;
    double expected;
};

// The policy expenses of region A after each arrangement of slot A.2; card 5
// costs 10, card 12 costs 20, card 13 brings in 7.
const std::vector<cost_case> cost_cases = {
    {"empty slot", [](fixture::orders_game&) {}, 0.0},
    {"running card",
     [](fixture::orders_game& t) {
         t.living_agent(2);
         t.card(2, 5);
     },
     10.0},
    {"paused",
     [](fixture::orders_game& t) {
         t.living_agent(2);
         // The arguments after the card id are turns, paused and stalled, in the order
         // orders_game::card takes them; a paused card costs nothing.
         t.card(2, 5, 1, true);
     },
     0.0},
    {"paused with a queued unpause",
     [](fixture::orders_game& t) {
         t.living_agent(2);
         t.card(2, 5, 1, true);
         // The queued unpause is counted as if already applied, so the full cost of card 5 comes
         // back.
         t.game.unpause_slot("A", 2);
     },
     10.0},
    {"running with a queued pause",
     [](fixture::orders_game& t) {
         t.living_agent(2);
         t.card(2, 5);
         t.game.pause_slot("A", 2);
     },
     0.0},
    {"income while running",
     [](fixture::orders_game& t) {
         t.living_agent(2);
         t.card(2, 13);
     },
     -7.0},
    {"income while stalled",
     [](fixture::orders_game& t) {
         t.living_agent(2);
         // A stalled card loses its income of 7, yet in the next case a stalled card still costs
         // its 10.
         t.card(2, 13, 1, false, true);
     },
     0.0},
    {"cost while stalled",
     [](fixture::orders_game& t) {
         t.living_agent(2);
         t.card(2, 5, 1, false, true);
     },
     10.0},
    {"no agent", [](fixture::orders_game& t) { t.card(2, 5); }, 0.0},
    {"dead agent",
     [](fixture::orders_game& t) {
         t.dead_agent(2);
         t.card(2, 5);
     },
     0.0},
    {"dead agent with a queued recruitment",
     [](fixture::orders_game& t) {
         t.dead_agent(2);
         t.card(2, 5);
         // The queued recruitment makes the slot count again, so the dead agent's card costs 10.
         t.game.recruit_agent("A", 2, "Bo");
     },
     10.0},
    {"queued cancel",
     [](fixture::orders_game& t) {
         t.living_agent(2);
         t.card(2, 5);
         t.game.cancel_slot("A", 2);
     },
     0.0},
    {"queued cancel and play",
     [](fixture::orders_game& t) {
         t.living_agent(2);
         t.card(2, 5);
         t.game.cancel_slot("A", 2);
         // After the cancel, the queued card 12 takes the place of card 5, so the slot costs 20
         // instead of 10.
         t.game.play_policy("A", 2, 12);
     },
     20.0},
    {"queued card without an agent",
     [](fixture::orders_game& t) {
         // Written straight into the pending orders: a queued card counts even with no agent in
         // the slot.
         t.game.pending.added_policies[{"A", 2}] = 12;
     },
     20.0},
    {"queued card and pause",
     [](fixture::orders_game& t) {
         t.game.pending.added_policies[{"A", 2}] = 12;
         t.game.pending.paused_policies.insert({"A", 2});
     },
     0.0},
    {"banned",
     [](fixture::orders_game& t) {
         t.living_agent(2);
         t.card(2, 5);
         t.region().banned = true;
     },
     0.0},
    {"abandoned",
     [](fixture::orders_game& t) {
         t.living_agent(2);
         t.card(2, 5);
         t.region().abandoned = true;
     },
     0.0},
    {"abandoning",
     [](fixture::orders_game& t) {
         t.living_agent(2);
         t.card(2, 5);
         t.game.abandon_region("A");
     },
     0.0},
};

TEST(Expenses, PoliciesOfOneSlot)
{
    for (const cost_case& c : cost_cases) {
        fixture::orders_game t;
        c.arrange(t);
        ClogCapture log;
        // Only region A is arranged, so its expenses and the whole game's total must agree, and no
        // case may log anything while they are computed.
        EXPECT_EQ(t.game.expenses_policies(t.entry()), c.expected) << c.name << "\n" << log.text();
        EXPECT_EQ(t.game.expenses_policies(), c.expected) << c.name;
        EXPECT_EQ(log.text(), "") << c.name;
    }
}

TEST(Expenses, PoliciesSumOverSlotsAndRegions)
{
    fixture::orders_game t;
    t.living_agent(0);
    t.card(0, 5);
    t.living_agent(5);
    t.card(5, 12);
    t.living_agent(1, "B");
    t.card(1, 13, 0, false, false, "B");
    // Region A has card 5 in A.0 and card 12 in A.5, giving 10 + 20 = 30; region B's card 13 gives
    // -7; the total is 30 - 7 = 23.
    EXPECT_EQ(t.game.expenses_policies(t.entry("A")), 30.0);
    EXPECT_EQ(t.game.expenses_policies(t.entry("B")), -7.0);
    EXPECT_EQ(t.game.expenses_policies(), 23.0);
}

TEST(Expenses, UnknownCardsCostNothing)
{
    fixture::orders_game t;
    t.living_agent(3);
    // Card 99 is not among the priced cards, so it adds nothing and its slot is named in the log.
    t.card(3, 99);
    t.living_agent(4);
    t.card(4, 5);
    t.game.pending.added_policies[{"A", 4}] = 98;
    ClogCapture log;
    // The queued unknown card leaves the running card's cost as it was.
    EXPECT_EQ(t.game.expenses_policies(t.entry()), 10.0);
    EXPECT_NE(log.text().find("(expenses_policies)\tunknown card 99 in A.3\n"), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("(expenses_policies)\tunknown policy 98\n"), std::string::npos) << log.text();
}

TEST(Expenses, Recruitments)
{
    fixture::orders_game t;
    EXPECT_EQ(t.game.expenses_recruitment(), 0.0);
    EXPECT_EQ(t.game.expenses_recruitment(t.entry()), 0.0);
    EXPECT_EQ(t.game.recruit_cost(), 50.0);
    t.game.recruit_agent("A", 0, "Bo");
    t.game.recruit_agent("A", 5, "Cy");
    t.game.recruit_agent("A", 8, "Di");
    t.game.recruit_agent("B", 1, "Ed");
    ClogCapture log;
    // All four queued recruitments at 50 each make 200 for the whole game, while region A's own
    // figure leaves out slot 8 and logs it, giving 2 × 50 = 100.
    EXPECT_EQ(t.game.expenses_recruitment(), 200.0);
    EXPECT_EQ(t.game.expenses_recruitment(t.entry("A")), 100.0);
    EXPECT_EQ(t.game.expenses_recruitment(t.entry("B")), 50.0);
    // find and rfind agree only when the text occurs at most once, so with the next check the
    // out-of-range line appears exactly once over the three calls.
    EXPECT_EQ(log.text().find("out-of-range"), log.text().rfind("out-of-range")) << log.text();
    EXPECT_NE(log.text().find("(expenses_recruitment)\tcannot calculate agent "
                              "costs from out-of-range slot 8\n"),
              std::string::npos)
        << log.text();
    // Queued recruitments leave the price of one recruitment at 50.
    EXPECT_EQ(t.game.recruit_cost(), 50.0);
}

} // namespace
