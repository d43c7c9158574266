/*
 * Tests emissions::history as a series of globes, one per turn, whose last globe is the working
 * state. A new game holds one globe, each successful process call appends another, and preview
 * returns the globe a turn would produce without storing it or touching the queued orders. The
 * tests also cover the errors when no globe exists or a turn fails partway, reseeding of the last
 * globe's random engine, the grouping of dealers by pass, and the card and dealer maps that copies
 * of a history share.
 */
#include "emissions/turn/history.h"

#include "emissions/game_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using emissions::history;

// Valid turn indexes run from 0 to turn() - 1; any other must throw std::out_of_range carrying the
// message that a bounds-checked std::vector access gives in the GNU standard library.
void expect_range_error(const history& game, unsigned t)
{
    try {
        game.get_globe_for_turn(t);
        ADD_FAILURE() << "turn " << t << " did not throw";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "vector::_M_range_check");
    }
}

TEST(History, NewGameHasOneTurnWhoseGlobeIsTheLast)
{
    const emissions::globe start = fixture::plain_globe();
    const history game = fixture::new_game(start);
    EXPECT_EQ(game.turn(), 1u);
    // Index 0 and the last globe are one object, not copies.
    EXPECT_EQ(&game.get_globe_for_turn(0), &game.get_last_globe());
    expect_range_error(game, 1);
    // The largest unsigned value is refused the same way, with no wrap-around to a valid index.
    expect_range_error(game, 4294967295u);
    EXPECT_EQ(game.player_name, "Ada");
    EXPECT_EQ(game.honorific, "Dr");
    EXPECT_EQ(game.mission_filename, "missions/test.lua");
    fixture::expect_same_orders(game.pending, emissions::pending_actions());
    fixture::expect_same_globe(game.get_last_globe(), start);
}

TEST(History, LastTurnIndexGivesTheLastGlobe)
{
    history game = fixture::new_game(fixture::plain_globe());
    game.process(1);
    game.process(1);
    // Two turns after the first give three globes, indexes 0 to 2.
    EXPECT_EQ(game.turn(), 3u);
    EXPECT_EQ(&game.get_globe_for_turn(2), &game.get_last_globe());
    expect_range_error(game, 3);
}

// A loaded file may hold a game without any globe: every operation that
// needs the last globe refuses it instead of reading past the end.
TEST(History, GameWithoutGlobeRefusesTurnsAndReads)
{
    // Built from the maps alone, the history holds no globe, so turn() is 0 and even index 0 is
    // out of range.
    history game(std::make_shared<const emissions::card_map>(), std::make_shared<const emissions::dealer_map>());
    EXPECT_EQ(game.turn(), 0u);
    expect_range_error(game, 0);
    EXPECT_THROW(game.process(1), std::logic_error);
    EXPECT_THROW(game.preview(1, true), std::logic_error);
    EXPECT_THROW(game.get_last_globe(), std::logic_error);
    EXPECT_THROW(game.reseed(5), std::logic_error);
    // The refused calls leave the series empty.
    EXPECT_TRUE(game.series.empty());
}

TEST(History, ZeroYearTurnWarnsOnceCommitsAndEmptiesTheOrders)
{
    // Policies in the slots that the cancel, pause and unpause orders name, so
    // that every order applies without a warning.
    emissions::globe start = fixture::plain_globe();
    for (unsigned k : {1u, 2u, 3u})
        start.regions.at("north").slots[k].card = emissions::slot::card_info{7, 0, false, false};
    history game = fixture::new_game(start);
    fixture::queue_one_of_each(game.pending);
    ClogCapture log;
    game.process(0);
    // The log must start with the warning prefix, hold the zero-year message and have its first
    // newline as its last character, so the warning is the only line.
    EXPECT_EQ(log.text().find("logging::warning "), 0u) << log.text();
    EXPECT_NE(log.text().find(" (process)\tsimulation ran for 0 years; you must be testing, right?\n"),
              std::string::npos)
        << log.text();
    EXPECT_EQ(log.text().find('\n'), log.text().size() - 1) << "one line only: " << log.text();
    // The zero-year turn still commits a globe and clears every queued order.
    EXPECT_EQ(game.turn(), 2u);
    fixture::expect_same_orders(game.pending, emissions::pending_actions());
}

TEST(History, TurnOfYearsDoesNotWarn)
{
    history game = fixture::new_game(fixture::plain_globe());
    ClogCapture log;
    game.process(3);
    EXPECT_EQ(log.text(), "");
}

TEST(History, ReseedFollowsTheMinimalStandardRule)
{
    const struct {
        std::uint32_t seed;
        unsigned state;
    } cases[] = {{0, 1}, {2147483647u, 1}, {2147483648u, 1}, {4294967295u, 1}, {5, 5}, {2147483646u, 2147483646u}};
    for (const auto& c : cases) {
        history game = fixture::new_game(fixture::plain_globe());
        game.reseed(c.seed);
        EXPECT_TRUE(game.get_last_globe().rgen == std::minstd_rand(c.state)) << c.seed;
    }
}

