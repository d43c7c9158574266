// Applying the queued orders to the working globe of a turn.

#include "emissions/turn/history.h"

#include "orders_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using entries = std::vector<std::vector<std::string>>;

struct handler_fixture : ::testing::Test {
    handler_fixture()
    {
        t.living_agent(1);
        t.card(2, 12, 3);
        t.dead_agent(3);
        g = t.game.get_last_globe();
    }

    emissions::region& a() { return g.regions.at("A"); }

    fixture::orders_game t;
    emissions::globe g;
};

// apply runs one handler of the history on the working globe, and line is the warning that the
// refusal must log.
struct refusal_case {
    const char* name;
    std::function<void(const emissions::history&, emissions::globe*)> apply;
    const char* line;
};

const std::vector<refusal_case> refusals = {
    {"abandon unknown", [](auto& h, auto g) { h.process_abandon_regions("Z", g); },
     "(process_abandon_regions)\tnot abandoning unknown region Z\n"},
    {"recruit unknown",
     [](auto& h, auto g) {
         // Z is not a region of this game.
         h.process_recruit_agents({{"Z", 1}, "Bo"}, g);
     },
     "(process_recruit_agents)\tnot recruiting agent into non-existent region "
     "Z\n"},
    {"recruit out of range",
     [](auto& h, auto g) {
         h.process_recruit_agents({{"A", 7}, "Bo"}, g);
     },
     "(process_recruit_agents)\tnot recruiting agent into out-of-range slot "
     "7\n"},
    {"recruit occupied",
     [](auto& h, auto g) {
         // A.1 already has Ann, so a second agent is refused and the present agent's name is
         // logged.
         h.process_recruit_agents({{"A", 1}, "Bo"}, g);
     },
     "(process_recruit_agents)\tnot recruiting agent into A.1 already occupied "
     "by Ann\n"},
    {"cancel unknown",
     [](auto& h, auto g) {
         h.process_cancel_policies({"Z", 1}, g);
     },
     "(process_cancel_policies)\tnot cancelling policy on non-existent region "
     "Z\n"},
    {"cancel out of range",
     [](auto& h, auto g) {
         h.process_cancel_policies({"A", 6}, g);
     },
     "(process_cancel_policies)\tnot cancelling policy on non-existent slot "
     "A.6\n"},
    {"cancel empty",
     [](auto& h, auto g) {
         // A.1 has an agent but no card, which counts as an empty slot for cancel, pause and
         // unpause.
         h.process_cancel_policies({"A", 1}, g);
     },
     "(process_cancel_policies)\tnot cancelling policy in empty slot A.1\n"},
    {"play unknown",
     [](auto& h, auto g) {
         h.process_play_policies({{"Z", 1}, 5}, g);
     },
     "(process_play_policies)\tnot playing policy on non-existent region "
     "Z.1\n"},
    {"play out of range",
     [](auto& h, auto g) {
         h.process_play_policies({{"A", 6}, 5}, g);
     },
     "(process_play_policies)\tnot playing policy on non-existent slot A.6\n"},
    {"play occupied",
     [](auto& h, auto g) {
         // The refusal shows the slot's card as id@turns, here 12@3 from the fixture.
         h.process_play_policies({{"A", 2}, 5}, g);
     },
     "(process_play_policies)\tnot playing policy into A.2 containing 12@3\n"},
    {"pause unknown",
     [](auto& h, auto g) {
         h.process_pause_policies({"Z", 1}, g);
     },
     "(process_pause_policies)\tnot pausing policy in non-existent region "
     "Z.1\n"},
    {"pause out of range",
     [](auto& h, auto g) {
         h.process_pause_policies({"A", 6}, g);
     },
     "(process_pause_policies)\tnot pausing policy in non-existent slot A.6\n"},
    {"pause empty",
     [](auto& h, auto g) {
         h.process_pause_policies({"A", 1}, g);
     },
     "(process_pause_policies)\tnot pausing policy in empty slot A.1\n"},
    {"unpause unknown",
     [](auto& h, auto g) {
         h.process_unpause_policies({"Z", 1}, g);
     },
     "(process_unpause_policies)\tnot unpausing policy in non-existent region "
     "Z.1\n"},
    {"unpause out of range",
     [](auto& h, auto g) {
         h.process_unpause_policies({"A", 6}, g);
     },
     "(process_unpause_policies)\tnot unpausing policy in non-existent slot "
     "A.6\n"},
    {"unpause empty",
     [](auto& h, auto g) {
         h.process_unpause_policies({"A", 1}, g);
     },
     "(process_unpause_policies)\tnot unpausing policy in empty slot A.1\n"},
};

