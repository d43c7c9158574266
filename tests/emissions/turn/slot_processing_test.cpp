// The policies in the slots at the turn start and the turn end.

#include "emissions/turn/detail/slot_processing.h"
#include "emissions/turn/support.h"

#include "orders_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using entries = std::vector<std::vector<std::string>>;

using fixture::counting;

// A requirement that holds while `*holds` is set.
emissions::requirement while_set(std::shared_ptr<bool> holds)
{
    // The lambda holds a copy of the shared pointer, so flipping the flag after the card is built
    // changes what later checks see; the optional second part is left empty.
    return [holds](const emissions::history&, const emissions::globe&, std::minstd_rand&,
                   const emissions::const_region_ref&) {
        return emissions::requirement_result{*holds, std::nullopt};
    };
}

// A card whose effects keyed 0, 1 and 2 count in "k0", "k1", "k2" and whose
// support cost depends on the region tag "green".
emissions::card three_turns()
{
    emissions::card c;
    // Effects are keyed by the turn they apply on, here turns 0, 1 and 2.
    for (unsigned turn = 0; turn < 3; ++turn)
        c.effects[turn] = {counting("k" + std::to_string(turn))};
    // The cost depends on the region's "green" tag, so tests set that tag before pricing the card.
    c.popularity_cost = {{"green", 250}};
    return c;
}

// set_cards builds a fresh game, resetting regions, slots and cards, but support is never reset
// and keeps adding up over every start call.
struct slots_fixture : ::testing::Test {
    void set_cards(emissions::card_map more) { t = fixture::orders_game(std::move(more)); }

    // The current globe is the last in the game's series, and the slot functions change it in
    // place.
    emissions::globe& g() { return t.game.series.back(); }
    emissions::region_entry& entry() { return *g().regions.find("A"); }
    emissions::region& a() { return entry().second; }

    void start() { emissions::process_slots_start(g(), entry(), t.game.cards(), support); }
    void end() { emissions::process_slots_end(t.game, g(), entry(), t.game.cards()); }

    fixture::orders_game t;
    emissions::support_changes support;
};

TEST_F(slots_fixture, ThreeKeyedTurnsThenExpiry)
{
    set_cards({{7, three_turns()}});
    // A positive tag value makes the card's support cost nonzero.
    t.region().tags["green"] = emissions::item<int>{4, std::nullopt};
    const double cost = emissions::calc_support_cost(t.region(), t.game.cards().at(7));
    ASSERT_NE(cost, 0.0);
    t.living_agent(2);
    t.card(2, 7);
    std::vector<double> paid;
    // support["A"] is a running total, so reading cost after each of the three starts shows that
    // only the first turn pays.
    for (int turn = 0; turn < 3; ++turn) {
        start();
        paid.push_back(support["A"]);
    }
    // Each processed entry holds the card id, the effect key applied and the turns remaining,
    // counting 3 down to 1; the start after the last key removes the card.
    EXPECT_EQ(a().slot_history[2], (entries{{"processed", "7", "0", "3"},
                                            {"processed", "7", "1", "2"},
                                            {"processed", "7", "2", "1"},
                                            {"expired", "7"}}));
    EXPECT_EQ(paid, (std::vector<double>{cost, cost, cost}));
    EXPECT_FALSE(a().slots[2].card);
    // Both counting effects and the play tags end up set permanently once.
    for (const char* tag : {"k0", "k1", "k2", "played_card_7", "justplayed_card_7"})
        EXPECT_EQ(a().tags.at(tag).perm, 1) << tag;
}

// A card's keyed and default effects, the remaining counts its processed entries should show, and
// whether it leaves the slot within five starts.
struct run_length_case {
    const char* name;
    std::vector<unsigned> keys;
    bool default_effects;
    std::vector<unsigned> remaining;
    bool expires;
};

// Turn starts a card runs at, read from its "processed" entries over five
// turn starts; every effect changes something.
const std::vector<run_length_case> run_lengths = {
    {"no keyed effects", {}, false, {}, true},
    // The first turn applies nothing keyed, so it has no entry.
    {"keys 1 and 2", {1, 2}, false, {2, 1}, true},
    {"default effects only", {}, true, {1, 1, 1, 1, 1}, false},
    {"default effects and key 1", {1}, true, {2, 1, 0, 4294967295u, 4294967294u}, false},
};

