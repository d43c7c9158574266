// The tests that cards and dealers require: chances and their draws, tags,
// attributes, aggregates over the regions, slot progress and the warnings of
// region-bound tests evaluated without a region.

#include "emissions/turn/erequirements_impl.h"
#include "emissions/turn/rules.h"

#include "emissions/game_fixture.h"
#include "support/numbers.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using emissions::const_region_ref;
using emissions::item;
using emissions::requirement;
using emissions::requirement_result;
namespace req = emissions::req;
namespace pred = emissions::pred;
namespace agg = emissions::agg;

using test_support::nan;

// Three named regions, a fresh history and a default-seeded minstd_rand, whose state is 1. The
// draw checks below rely on that state.
struct Requirements : ::testing::Test {
    emissions::globe g = fixture::plain_globe({"east", "north", "south"});
    emissions::history game = fixture::new_game(g);
    std::minstd_rand rgen;

    // Wraps the globe's own map entry, so later edits through region() are seen. The name must
    // exist, because find's result is dereferenced.
    const_region_ref in(const char* name) { return const_region_ref(*g.regions.find(name)); }
    emissions::region& region(const char* name) { return g.regions.at(name); }

    // The result pairs the pass flag with an optional failure reason. Leaving out the region calls
    // the requirement without one.
    requirement_result run(const requirement& r, const const_region_ref& where = std::nullopt)
    {
        return r(game, g, rgen, where);
    }

    bool holds(const requirement& r, const const_region_ref& where = std::nullopt) { return run(r, where).first; }
};

// The generator after `steps` draws from state 1.
std::minstd_rand after_draws(unsigned steps)
{
    std::minstd_rand expected;
    expected.discard(steps);
    return expected;
}

struct ChanceCase {
    double p;
    bool passes;
    unsigned draws;
};

TEST_F(Requirements, GlobalChanceDrawsOnceExceptForCertainty)
{
    // A chance of 0.00002 fails and 0.00003 passes on that single draw. Exactly 1 and 0 decide
    // without drawing, while 1.5, -0.5 and NaN still draw once.
    const ChanceCase cases[] = {
        // From state 1 the draw gives 48271, so x = 48270.
        {0.00002, false, 1}, {0.00003, true, 1}, {1.0, true, 0},   {0.0, false, 0},
        {1.5, true, 1},      {-0.5, false, 1},   {nan, false, 1},
    };
    for (const ChanceCase& c : cases) {
        rgen.seed(1);
        EXPECT_EQ(holds(req::make_g_probability(c.p)), c.passes) << c.p;
        EXPECT_TRUE(rgen == after_draws(c.draws)) << c.p;
        // The region plays no part.
        rgen.seed(1);
        EXPECT_EQ(holds(req::make_g_probability(c.p), in("east")), c.passes) << c.p;
    }
    rgen.seed(1);
    holds(req::make_g_probability(0.5));
    // From state 1 one draw leaves the state at 48271, so a chance of 0.5 draws exactly once.
    EXPECT_TRUE(rgen == std::minstd_rand(48271));
}

TEST_F(Requirements, RegionalChanceByRegionName)
{
    // Only east draws. North's 0 and south's 1 are settled without a draw, so the generator ends
    // one draw on.
    const requirement r = req::make_r_probability({{"east", 0.00003}, {"north", 0.0}, {"south", 1.0}});
    EXPECT_TRUE(holds(r, in("east")));
    EXPECT_TRUE(rgen == after_draws(1));
    EXPECT_FALSE(holds(r, in("north")));
    EXPECT_TRUE(holds(r, in("south")));
    EXPECT_TRUE(rgen == after_draws(1));

    // A region that the chances do not list fails without drawing.
    const requirement only_west = req::make_r_probability({{"west", 0.5}});
    EXPECT_FALSE(holds(only_west, in("east")));
    EXPECT_TRUE(rgen == after_draws(1));
}

TEST_F(Requirements, RegionBoundTestsWithoutRegionWarnAndFail)
{
    struct Case {
        const char* function;
        requirement r;
        const char* message;
    };
    // r_card_slot_progress logs its own wording, so each case carries the text it expects.
    const std::string usual = "requirement requires a region to be satisfied, but no region was supplied";
    const Case cases[] = {
        {"r_attr", req::make_r_attr(std::greater<double>(), &emissions::region::working_age, 0.0), usual.c_str()},
        {"r_tag", req::make_r_tag(std::equal_to<int>(), "t", 0, true), usual.c_str()},
        {"r_probability", req::make_r_probability({{"east", 0.5}}), usual.c_str()},
        {"r_card_slot_progress", req::make_r_card_slot_progress(7, std::nullopt),
         "requirement requies a region to be satisfied, but none was supplied"},
    };
    for (const Case& c : cases) {
        ClogCapture log;
        const requirement_result result = run(c.r);
        EXPECT_FALSE(result.first) << c.function;
        EXPECT_FALSE(result.second) << c.function;
        const std::string text = log.text();
        // The warning line must begin with the level and the header name. The function name in
        // parentheses, a tab and the message follow later on that line.
        EXPECT_EQ(text.rfind("logging::warning erequirements_impl.h:", 0), 0u) << text;
        EXPECT_NE(text.find(std::string(" (") + c.function + ")\t" + c.message + "\n"), std::string::npos) << text;
    }
    // None of these failing calls drew, not even r_probability.
    EXPECT_TRUE(rgen == std::minstd_rand());
}

