// What cards do: tag and attribute changes with their records, shares of
// mix fractions, deaths by age band, dumped emissions, the end of the game,
// and the warnings of region-bound effects applied without a region.

#include "emissions/turn/eeffect_impl.h"
#include "emissions/turn/requirements_check.h"

#include "emissions/game_fixture.h"
#include "support/numbers.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using emissions::effect;
using emissions::item;
using emissions::region_ref;
namespace eff = emissions::eff;

using test_support::int_max;
using test_support::int_min;
using test_support::nan;

// Runs single effects on a plain globe and reads the changes back from both the globe and the
// result.
struct Effects : ::testing::Test {
    emissions::globe g = fixture::plain_globe();

    // A reference into g's region map, valid while g is not reassigned.
    region_ref in(const char* name) { return region_ref(*g.regions.find(name)); }
    emissions::region& east() { return g.regions.at("east"); }

    eff::result run(const effect& e, const region_ref& where = std::nullopt, unsigned card = 1)
    {
        // Every run is for dealer 3; the card defaults to 1.
        return e(card, std::optional<unsigned>(3), g, where);
    }
};

// op names the operator; before and after are the recorded current values; perm and temp are the
// tag's stored values afterwards.
struct TagCase {
    const char* op;
    std::optional<item<int>> start;
    double value;
    int before;
    int after;
    int perm;
    std::optional<int> temp;
};

TEST_F(Effects, TagEffectsRecordTheCurrentValueBeforeAndAfter)
{
    // The recorded value is the temporary one when there is one, else the permanent one: abs 7 on
    // {2, 5} sets perm to 7 but records 5 to 5, and tempprod 2 on {3, 4} makes temp 8 and records
    // 4 to 8.
    const TagCase cases[] = {
        // A missing tag is created at 0.
        {"rel", std::nullopt, 1, 0, 1, 1, std::nullopt},
        {"abs", std::nullopt, 0, 0, 0, 0, std::nullopt},
        // The temporary value hides the permanent change.
        {"abs", item<int>{2, 5}, 7, 5, 5, 7, 5},
        {"temprel", item<int>{3, std::nullopt}, 2, 3, 5, 3, 5},
        {"tempprod", item<int>{3, 4}, 2, 4, 8, 3, 8},
        // Values are truncated toward zero.
        {"rel", item<int>{10, std::nullopt}, -2.9, 10, 8, 8, std::nullopt},
        {"abs", item<int>{10, std::nullopt}, 2.9, 10, 2, 2, std::nullopt},
        // Beyond the int range they saturate; NaN counts 0.
        {"abs", std::nullopt, 1e12, 0, int_max, int_max, std::nullopt},
        {"abs", std::nullopt, -1e12, 0, int_min, int_min, std::nullopt},
        {"abs", item<int>{6, std::nullopt}, nan, 6, 0, 0, std::nullopt},
        {"prod", item<int>{6, std::nullopt}, nan, 6, 0, 0, std::nullopt},
    };
    for (const TagCase& c : cases) {
        // Each case runs both as a global tag effect on g.tags and as a regional one on east's
        // tags, each starting from a cleared map.
        for (const bool global : {true, false}) {
            emissions::tag_map& tags = global ? g.tags : east().tags;
            tags.clear();
            if (c.start)
                tags["t"] = *c.start;
            const emissions::op::tag_operator op = emissions::op::tag_by_name(c.op);
            const eff::result result = global ? run(eff::make_g_tag("t", op, c.value))
                                              : run(eff::make_r_tag("t", op, c.value), in("east"));
            // Global effects record into g_tag only and regional ones into r_tag only.
            const auto& changes = global ? result.g_tag : result.r_tag;
            const auto& others = global ? result.r_tag : result.g_tag;
            ASSERT_EQ(changes.size(), 1u);
            EXPECT_TRUE(others.empty());
            EXPECT_TRUE(result.r_attr.empty() && result.g_attr.empty());
            EXPECT_EQ(changes[0].first, "t");
            EXPECT_EQ(changes[0].second.first, c.before) << c.op << " " << c.value;
            EXPECT_EQ(changes[0].second.second, c.after) << c.op << " " << c.value;
            ASSERT_EQ(tags.count("t"), 1u);
            EXPECT_EQ(tags.at("t").perm, c.perm) << c.op << " " << c.value;
            EXPECT_EQ(tags.at("t").temp, c.temp) << c.op << " " << c.value;
        }
    }
}