// set_cards resets the game for each case, so slot 0 starts empty every time.
TEST_F(slots_fixture, RunLengthsAndRemainingTurns)
{
    for (const run_length_case& c : run_lengths) {
        emissions::card card;
        for (unsigned key : c.keys)
            card.effects[key] = {counting("k")};
        // Default effects run on every turn, which keeps such cards from expiring.
        if (c.default_effects)
            card.default_effects = std::vector<emissions::effect>{counting("d")};
        set_cards({{7, card}});
        t.living_agent(0);
        t.card(0, 7);
        for (int turn = 0; turn < 5; ++turn)
            start();
        std::vector<unsigned> remaining;
        // Only processed entries carry the remaining count at index 3. With default effects and
        // key 1 the count runs 2, 1, 0 and keeps going down through unsigned wrap-around.
        for (const auto& e : a().slot_history[0])
            if (e[0] == "processed")
                remaining.push_back(static_cast<unsigned>(std::stoul(e[3])));
        EXPECT_EQ(remaining, c.remaining) << c.name;
        EXPECT_EQ(!a().slots[0].card, c.expires) << c.name;
        EXPECT_EQ(a().slot_history[0].back()[0], c.expires ? "expired" : "processed") << c.name;
    }
}

TEST_F(slots_fixture, NothingChangedCountsTheTurnWithoutAnEntry)
{
    // counting("") changes nothing, so these turns leave no history entry.
    emissions::card quiet;
    quiet.effects[0] = {counting("")};
    quiet.effects[1] = {counting("")};
    set_cards({{7, quiet}});
    t.living_agent(0);
    t.card(0, 7);
    start();
    // The turn is still counted; the second start finds no keyed effect left and expires the card.
    EXPECT_EQ(a().slots[0].card->turns, 1u);
    EXPECT_TRUE(a().slot_history[0].empty());
    start();
    EXPECT_EQ(a().slot_history[0], (entries{{"expired", "7"}}));
}

TEST_F(slots_fixture, TurnStartSkipsWhatCannotRun)
{
    set_cards({{7, three_turns()}});
    t.region().tags["green"] = emissions::item<int>{4, std::nullopt};
    t.card(0, 7); // no agent
    t.living_agent(1);
    t.card(1, 7, 0, true); // paused
    t.living_agent(2);
    t.card(2, 7, 0, false, true); // stalled
    t.living_agent(3);
    t.card(3, 99, 1); // unknown card
    t.dead_agent(4);
    t.card(4, 7, 1); // a dead agent's policy runs
    // Captures the log so the skip message for the unknown card can be checked.
    ClogCapture log;
    start();
    // The skip message for slot A.3 must appear in the log.
    EXPECT_EQ(log.text().find("(process_slots_start)\tskipped slot A.3: unknown card 99\n") == std::string::npos, false)
        << log.text();
    // Slots with no agent, a paused card or a stalled card do not advance; the unknown card still
    // moves to 1, and the dead agent's policy moves from 1 to 2.
    for (unsigned k : {0u, 1u, 2u})
        EXPECT_EQ(a().slots[k].card->turns, 0u) << k;
    EXPECT_EQ(a().slots[3].card->turns, 1u);
    EXPECT_EQ(a().slots[4].card->turns, 2u);
    // Only the policy past its first turn ran: nothing was paid.
    EXPECT_EQ(support.count("A"), 0u);
}

TEST_F(slots_fixture, TwoSlotsOfOneCardPayEachOnItsFirstTurn)
{
    set_cards({{7, three_turns()}});
    t.region().tags["green"] = emissions::item<int>{4, std::nullopt};
    const double cost = emissions::calc_support_cost(t.region(), t.game.cards().at(7));
    t.living_agent(0);
    t.card(0, 7);
    t.living_agent(1);
    t.card(1, 7);
    start();
    // Support is charged per slot, so two first turns of the same card cost twice.
    EXPECT_EQ(support["A"], 2 * cost);
    EXPECT_EQ(a().slots[0].card->turns, 1u);
    EXPECT_EQ(a().slots[1].card->turns, 1u);
}

struct failing_fixture : slots_fixture {
    // Shared by every requirement with_card builds; it starts false, so each check fails until a
    // test sets it.
    std::shared_ptr<bool> holds = std::make_shared<bool>(false);