TEST_F(Requirements, RegionSuppliedOrNot)
{
    ClogCapture log;
    // make_r_supplied(true) holds just when a region is given, and false just when none is.
    // Neither case logs anything.
    EXPECT_TRUE(holds(req::make_r_supplied(true), in("east")));
    EXPECT_FALSE(holds(req::make_r_supplied(true)));
    EXPECT_TRUE(holds(req::make_r_supplied(false)));
    EXPECT_FALSE(holds(req::make_r_supplied(false), in("north")));
    EXPECT_EQ(log.text(), "");
}

TEST_F(Requirements, TagValuesAreTemporaryFirstAndZeroWhenMissing)
{
    // An item holds the permanent value first and the optional temporary one second. Here "both"
    // should read as 8 and "perm" as 3.
    g.tags["both"] = item<int>{3, 8};
    g.tags["perm"] = item<int>{3, std::nullopt};
    region("east").tags["both"] = item<int>{-1, 4};

    EXPECT_TRUE(holds(req::make_g_tag(std::equal_to<int>(), "both", 8, false)));
    EXPECT_TRUE(holds(req::make_g_tag(std::equal_to<int>(), "perm", 3, false)));
    EXPECT_TRUE(holds(req::make_g_tag(std::equal_to<int>(), "missing", 0, false)));
    EXPECT_TRUE(holds(req::make_r_tag(std::equal_to<int>(), "both", 4, false), in("east")));
    // North has no "both" tag, so it reads as 0.
    EXPECT_TRUE(holds(req::make_r_tag(std::equal_to<int>(), "both", 0, false), in("north")));
    // Measuring inserts nothing.
    EXPECT_EQ(g.tags.count("missing"), 0u);
    EXPECT_EQ(region("north").tags.count("both"), 0u);
}

// A reason is reported only when the tag test fails and its last argument is true. Passing tests
// and unflagged ones report nothing.
TEST_F(Requirements, ReportedFailureNamesTheTag)
{
    g.tags["level"] = item<int>{2, std::nullopt};
    region("east").tags["level"] = item<int>{2, std::nullopt};
    struct Case {
        requirement r;
        const_region_ref where;
        bool passes;
        std::optional<std::string> reason;
    };
    const Case cases[] = {
        {req::make_g_tag(std::greater<int>(), "level", 5, true), std::nullopt, false, "level"},
        {req::make_g_tag(std::greater<int>(), "level", 1, true), std::nullopt, true, std::nullopt},
        {req::make_g_tag(std::greater<int>(), "level", 5, false), std::nullopt, false, std::nullopt},
        {req::make_r_tag(std::less<int>(), "level", 2, true), in("east"), false, "level"},
        {req::make_r_tag(std::less<int>(), "level", 2, false), in("east"), false, std::nullopt},
        {req::make_r_tag(std::less<int>(), "level", 1, true), in("north"), true, std::nullopt},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const requirement_result result = run(cases[i].r, cases[i].where);
        EXPECT_EQ(result.first, cases[i].passes) << i;
        // The ASSERT stops this case before the reason is dereferenced when none was reported.
        ASSERT_EQ(result.second.has_value(), cases[i].reason.has_value()) << i;
        if (result.second) {
            EXPECT_EQ(result.second->tag, *cases[i].reason) << i;
        }
    }
}