TEST_F(Effects, AttributeEffectsRecordTheirName)
{
    g.score = 6;
    // prod 0.5 on a score of 6 gives 3; the record's name is the attribute's name.
    eff::result result = run(eff::make_g_attr(&emissions::globe::score, emissions::op::attr_by_name("prod"), 0.5));
    EXPECT_EQ(g.score, 3);
    ASSERT_EQ(result.g_attr.size(), 1u);
    EXPECT_EQ(result.g_attr[0].first, "score");
    EXPECT_EQ(result.g_attr[0].second, std::make_pair(6.0, 3.0));

    east().working_age = 15;
    // No limit is applied here.
    result = run(eff::make_r_attr(&emissions::region::working_age, emissions::op::attr_by_name("rel"), 100),
                 in("east"));
    EXPECT_EQ(east().working_age, 115);
    ASSERT_EQ(result.r_attr.size(), 1u);
    EXPECT_EQ(result.r_attr[0].first, "working_age");
    EXPECT_EQ(result.r_attr[0].second, std::make_pair(15.0, 115.0));
    EXPECT_TRUE(result.g_attr.empty() && result.r_tag.empty() && result.g_tag.empty());
}

TEST_F(Effects, RegionBoundEffectsWithoutRegionWarnAndChangeNothing)
{
    struct Case {
        const char* function;
        effect e;
        const char* message;
    };
    const auto rel = emissions::op::attr_by_name("rel");
    // Each case runs a region-bound effect with no region.
    const Case cases[] = {
        {"r_tag", eff::make_r_tag("t", emissions::op::tag_by_name("rel"), 1),
         "r_tag effect applied but no region to apply it on"},
        {"r_attr", eff::make_r_attr(&emissions::region::working_age, rel, 1),
         "r_attr effect applied but no region to apply it on"},
        // Even with nothing to share out.
        {"operator()", eff::make_set_mix_frac({}), "set_mix_frac effect applied but no region to apply it on"},
        {"death", eff::make_death(1, 1, 1), "death effect applied but no region to apply it on"},
        {"emissions_dump", eff::make_emissions_dump(5), "emissions_dump effect applied but no region to apply it on"},
        {"agent_death", eff::make_agent_death(1), "agent_death effect applied but no region to apply it on"},
    };
    // A copy to show afterwards that no case changed the globe.
    const emissions::globe before = g;
    for (const Case& c : cases) {
        ClogCapture log;
        const eff::result result = run(c.e);
        EXPECT_TRUE(result.r_tag.empty() && result.g_tag.empty() && result.r_attr.empty() && result.g_attr.empty());
        const std::string text = log.text();
        // rfind at position 0 tests that the text starts with the warning prefix.
        EXPECT_EQ(text.rfind("logging::warning eeffect_impl.cpp:", 0), 0u) << text;
        // The function name in parentheses, a tab, then the message; set_mix_frac reports as
        // operator().
        EXPECT_NE(text.find(std::string(" (") + c.function + ")\t" + c.message + "\n"), std::string::npos) << text;
    }
    fixture::expect_same_globe(g, before);
}

struct MixCase {
    std::vector<double> start;
    std::vector<std::optional<double>> fixed;
    std::vector<double> expected;
};