TEST(History, ReseedTouchesOnlyTheLastGlobe)
{
    emissions::globe start = fixture::plain_globe();
    start.rgen.seed(1234);
    history game = fixture::new_game(start);
    game.process(1);
    game.reseed(5);
    // The first globe keeps the engine seeded with 1234.
    EXPECT_TRUE(game.get_globe_for_turn(0).rgen == std::minstd_rand(1234));
    EXPECT_TRUE(game.get_last_globe().rgen == std::minstd_rand(5));
}

TEST(History, PreviewWithoutOrdersEqualsTurnWithNothingQueued)
{
    const history plain = fixture::new_game(fixture::plain_globe());
    history queued = plain;
    fixture::queue_one_of_each(queued.pending);
    const emissions::pending_actions orders = queued.pending;

    // With false the preview ignores the queued orders, so it must equal a real turn taken by the
    // copy that has none queued.
    const emissions::globe previewed = queued.preview(2, false);
    history committed = plain;
    committed.process(2);
    fixture::expect_same_globe(previewed, committed.get_last_globe());

    // Neither kind of preview consumes or changes the queue, and no turn is added.
    fixture::expect_same_orders(queued.pending, orders);
    queued.preview(2, true);
    fixture::expect_same_orders(queued.pending, orders);
    EXPECT_EQ(queued.turn(), 1u);
}

TEST(History, PreviewStoresNothingAndRepeats)
{
    emissions::globe start = fixture::plain_globe();
    start.rgen.seed(99);
    const history game = fixture::new_game(start);
    // The last globe's engine still holds seed 99 after both previews, so both start from the same
    // state and must yield equal globes.
    fixture::expect_same_globe(game.preview(1, true), game.preview(1, true));
    EXPECT_TRUE(game.get_last_globe().rgen == std::minstd_rand(99));
    EXPECT_EQ(game.turn(), 1u);
}

// The climate model cannot run over an empty emission series, so the turn
// fails late, after every earlier step changed the working globe.
TEST(History, FailedTurnLeavesSeriesAndOrdersUnchanged)
{
    emissions::globe start = fixture::plain_globe();
    start.historical_emissions_co2.clear();
    start.historical_forcing.clear();
    history game = fixture::new_game(start);
    fixture::queue_one_of_each(game.pending);
    const emissions::pending_actions orders = game.pending;
    ClogCapture quiet;
    // Both the real turn and the preview throw; afterwards the turn count, the queue and the last
    // globe are as before, so the partly changed working globe is not kept.
    EXPECT_THROW(game.process(0), std::logic_error);
    EXPECT_THROW(game.preview(0, true), std::logic_error);
    EXPECT_EQ(game.turn(), 1u);
    fixture::expect_same_orders(game.pending, orders);
    fixture::expect_same_globe(game.get_last_globe(), start);
}

// A dealer with only its pass set, all that the grouping needs here.
emissions::dealer dealer_of_pass(unsigned pass)
{
    emissions::dealer d;
    d.pass = pass;
    return d;
}

TEST(History, DealersAreGroupedByPassInIdOrder)
{
    const history game = fixture::new_game(fixture::plain_globe(), {},
                                           {{3, dealer_of_pass(5)},
                                            {1, dealer_of_pass(5)},
                                            {2, dealer_of_pass(4294967295u)},
                                            {9, dealer_of_pass(0)}});
    // Groups come in ascending pass order, 0, 5 and the largest unsigned value; within pass 5, ids
    // 1 and 3 come out in id order although 3 was given first.
    const auto& groups = game.dealer_groups();
    ASSERT_EQ(groups.size(), 3u);
    auto group = groups.begin();
    EXPECT_EQ(group->first, 0u);
    ASSERT_EQ(group->second.size(), 1u);
    EXPECT_EQ(group->second[0].get().first, 9u);
    ++group;
    EXPECT_EQ(group->first, 5u);
    ASSERT_EQ(group->second.size(), 2u);
    EXPECT_EQ(group->second[0].get().first, 1u);
    EXPECT_EQ(group->second[1].get().first, 3u);
    ++group;
    EXPECT_EQ(group->first, 4294967295u);
    // The groups refer to the entries of the game's own dealer map.
    EXPECT_EQ(&group->second[0].get(), &*game.dealers().find(2));
}

TEST(History, CopiesShareTheMapsWhichOutliveTheirMakers)
{
    auto cards = std::make_shared<emissions::card_map>();
    (*cards)[4].economic_cost = 12.5;
    auto dealers = std::make_shared<emissions::dealer_map>();
    (*dealers)[1] = dealer_of_pass(300);
    std::weak_ptr<const emissions::card_map> watch = cards;
    // The history takes shared ownership of both maps, so the caller's pointers can be reset at
    // once.
    auto game = std::make_unique<history>(fixture::plain_globe(), "Ada", "Dr", "m.lua", cards, dealers);
    cards.reset();
    dealers.reset();
    const history copy = *game;
    // The copy refers to the same card map and the same dealer entries, not to copies of them.
    EXPECT_EQ(&copy.cards(), &game->cards());
    EXPECT_EQ(&copy.dealer_groups().at(300)[0].get(), &game->dealer_groups().at(300)[0].get());
    game.reset();
    // With the original history gone, the copy alone keeps the card map alive.
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(copy.cards().at(4).economic_cost, 12.5);
    EXPECT_EQ(copy.dealer_groups().at(300)[0].get().second.pass, 300u);
}

} // namespace
