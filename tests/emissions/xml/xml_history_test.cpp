// The saved form of a game: the history with its globes, names and queued
// orders, read into a fresh game.

#include "emissions/game_fixture.h"
#include "support/test_support.h"
#include "xml_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using strings = std::vector<std::string>;

std::string save(const emissions::history& game)
{
    // The archive sits in its own scope, so it is destroyed and has finished writing before the
    // stream's text is taken.
    std::ostringstream out;
    {
        emissions::xml_oarchive archive(out);
        emissions::write_history(archive, game);
    }
    return out.str();
}

emissions::history load(const std::string& text, const emissions::history& like)
{
    std::istringstream in(text);
    emissions::xml_iarchive archive(in);
    // The game is read with copies of the card and dealer maps of `like`, so the read game can be
    // compared with it and played on.
    return emissions::read_history(archive, std::make_shared<const emissions::card_map>(like.cards()),
                                   std::make_shared<const emissions::dealer_map>(like.dealers()));
}

TEST(XmlHistory, NewGameWritesOneGlobeThreeNamesAndNoOrders)
{
    const emissions::history game = fixture::new_game(fixture::plain_globe());
    const std::string text = save(game);
    // A new game's history holds its series of globes, the three names, the mission file and the
    // pending orders, in that order.
    EXPECT_EQ(xml::children(text, {"history"}),
              (strings{"series", "player_name", "honorific", "mission_filename", "pending"}));
    EXPECT_EQ(xml::content(text, "count"), "1");
    EXPECT_EQ(xml::content(text, "item_version"), "1");
    EXPECT_EQ(xml::content(text, "player_name"), "Ada");
    EXPECT_EQ(xml::content(text, "mission_filename"), "missions/test.lua");
    const strings orders = {"abandoned_regions", "added_agents",      "cancelled_policies",
                            "paused_policies",   "unpaused_policies", "added_policies"};
    // Every order list is written even when empty, each with a count of 0 and an item version.
    EXPECT_EQ(xml::children(text, {"history", "pending"}), orders);
    for (const std::string& list : orders) {
        EXPECT_EQ(xml::children(text, {"history", "pending", list}), (strings{"count", "item_version"})) << list;
        EXPECT_EQ(xml::content(text, "count", xml::find_tag(text, list)), "0") << list;
    }

    const emissions::history read = load(text, game);
    EXPECT_EQ(read.turn(), 1u);
    EXPECT_EQ(read.honorific, "Dr");
    fixture::expect_same_globe(read.get_last_globe(), game.get_last_globe());
    // Writing the read game again must give the same text, so no element is lost or changed on the
    // way.
    EXPECT_EQ(save(read), text);
}

TEST(XmlHistory, QueuedOrdersKeepTheirSlotsAndCards)
{
    emissions::history game = fixture::new_game(fixture::plain_globe());
    fixture::queue_one_of_each(game.pending);
    // Slot numbers up to 4294967295 and card ids up to 4000000000 are queued, so unsigned values
    // near their upper limit must survive the text form.
    game.pending.added_policies[{"east", 0}] = 12;
    game.pending.added_policies[{"east", 5}] = 4000000000u;
    game.pending.added_agents[{"east", 6}] = "Cy";
    game.pending.paused_policies.insert({"north", 4294967295u});
    const std::string text = save(game);

    // A map entry keyed by region and slot is written as a nested pair: the item's first is the
    // key pair and its second is the value.
    EXPECT_EQ(xml::children(text, {"history", "pending", "added_agents", "item"}), (strings{"first", "second"}));
    EXPECT_EQ(xml::children(text, {"history", "pending", "added_agents", "item", "first"}),
              (strings{"first", "second"}));
    EXPECT_EQ(xml::content(text, "second", xml::find_tag(text, "added_policies")), "0");

    const emissions::history read = load(text, game);
    fixture::expect_same_orders(read.pending, game.pending);
    EXPECT_EQ(read.pending.added_agents.at({"east", 6}), "Cy");
    EXPECT_EQ(save(read), text);
}

TEST(XmlHistory, RecruitmentOutOfRangeSurvivesAndIsRefusedByTheNextTurn)
{
    emissions::history game = fixture::new_game(fixture::plain_globe({"east"}));
    // Slot 6 is out of range for the region, but the order is still queued, saved and read back.
    game.pending.added_agents[{"east", 6}] = "Cy";
    emissions::history read = load(save(game), game);

    ClogCapture log;
    read.process(0);
    // The refusal only comes when the next turn handles the order, and it is written to the log.
    EXPECT_NE(log.text().find("not recruiting agent into out-of-range slot 6"), std::string::npos) << log.text();
}