// The same g runs through every case, and each refusal must log exactly one line and leave g equal
// to the copy taken just before it, so no case depends on an earlier one; the fixture's card turns
// and agent name are also checked field by field.
TEST_F(handler_fixture, RefusedOrdersLogOneLineAndChangeNothing)
{
    for (const refusal_case& c : refusals) {
        emissions::globe before = g;
        ClogCapture log;
        c.apply(t.game, &g);
        const std::string text = log.text();
        EXPECT_NE(text.find(c.line), std::string::npos) << c.name << "\n" << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << c.name << "\n" << text;
        fixture::expect_same_globe(before, g);
        EXPECT_EQ(a().slots[2].card->turns, 3u);
        EXPECT_EQ(a().slots[1].agent->name, "Ann");
    }
}

TEST_F(handler_fixture, AbandonTouchesOnlyTheFlag)
{
    ClogCapture log;
    // Abandoning twice keeps the flag set with no warning, writes nothing to any slot history and
    // leaves the card's turn count alone.
    t.game.process_abandon_regions("A", &g);
    EXPECT_TRUE(a().abandoned);
    t.game.process_abandon_regions("A", &g);
    EXPECT_TRUE(a().abandoned);
    EXPECT_EQ(log.text(), "");
    for (const auto& history : a().slot_history)
        EXPECT_TRUE(history.empty());
    EXPECT_EQ(a().slots[2].card->turns, 3u);
}

TEST_F(handler_fixture, RecruitReplacesADeadAgentAndKeepsThePolicy)
{
    // Card 5 after 2 turns, paused, placed in the dead agent's slot.
    a().slots[3].card = emissions::slot::card_info{5, 2, true, false};
    // Recruiting into the dead agent's slot puts in a living agent and records only the
    // recruitment, while the card and its turns stay.
    t.game.process_recruit_agents({{"A", 3}, "Bo"}, &g);
    t.game.process_recruit_agents({{"A", 0}, "Cy"}, &g);
    EXPECT_EQ(a().slots[3].agent->name, "Bo");
    EXPECT_FALSE(a().slots[3].agent->dead);
    EXPECT_EQ(a().slots[3].card->turns, 2u);
    EXPECT_EQ(a().slot_history[3], (entries{{"recruited", "Bo"}}));
    EXPECT_EQ(a().slots[0].agent->name, "Cy");
}

TEST_F(handler_fixture, CancelThenPlayReplacesThePolicy)
{
    // The stall flag on card 12 must not pass to the card that replaces it.
    a().slots[2].card->stalled = true;
    t.game.process_cancel_policies({"A", 2}, &g);
    t.game.process_play_policies({{"A", 2}, 5}, &g);
    // A cancel then a play in one turn records both steps in that order and leaves a fresh card:
    // id 5, zero turns, neither paused nor stalled.
    EXPECT_EQ(a().slot_history[2], (entries{{"cancelled", "12"}, {"played", "5"}}));
    const emissions::slot::card_info& card = *a().slots[2].card;
    EXPECT_EQ(card.id, 5u);
    EXPECT_EQ(card.turns, 0u);
    EXPECT_FALSE(card.paused);
    EXPECT_FALSE(card.stalled);
}

TEST_F(handler_fixture, PlayThenPauseInAnEmptySlot)
{
    // Card 77 is unknown; it is placed all the same.
    t.game.process_play_policies({{"A", 0}, 77}, &g);
    t.game.process_pause_policies({"A", 0}, &g);
    // An unknown id is accepted, and the pause entry carries the card id and its turns, here 77
    // and 0.
    EXPECT_EQ(a().slot_history[0], (entries{{"played", "77"}, {"paused", "77", "0"}}));
    EXPECT_TRUE(a().slots[0].card->paused);
}

TEST_F(handler_fixture, PauseAndUnpauseDoNotTestThePresentState)
{
    a().slots[2].card->stalled = true;
    // Pausing a paused card and unpausing a running one are both applied and recorded, four
    // entries in all, while the stall flag and turns stay as they were.
    for (int i = 0; i < 2; ++i)
        t.game.process_pause_policies({"A", 2}, &g);
    EXPECT_TRUE(a().slots[2].card->paused);
    for (int i = 0; i < 2; ++i)
        t.game.process_unpause_policies({"A", 2}, &g);
    EXPECT_FALSE(a().slots[2].card->paused);
    EXPECT_TRUE(a().slots[2].card->stalled);
    EXPECT_EQ(a().slots[2].card->turns, 3u);
    EXPECT_EQ(
        a().slot_history[2],
        (entries{{"paused", "12", "3"}, {"paused", "12", "3"}, {"unpaused", "12", "3"}, {"unpaused", "12", "3"}}));
}

TEST_F(handler_fixture, BannedAndAbandonedRegionsTakeOrders)
{
    // The handlers ignore the banned and abandoned flags; for such regions the refusal shows up in
    // available_actions instead.
    a().banned = true;
    a().abandoned = true;
    t.game.process_recruit_agents({{"A", 0}, "Bo"}, &g);
    t.game.process_play_policies({{"A", 0}, 5}, &g);
    EXPECT_TRUE(a().slots[0].agent);
    EXPECT_TRUE(a().slots[0].card);
}

} // namespace