TEST_F(Requirements, AttributesAndDerivedQuantities)
{
    g.score = 4;
    region("east").working_age = 18;
    // A quantity can name a stored field such as score or a computed one such as population, and
    // both go through the same type.
    const req::globe_quantity score = &emissions::globe::score;
    const req::globe_quantity population = &emissions::globe::population;
    const req::region_quantity working_age = &emissions::region::working_age;
    const req::region_quantity region_population = &emissions::region::population;

    EXPECT_TRUE(holds(req::make_g_attr(std::equal_to<double>(), score, 4.0)));
    EXPECT_FALSE(holds(req::make_g_attr(std::less<double>(), score, 4.0)));
    // Derived quantities are measured anew on each run.
    const requirement many = req::make_g_attr(std::greater<double>(), population, 200000.0);
    EXPECT_TRUE(holds(many));
    for (auto& entry : g.regions)
        entry.second.ages.fill(1.0);
    // Each region now has 101 ages of one person, which is 303 people in all, far below 200000.
    EXPECT_FALSE(holds(many));

    EXPECT_TRUE(holds(req::make_r_attr(std::equal_to<double>(), working_age, 18.0), in("east")));
    // East's 101 ages at 1.0 add up to 101.
    EXPECT_TRUE(holds(req::make_r_attr(std::equal_to<double>(), region_population, 101.0), in("east")));
    // Within 2^-52 counts as equal for "~=".
    EXPECT_TRUE(holds(req::make_r_attr(pred::almost_equal_to<double>(), working_age, 18.0 + 1e-16), in("east")));
    EXPECT_FALSE(holds(req::make_r_attr(pred::almost_equal_to<double>(), working_age, 18.0 + 1e-14), in("east")));
}

TEST_F(Requirements, AggregatesCoverEveryRegion)
{
    region("east").tags["t"] = item<int>{3, std::nullopt};
    region("north").tags["t"] = item<int>{4, std::nullopt};
    region("south").tags["t"] = item<int>{-10, std::nullopt};
    // The integer mean of 3, 4 and -10 is -3 / 3.
    EXPECT_TRUE(holds(req::make_agg_r_tag(std::equal_to<int>(), agg::mean<int>(), "t", -1)));
    region("south").tags.erase("t");
    // The region without the tag counts 0.
    EXPECT_TRUE(holds(req::make_agg_r_tag(std::equal_to<int>(), agg::min<int>(), "t", 0)));
    EXPECT_TRUE(holds(req::make_agg_r_tag(std::equal_to<int>(), agg::sum<int>(), "t", 7)));
    EXPECT_TRUE(holds(req::make_agg_r_tag(std::equal_to<int>(), agg::mean<int>(), "t", 2)));

    // Abandoned and banned regions still count: the sum is 10 + 20 + 30 = 60.
    region("east").abandoned = true;
    region("north").banned = true;
    region("east").working_age = 10;
    region("north").working_age = 20;
    region("south").working_age = 30;
    const req::region_quantity working_age = &emissions::region::working_age;
    EXPECT_TRUE(holds(req::make_agg_r_attr(std::equal_to<double>(), agg::sum<double>(), working_age, 60.0)));
    EXPECT_TRUE(holds(req::make_agg_r_attr(std::equal_to<double>(), agg::max<double>(), working_age, 30.0)));
    // The region given plays no part.
    EXPECT_TRUE(
        holds(req::make_agg_r_attr(std::equal_to<double>(), agg::min<double>(), working_age, 10.0), in("south")));
}

TEST_F(Requirements, CardSlotProgressAsksTheFirstSlotWithTheCard)
{
    auto& slots = region("east").slots;
    // The card's second field is the turn count that progress compares against.
    slots[1].card = emissions::slot::card_info{7, 4, true, false};
    slots[3].card = emissions::slot::card_info{7, 3, false, false};
    slots[4].card = emissions::slot::card_info{9, 0, false, true};
    struct Case {
        unsigned card;
        std::optional<unsigned> turn;
        bool passes;
    };
    // An empty turn only asks that some slot holds the card.
    const Case cases[] = {
        // Slot 1 decides, even though slot 3 has run 3 turns.
        {7, 3, false},
        {7, 4, true},
        // Paused or stalled plays no part.
        {7, std::nullopt, true},
        {9, 0, true},
        {9, 1, false},
        {8, std::nullopt, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(holds(req::make_r_card_slot_progress(c.card, c.turn), in("east")), c.passes)
            << c.card << " " << c.turn.value_or(99);
    // North has no slot with card 7, so the test fails.
    EXPECT_FALSE(holds(req::make_r_card_slot_progress(7, std::nullopt), in("north")));
}

TEST_F(Requirements, BoundRequirementsCopyTheirValues)
{
    // The requirement keeps its own copy of the tag name, so renaming the local string afterwards
    // does not change what it reads, and neither does copying the requirement.
    std::string tag = "t";
    const requirement r = req::make_g_tag(std::equal_to<int>(), tag, 1, false);
    tag = "other";
    g.tags["t"] = item<int>{1, std::nullopt};
    const requirement copy = r;
    EXPECT_TRUE(holds(copy));
    // The primitive itself, called with the four arguments and its values.
    EXPECT_TRUE(req::g_tag(game, g, rgen, std::nullopt, std::equal_to<int>(), "t", 1, false).first);
}

} // namespace