    // Puts the three-turn card with the toggled requirement in slot 0 under a living agent.
    void with_card(bool cancel_on_fail)
    {
        emissions::card c = three_turns();
        c.requirements = {while_set(holds)};
        c.cancel_on_fail = cancel_on_fail;
        set_cards({{7, c}});
        t.living_agent(0);
        t.card(0, 7);
    }
};

TEST_F(failing_fixture, CancelOnFailFreesTheSlot)
{
    with_card(true);
    start();
    // The start processes key 0; the end finds the requirement failing, records the failure at
    // turn 1 and, with cancel_on_fail, removes the card while the agent stays.
    end();
    EXPECT_EQ(a().slot_history[0], (entries{{"processed", "7", "0", "3"}, {"failed", "7", "1"}}));
    EXPECT_FALSE(a().slots[0].card);
    EXPECT_TRUE(a().slots[0].agent);
}

TEST_F(failing_fixture, StallsEachFailingTurnAndWaits)
{
    with_card(false);
    start();
    // Without cancel_on_fail each failing end records a stall, and the start in between does not
    // advance the stalled card, so its turn count stays 1.
    end();
    start();
    end();
    EXPECT_EQ(a().slot_history[0],
              (entries{{"processed", "7", "0", "3"}, {"stalled", "7", "1"}, {"stalled", "7", "1"}}));
    EXPECT_TRUE(a().slots[0].card->stalled);
    EXPECT_EQ(a().slots[0].card->turns, 1u);
    *holds = true;
    // Once the requirement holds, the next end clears the stall and the following start resumes at
    // key 1 with 2 turns left.
    end();
    EXPECT_FALSE(a().slots[0].card->stalled);
    start();
    EXPECT_EQ(a().slot_history[0].back(), (std::vector<std::string>{"processed", "7", "1", "2"}));
}

TEST_F(failing_fixture, PausedPoliciesAreCheckedToo)
{
    with_card(false);
    a().slots[0].card->paused = true;
    // The end checks a paused card's requirements too, stalling it without unpausing it.
    end();
    EXPECT_TRUE(a().slots[0].card->stalled);
    EXPECT_TRUE(a().slots[0].card->paused);
}

TEST_F(slots_fixture, TurnEndOfDeadAgents)
{
    emissions::card c;
    c.requirements = {while_set(std::make_shared<bool>(false))};
    set_cards({{7, c}});
    // Slot 0 holds an agent that is already dead, plus an unknown card 99 that is paused and
    // stalled.
    a().slots[0].agent = emissions::agent_info{"Ann", emissions::agent_info::death_info{0, 3u, {}, 1u}};
    t.card(0, 99, 2, true, true);
    t.dead_agent(1);
    t.card(1, 7, 4);
    t.dead_agent(2);
    t.card(3, 7); // no agent: not checked
    t.living_agent(4);
    t.card(4, 98);
    ClogCapture log;
    end();
    // The unknown card fails and is written into the death record as the cancelled card; the
    // record now counts 1 turn and still names killer card 3.
    EXPECT_EQ(a().slot_history[0], (entries{{"failed", "99", "2"}}));
    ASSERT_TRUE(a().slots[0].agent);
    EXPECT_EQ(a().slots[0].agent->dead->turns, 1u);
    EXPECT_EQ(a().slots[0].agent->dead->cancelled_card, 99u);
    EXPECT_EQ(a().slots[0].agent->dead->killer_card, 3u);
    // Slot 1's dead agent leaves along with its failed card 7; slot 2's dead agent had no card,
    // leaves and writes nothing.
    EXPECT_EQ(a().slot_history[1], (entries{{"failed", "7", "4"}}));
    EXPECT_FALSE(a().slots[1].agent);
    EXPECT_FALSE(a().slots[1].card);
    EXPECT_FALSE(a().slots[2].agent);
    EXPECT_TRUE(a().slot_history[2].empty());
    EXPECT_TRUE(a().slots[3].card);
    EXPECT_TRUE(a().slot_history[3].empty());
    EXPECT_TRUE(a().slots[4].card);
    // Card 98 is not in the card map, so the end logs it and leaves the card in place.
    EXPECT_NE(log.text().find("(process_slots_end)\tunknown policy 98\n"), std::string::npos) << log.text();
}

} // namespace
