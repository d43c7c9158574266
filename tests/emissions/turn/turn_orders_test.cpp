// Orders and policies through whole turns of a game.

#include "emissions/turn/eeffect_impl.h"
#include "emissions/turn/history.h"
#include "emissions/turn/support.h"

#include "emissions/game_fixture.h"
#include "emissions/world_fixture.h"
#include "orders_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using entries = std::vector<std::vector<std::string>>;
using actions = std::set<std::string>;

using fixture::counting;

TEST(TurnOrders, APolicyRunsItsThreeTurnsAndFreesTheSlot)
{
    emissions::card c;
    for (unsigned turn = 0; turn < 3; ++turn)
        c.effects[turn] = {counting("k")};
    c.popularity_cost = {{"green", 250}};
    // The slot 2 policy has keyed effects on three turns and a support cost tied to the green tag.
    fixture::orders_game t({{7, c}});
    t.region().tags["green"] = emissions::item<int>{4, std::nullopt};
    ClogCapture quiet;

    // Orders are only queued here and take effect when the turn is processed.
    t.game.recruit_agent("A", 2, "Bo");
    t.game.play_policy("A", 2, 7);
    std::vector<entries> turns;
    std::vector<double> support;
    // Each process adds a new last globe whose slot history holds only that turn's entries;
    // support is compared with the globe before it.
    for (int turn = 0; turn < 4; ++turn) {
        const double before = t.game.get_last_globe().regions.at("A").support;
        t.game.process(0);
        const emissions::region& a = t.game.get_last_globe().regions.at("A");
        turns.push_back(a.slot_history[2]);
        support.push_back(a.support - before);
    }
    // The first turn applies the recruit and play orders before processing key 0; the third turn
    // expires the card, so the fourth writes nothing.
    EXPECT_EQ(turns, (std::vector<entries>{{{"recruited", "Bo"}, {"played", "7"}, {"processed", "7", "0", "3"}},
                                           {{"processed", "7", "1", "2"}},
                                           {{"processed", "7", "2", "1"}, {"expired", "7"}},
                                           {}}));
    // Only the first turn changes support.
    EXPECT_NE(support[0], 0.0);
    EXPECT_EQ(support[1], 0.0);
    EXPECT_EQ(support[2], 0.0);
    // The agent stays and the slot is empty, so play is the only offered action.
    EXPECT_EQ(t.game.available_actions({"A", 2}), actions{"play"});
}

TEST(TurnOrders, AllSixKindsApplyInTheirOrder)
{
    fixture::orders_game t;
    // Slot 0 starts with card 5, and slot 1 with card 12, paused at turn 1.
    t.living_agent(0);
    t.card(0, 5);
    t.living_agent(1);
    t.card(1, 12, 1, true);
    // Cancel, play, unpause, recruit, play and abandon are queued across two regions; the
    // histories show cancel before play in slot 0 and recruit before play in B's slot 3.
    t.game.cancel_slot("A", 0);
    t.game.play_policy("A", 0, 12);
    t.game.unpause_slot("A", 1);
    t.game.recruit_agent("B", 3, "Cy");
    t.game.play_policy("B", 3, 5);
    t.game.abandon_region("B");
    ClogCapture quiet;
    t.game.process(0);
    const emissions::globe& g = t.game.get_last_globe();
    const emissions::region& a = g.regions.at("A");
    // The priced cards have no effects: they run once and expire at once.
    EXPECT_EQ(a.slot_history[0], (entries{{"cancelled", "5"}, {"played", "12"}, {"expired", "12"}}));
    EXPECT_EQ(a.slot_history[1], (entries{{"unpaused", "12", "1"}, {"expired", "12"}}));
    const emissions::region& b = g.regions.at("B");
    EXPECT_TRUE(b.abandoned);
    EXPECT_EQ(b.slot_history[3], (entries{{"recruited", "Cy"}, {"played", "5"}, {"expired", "5"}}));
    // Processing consumes every queued order, leaving pending empty.
    fixture::expect_same_orders(t.game.pending, emissions::pending_actions());
}

TEST(TurnOrders, AnAgentKilledByItsPolicyLeavesAfterTheNextTurn)
{
    emissions::card deadly;
    // A death chance of 1.0 kills the agent the first time the policy runs.
    deadly.default_effects = std::vector<emissions::effect>{emissions::eff::make_agent_death(1.0)};
    fixture::orders_game t({{8, deadly}});
    t.living_agent(4);
    t.card(4, 8);
    ClogCapture quiet;
    t.game.process(0);
    const emissions::slot& killed = t.game.get_last_globe().regions.at("A").slots[4];
    // The kill is recorded, then the policy fails at turn 1 and is cancelled, so card 8 is both
    // the killer and the cancelled card.
    EXPECT_EQ(t.game.get_last_globe().regions.at("A").slot_history[4],
              (entries{{"killed", "Ann", "8"}, {"failed", "8", "1"}}));
    ASSERT_TRUE(killed.agent && killed.agent->dead);
    EXPECT_EQ(killed.agent->dead->turns, 1u);
    EXPECT_EQ(killed.agent->dead->killer_card, 8u);
    EXPECT_EQ(killed.agent->dead->cancelled_card, 8u);
    EXPECT_FALSE(killed.card);
    // While the dead agent still holds the slot only recruit is offered; the next turn removes the
    // agent.
    EXPECT_EQ(t.game.available_actions({"A", 4}), actions{"recruit"});
    t.game.process(0);
    EXPECT_FALSE(t.game.get_last_globe().regions.at("A").slots[4].agent);
}