// Three regions played for a few turns, with every kind of order queued for
// the next one.
emissions::history played_game()
{
    emissions::globe start = fixture::plain_globe({"east", "north", "west"});
    start.tags["war"].perm = 1;
    start.regions.at("west").tags["drought_1"].temp = 2;
    // A fixed seed makes the played turns repeatable, and the generator's state is part of what is
    // saved.
    start.rgen.seed(4242);
    emissions::history game = fixture::new_game(start);
    for (unsigned turn = 0; turn < 3; ++turn) {
        // Each of the three turns recruits an agent into the next slot of the west region, so the
        // saved history holds globes that differ.
        game.pending.added_agents[{"west", turn}] = "agent " + std::to_string(turn);
        game.process(1);
    }
    fixture::queue_one_of_each(game.pending);
    return game;
}

TEST(XmlHistory, PlayedGameRoundTripsAndPlaysOnAlike)
{
    emissions::history game = played_game();
    const std::string text = save(game);
    emissions::history read = load(text, game);

    ASSERT_EQ(read.turn(), game.turn());
    for (unsigned t = 0; t < game.turn(); ++t) {
        SCOPED_TRACE("turn " + std::to_string(t));
        fixture::expect_same_globe(read.get_globe_for_turn(t), game.get_globe_for_turn(t));
    }
    fixture::expect_same_orders(read.pending, game.pending);
    // Written again, the read game gives the same text: every element came back.
    EXPECT_EQ(save(read), text);

    // Both games play one more turn and must stay the same. This also checks that the saved
    // generator state came back.
    game.process(1);
    read.process(1);
    fixture::expect_same_globe(read.get_last_globe(), game.get_last_globe());
    EXPECT_EQ(save(read), save(game));
}

TEST(XmlHistory, UndefinedCardAndDealerIdsAreKept)
{
    emissions::globe start = fixture::plain_globe();
    // Ids that are not in the card or dealer maps are kept as they were read, not refused or
    // dropped.
    start.regions.at("east").slots[1].card = emissions::slot::card_info{991, 3, false, true};
    start.card_scan.resize(1);
    start.card_scan[0].card = 992;
    start.card_scan[0].dealer = 993;
    start.game_over = emissions::game_over_info{994, 1};
    const emissions::history game = fixture::new_game(start);
    const emissions::history read = load(save(game), game);
    const emissions::globe& g = read.get_last_globe();
    EXPECT_EQ(g.regions.at("east").slots[1].card->id, 991u);
    EXPECT_TRUE(g.regions.at("east").slots[1].card->stalled);
    EXPECT_EQ(g.card_scan[0].card, 992u);
    EXPECT_EQ(g.card_scan[0].dealer, 993u);
    EXPECT_EQ(g.game_over->card_id, 994u);
}

TEST(XmlHistory, FailedReadLeavesTheGameItReplacesAlone)
{
    emissions::history game = fixture::new_game(fixture::plain_globe());
    game.process(1);
    const std::string text = save(game);
    const std::string broken =
        xml::replace(text, "<seed>" + xml::content(text, "seed") + "<", "<seed>0<");
    emissions::history current = fixture::new_game(fixture::plain_globe({"west"}));
    // `load` throws before the assignment happens, so `current` keeps its earlier game with its
    // turn and its "west" region.
    EXPECT_THROW(current = load(broken, game), emissions::xml_form_error);
    EXPECT_EQ(current.turn(), 1u);
    EXPECT_EQ(current.get_last_globe().regions.count("west"), 1u);
    // Cutting off the end makes the XML itself malformed, which fails in the archive rather than
    // in the form check, and again leaves `current` as it was.
    EXPECT_THROW(current = load(text.substr(0, text.size() - 100), game), boost::archive::archive_exception);
    EXPECT_EQ(current.get_last_globe().regions.count("west"), 1u);
}

} // namespace

// The forms kept as fuzz seeds were written by the archive when it still
// wrote through the stream's own formatting: read and written again, each
// comes back byte for byte.
TEST(XmlHistory, KeptFormsAreWrittenAgainByteForByte)
{
    // The seed files are found relative to the test source directory.
    const boost::filesystem::path seeds = boost::filesystem::path(VRDN_TEST_SOURCE_DIR) / "../../fuzz/xml_history/seeds";
    for (const char* name : {"turn1.xml", "turn3.xml", "small.xml", "no_globe.xml"}) {
        const std::string text = read_text(seeds / name);
        std::istringstream in(text);
        emissions::xml_iarchive archive(in);
        // The seed files are read with empty card and dealer maps, so any ids in them are kept as
        // they are.
        const emissions::history read = emissions::read_history(
            archive, std::make_shared<const emissions::card_map>(), std::make_shared<const emissions::dealer_map>());
        // Each seed, read and written again, must give exactly its original bytes.
        EXPECT_EQ(save(read), text) << name;
    }
}