TEST_F(Effects, MixFractionsShareWhatTheFixedOnesLeave)
{
    // Pointers to members, so index i names the same attribute for the start value, the entry and
    // the check.
    double emissions::region::*const attrs[] = {&emissions::region::energy_mix_coal,
                                                 &emissions::region::energy_mix_gas,
                                                 &emissions::region::energy_mix_solar};
    // The sum of the two free values in the second case; both are divided by it so that they add
    // to 1.
    const double s = 0.6 + 0.7;
    // The total to share is the sum of the current values capped at 1, minus the fixed values,
    // split among the free ones in proportion to their values. In case one, 1 - 0.4 = 0.6 gives
    // 0.6 × 0.3 / 0.8 = 0.225 and 0.6 × 0.5 / 0.8 = 0.375. In case three, 0.6 - 0.9 = -0.3. In
    // case five, 0.5 - 0.5 = 0 over free values that sum to 0.
    const MixCase cases[] = {
        {{0.2, 0.3, 0.5}, {0.4, std::nullopt, std::nullopt}, {0.4, 0.225, 0.375}},
        // The total is capped at 1.
        {{0.6, 0.7}, {std::nullopt, std::nullopt}, {0.6 / s, 0.7 / s}},
        // Fixed values beyond the total leave a negative share.
        {{0.1, 0.2, 0.3}, {0.9, std::nullopt, std::nullopt}, {0.9, -0.3 * 0.2 / 0.5, -0.3 * 0.3 / 0.5}},
        // Only fixed values: they are set whatever their sum.
        {{0.1, 0.2}, {0.8, 0.9}, {0.8, 0.9}},
        // Free ones at 0 become 0 / 0.
        {{0.5, 0.0, 0.0}, {0.5, std::nullopt, std::nullopt}, {0.5, nan, nan}},
    };
    for (const MixCase& c : cases) {
        std::vector<eff::set_mix_frac::entry> entries;
        for (std::size_t i = 0; i < c.start.size(); ++i) {
            east().*attrs[i] = c.start[i];
            entries.emplace_back(attrs[i], c.fixed[i]);
        }
        // The mix effect records no attribute change.
        const eff::result result = run(eff::make_set_mix_frac(entries), in("east"));
        EXPECT_TRUE(result.r_attr.empty());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            // NaN never compares equal, so those entries are checked with isnan.
            if (std::isnan(c.expected[i])) {
                EXPECT_TRUE(std::isnan(east().*attrs[i])) << i;
            } else {
                EXPECT_DOUBLE_EQ(east().*attrs[i], c.expected[i]) << c.start[0] << " " << i;
            }
        }
    }
    // The three of the first case, exactly as the operations fall.
    east().energy_mix_coal = 0.2;
    east().energy_mix_gas = 0.3;
    east().energy_mix_solar = 0.5;
    // Built with the constructor instead of make_set_mix_frac; each entry pairs an attribute with
    // its fixed value, or nullopt for a free one.
    run(eff::set_mix_frac({{attrs[0], 0.4}, {attrs[1], std::nullopt}, {attrs[2], std::nullopt}}), in("east"));
    // Exact equality holds only for this order of operations: the remainder times the attribute's
    // value, over the sum of the free values.
    EXPECT_EQ(east().energy_mix_gas, (1.0 - 0.4) * 0.3 / (0.3 + 0.5));
}

TEST_F(Effects, EmptyMixListInARegionChangesNothing)
{
    const emissions::globe before = g;
    ClogCapture log;
    // In a region an empty list is not a warning case.
    run(eff::make_set_mix_frac({}), in("east"));
    EXPECT_EQ(log.text(), "");
    fixture::expect_same_globe(g, before);
}

struct DeathCase {
    double working_age;
    double retirement_age;
    // The first age of the working band and of the old band.
    std::size_t working_from;
    std::size_t old_from;
};