// Everything the slots hold, field by field.
void expect_same_slots(const emissions::globe& x, const emissions::globe& y)
{
    // Regions are walked side by side in map order, so both globes must hold the same names.
    // ASSERT failures return only from this helper.
    ASSERT_EQ(x.regions.size(), y.regions.size());
    for (auto p = x.regions.begin(), q = y.regions.begin(); p != x.regions.end(); ++p, ++q) {
        for (std::size_t k = 0; k < p->second.slots.size(); ++k) {
            const emissions::slot& s = p->second.slots[k];
            const emissions::slot& u = q->second.slots[k];
            ASSERT_EQ(s.agent.has_value(), u.agent.has_value());
            if (s.agent) {
                EXPECT_EQ(s.agent->name, u.agent->name);
                EXPECT_EQ(s.agent->dead.has_value(), u.agent->dead.has_value());
            }
            ASSERT_EQ(s.card.has_value(), u.card.has_value());
            if (s.card) {
                EXPECT_EQ(s.card->id, u.card->id);
                EXPECT_EQ(s.card->turns, u.card->turns);
                EXPECT_EQ(s.card->paused, u.card->paused);
                EXPECT_EQ(s.card->stalled, u.card->stalled);
            }
        }
    }
}

// Policies whose checks draw from the globe's generator and whose effects
// change the economy, and a game of six regions that queues an order in every
// region each turn.
struct replay {
    // Both cards run a requirement that draws from the globe's generator, so a preview and the
    // real turn agree only if they draw the same sequence.
    static emissions::card_map policies()
    {
        emissions::card coin;
        coin.requirements = {[](const emissions::history&, const emissions::globe&, std::minstd_rand& rgen,
                                const emissions::const_region_ref&) {
            // Passes whenever the draw is not a multiple of 3.
            return emissions::requirement_result{rgen() % 3 != 0, std::nullopt};
        }};
        coin.effects[0] = {counting("coin")};
        coin.default_effects =
            std::vector<emissions::effect>{[](const unsigned&, const std::optional<unsigned>&, emissions::globe&,
                                              const emissions::region_ref& region) {
                emissions::region& r = region->get().second;
                emissions::eff::result changes;
                const double before = r.industry_robots;
                // Each run grows industry robots by 5% and reports the before and after values as
                // a change.
                r.industry_robots *= 1.05;
                changes.r_attr.push_back({"industry_robots", {before, r.industry_robots}});
                return changes;
            }};
        coin.economic_cost = 3.0;
        coin.popularity_cost = {{"coin", 100}};
        emissions::card strict = coin;
        // strict copies coin, is cancelled on failure, and may kill its agent with chance 0.3.
        strict.cancel_on_fail = true;
        strict.default_effects->push_back(emissions::eff::make_agent_death(0.3));
        return {{1, coin}, {2, strict}};
    }

    static void queue_turn(emissions::history& game, unsigned turn)
    {
        for (const auto& entry : game.get_last_globe().regions) {
            // Every region is ordered in slot turn % 6, so each slot is tried once over six turns.
            const unsigned k = turn % 6;
            const actions offered = game.available_actions({entry.first, k});
            if (offered.count("recruit"))
                game.recruit_agent(entry.first, k, "agent" + std::to_string(turn));
            if (offered.count("pause"))
                game.pause_slot(entry.first, k);
            // Available actions are asked for again because a recruit just queued can make play
            // available; the card alternates between 1 and 2 by turn.
            if (game.available_actions({entry.first, k}).count("play"))
                game.play_policy(entry.first, k, 1 + turn % 2);
        }
    }

    static std::vector<emissions::globe> run(bool check_preview)
    {
        emissions::globe start = world_fixture::plausible_globe(6);
        // A fixed seed gives both runs the same starting generator.
        start.rgen.seed(2024);
        emissions::history game = fixture::new_game(start, policies());
        std::vector<emissions::globe> committed;
        for (unsigned turn = 0; turn < 5; ++turn) {
            queue_turn(game, turn);
            if (check_preview) {
                // The preview must match the globe and slots that processing the same turn then
                // commits.
                const emissions::globe previewed = game.preview(1, true);
                game.process(1);
                fixture::expect_same_globe(previewed, game.get_last_globe());
                expect_same_slots(previewed, game.get_last_globe());
            } else {
                game.process(1);
            }
            committed.push_back(game.get_last_globe());
        }
        return committed;
    }
};

TEST(TurnOrders, SameSeedSameGlobesAndPreviewMatchesTheTurn)
{
    ClogCapture quiet;
    // The run with previews and the run without must give identical globes turn by turn, so
    // previewing leaves the game unchanged.
    const std::vector<emissions::globe> first = replay::run(true);
    const std::vector<emissions::globe> second = replay::run(false);
    ASSERT_EQ(first.size(), second.size());
    std::size_t entries_written = 0;
    for (std::size_t turn = 0; turn < first.size(); ++turn) {
        fixture::expect_same_globe(first[turn], second[turn]);
        expect_same_slots(first[turn], second[turn]);
        // Counts every slot history entry written over the five turns.
        for (const auto& entry : first[turn].regions)
            for (const auto& list : entry.second.slot_history)
                entries_written += list.size();
    }
    // The game really played: orders applied and policies ran.
    EXPECT_GT(entries_written, 30u);
}

} // namespace