TEST_F(Effects, DeathThinsOutEachAgeBandOnce)
{
    // death(0.5, 0.25, 1.0) removes half of each age below the working age, a quarter up to the
    // retirement age and all above it, so 1000 becomes 500, 750 and 0. Bounds are truncated, so
    // 15.7 starts the working band at 15. For 70 and 30, the old band starts where the working
    // band does, leaving it empty.
    const DeathCase cases[] = {
        {15.7, 65.2, 15, 65},
        {4, 100, 4, 100},
        // Bounds that an earlier effect left out of order or out of range
        // stay within the cohorts, each thinned out once.
        {70, 30, 70, 70},
        {-5, 300, 0, 101},
        {nan, nan, 0, 0},
    };
    for (const DeathCase& c : cases) {
        east().ages.fill(1000.0);
        east().working_age = c.working_age;
        east().retirement_age = c.retirement_age;
        run(eff::make_death(0.5, 0.25, 1.0), in("east"));
        for (std::size_t age = 0; age < east().ages.size(); ++age) {
            // The expected count at each age follows from the two band starts.
            const double expected = age < c.working_from ? 500 : age < c.old_from ? 750 : 0;
            EXPECT_EQ(east().ages[age], expected) << c.working_age << " " << c.retirement_age << " age " << age;
        }
    }
    // Survivors are floored, also with nobody dying; a negative fraction
    // enlarges the band.
    east().working_age = 15;
    east().retirement_age = 65;
    east().ages.fill(10.7);
    // Fractions 0, 0 and -0.5: 10.7 floors to 10 in the first two bands, and the old band grows to
    // 1.5 × 10.7 = 16.05, floored to 16.
    run(eff::make_death(0, 0, -0.5), in("east"));
    EXPECT_EQ(east().ages[0], 10);
    EXPECT_EQ(east().ages[40], 10);
    EXPECT_EQ(east().ages[100], std::floor(1.5 * 10.7));
    // Only the given region changes.
    EXPECT_EQ(g.regions.at("north").ages[0], 1000);
}

TEST_F(Effects, DumpedEmissionsAddUp)
{
    east().emissions_dump_co2 = 10;
    run(eff::make_emissions_dump(5), in("east"));
    run(eff::make_emissions_dump(-7.5), in("east"));
    // 10 + 5 - 7.5 = 7.5: amounts add, negative ones included.
    EXPECT_EQ(east().emissions_dump_co2, 7.5);
    EXPECT_EQ(g.regions.at("north").emissions_dump_co2, 0);
}

TEST_F(Effects, HigherPriorityEndsTheGame)
{
    struct Step {
        unsigned card;
        unsigned priority;
        unsigned expected_card;
        unsigned expected_priority;
    };
    // Card ids are character codes; equal priority keeps the first ender, a higher one replaces
    // it, and a lower one leaves it.
    const Step steps[] = {{'A', 2, 'A', 2}, {'B', 2, 'A', 2}, {'C', 3, 'C', 3}, {'D', 1, 'C', 3}};
    for (const Step& s : steps) {
        // With or without a region.
        run(eff::make_end_game(s.priority), s.card == 'B' ? in("east") : std::nullopt, s.card);
        ASSERT_TRUE(g.game_over);
        EXPECT_EQ(g.game_over->card_id, s.expected_card);
        EXPECT_EQ(g.game_over->priority, s.expected_priority);
    }
}

TEST_F(Effects, CardApplicationCollectsTheChangesInOrder)
{
    emissions::card c;
    c.effects[0] = {eff::make_g_tag("a", emissions::op::tag_by_name("rel"), 1),
                    eff::make_r_tag("b", emissions::op::tag_by_name("abs"), 4),
                    eff::make_g_tag("a", emissions::op::tag_by_name("rel"), 1)};
    const std::vector<effect>& effects = c.effects[0];
    // Runs the range in order on g, with no dealer and north as the region, and gathers every
    // effect's changes into one result.
    const eff::result result =
        emissions::effect_apply(5, std::nullopt, effects.begin(), effects.end(), g, in("north"));
    ASSERT_EQ(result.g_tag.size(), 2u);
    // The second "a" change records 1 to 2, because the first one already raised it.
    EXPECT_EQ(result.g_tag[1].second, std::make_pair(1, 2));
    ASSERT_EQ(result.r_tag.size(), 1u);
    // The regional effect applies in north, the given region.
    EXPECT_EQ(g.regions.at("north").tags.at("b").perm, 4);
}

} // namespace
