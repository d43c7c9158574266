// The dealers of one pass: who is satisfied where, the order in which cards
// are checked and applied, the records of every attempt, the support costs,
// unknown ids, the three bands of a turn, and the scan of compatible
// policies.

#include "emissions/turn/detail/dealer_bands.h"
#include "emissions/turn/detail/dealer_scan.h"
#include "emissions/turn/detail/policy_scan.h"
#include "emissions/turn/eeffect_impl.h"
#include "emissions/turn/erequirements_impl.h"

#include "emissions/game_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using emissions::card;
using emissions::card_map;
using emissions::card_scan_result_record;
using emissions::dealer;
using emissions::dealer_map;
using emissions::item;
namespace req = emissions::req;
namespace eff = emissions::eff;

using log_lines = std::vector<std::string>;

// The region's name, or "globe" for a global evaluation.
template <class RegionRef>
std::string place(const RegionRef& region)
{
    // region is an optional reference wrapper; an empty one means a global evaluation, and "globe"
    // lets the holds sets below name it like a region.
    return region ? region->get().first : "globe";
}

// Dealers and cards whose requirements and effects write what they see to
// one shared log.
struct DealerScan : ::testing::Test {
    // Shared so that copies of the requirement and effect closures, made when cards and dealers
    // are copied into a game, still append to the one log the test reads.
    std::shared_ptr<log_lines> log = std::make_shared<log_lines>();
    // Regions are visited in name order, east, north, south, as the expected logs below show.
    emissions::globe g = fixture::plain_globe({"east", "north", "south"});
    card_map cards;
    dealer_map dealers;
    // Support change per region name; the scan subtracts regional deals' popularity costs here and
    // leaves the globe's deals out.
    emissions::support_changes support;

    // Logs "what@place" and holds where `holds` says (everywhere when empty).
    emissions::requirement noting(std::string what, std::set<std::string> holds = {})
    {
        // Copies the shared pointer, not the fixture, so the closure keeps the log alive on its
        // own.
        return [log = log, what, holds](const emissions::history&, const emissions::globe&, std::minstd_rand&,
                                        const emissions::const_region_ref& region) -> emissions::requirement_result {
            log->push_back(what + "@" + place(region));
            // An empty set holds everywhere, the globe included; otherwise only the named places
            // hold.
            return {holds.empty() || holds.count(place(region)) != 0, std::nullopt};
        };
    }

    // Logs "card N@place dealer D".
    emissions::effect noting_effect()
    {
        return [log = log](const unsigned& id, const std::optional<unsigned>& dealer, emissions::globe&,
                           const emissions::region_ref& region) {
            log->push_back("card " + std::to_string(id) + "@" + place(region) + " dealer " +
                           (dealer ? std::to_string(*dealer) : "none"));
            // Returns no changes, so the records of these cards have empty results.
            return eff::result();
        };
    }

    // An impact card that logs its requirement and its effect.
    void add_noting_card(unsigned id)
    {
        card c;
        c.type = emissions::card_type::impact_effect;
        c.requirements = {noting("check " + std::to_string(id))};
        c.effects[0] = {noting_effect()};
        cards[id] = c;
    }

    // One scan of all dealers as one group.
    void scan()
    {
        // The history supplies the cards, dealers and context, while the scan writes into the
        // fixture's g, which the tests then read.
        const emissions::history game = fixture::new_game(g, cards, dealers);
        // Cleared after the game is built, so anything logged during setup is dropped and only the
        // scan's lines remain.
        log->clear();
        emissions::dealer_group group;
        // The group holds references into the game's dealer map and is only used while game lives.
        for (const auto& entry : game.dealers())
            group.push_back(std::cref(entry));
        emissions::dealer_scan(game, g, group, game.cards(), support);
    }

    emissions::region& region(const char* name) { return g.regions.at(name); }
};

std::vector<unsigned> scanned_cards(const std::vector<card_scan_result_record>& records)
{
    std::vector<unsigned> ids;
    for (const card_scan_result_record& record : records)
        ids.push_back(record.card);
    return ids;
}

// A missing tag counts as 0, so absent and unplayed read alike.
int perm(const emissions::tag_map& tags, const std::string& name)
{
    const auto found = tags.find(name);
    return found == tags.end() ? 0 : found->second.perm;
}

TEST_F(DealerScan, SatisfiedGloballyAndInTwoRegions)
{
    for (const unsigned id : {10, 11, 12, 13, 14})
        add_noting_card(id);
    dealer d;
    // Holds at the globe, in east and in north, but not in south.
    d.requirements = {noting("dealer", {"globe", "east", "north"})};
    d.g_cards = {10};
    d.r_cards = {11};
    // Each regional deal skips the entry for its own region: east's deal leaves out 12 and north's
    // leaves out 13, while the global deal takes all three.
    d.r_other_cards = {{12, "east"}, {13, "north"}, {14, "south"}};
    dealers[4] = d;
    scan();

    // Each list is checked in full before any of its cards apply, and each satisfied place deals
    // in turn: the globe first, then the regions in name order.
    const log_lines expected = {
        // Every dealer requirement first.
        "dealer@globe", "dealer@east", "dealer@north", "dealer@south",
        // The global deal: its globe cards, then all its other-region cards.
        "check 10@globe", "card 10@globe dealer 4",
        "check 12@east", "check 13@north", "check 14@south",
        "card 12@east dealer 4", "card 13@north dealer 4", "card 14@south dealer 4",
        // East's deal: the globe cards again, its region cards, the others.
        "check 10@globe", "card 10@globe dealer 4",
        "check 11@east", "card 11@east dealer 4",
        "check 13@north", "check 14@south", "card 13@north dealer 4", "card 14@south dealer 4",
        // North's deal.
        "check 10@globe", "card 10@globe dealer 4",
        "check 11@north", "card 11@north dealer 4",
        "check 12@east", "check 14@south", "card 12@east dealer 4", "card 14@south dealer 4",
    };
    EXPECT_EQ(*log, expected);

    // The dealer is counted on the globe and in each region where it was satisfied.
    for (const emissions::tag_map* tags : {&g.tags, &region("east").tags, &region("north").tags}) {
        EXPECT_EQ(perm(*tags, "played_dealer_4"), 1);
        EXPECT_EQ(perm(*tags, "justplayed_dealer_4"), 1);
    }
    // South received cards, but its dealer requirement failed, so no dealer count lands there.
    EXPECT_EQ(perm(region("south").tags, "played_dealer_4"), 0);
    // Card counts go where the card was dealt.
    EXPECT_EQ(perm(g.tags, "played_card_10"), 3);
    EXPECT_EQ(perm(region("east").tags, "justplayed_card_11"), 1);
    // All three deals sent card 14 to south, giving 3.
    EXPECT_EQ(perm(region("south").tags, "played_card_14"), 3);
    // Region cards count in the deal's region, never on the globe.
    EXPECT_EQ(perm(g.tags, "played_card_11"), 0);

    // Records go to the place the card was played in, in deal order: east gets 12 from the global
    // deal, 11 from its own and 12 again from north's.
    EXPECT_EQ(scanned_cards(g.card_scan), (std::vector<unsigned>{10, 10, 10}));
    EXPECT_EQ(scanned_cards(region("east").card_scan), (std::vector<unsigned>{12, 11, 12}));
    EXPECT_EQ(scanned_cards(region("north").card_scan), (std::vector<unsigned>{13, 13, 11}));
    EXPECT_EQ(scanned_cards(region("south").card_scan), (std::vector<unsigned>{14, 14, 14}));
    for (const card_scan_result_record& record : g.card_scan) {
        EXPECT_EQ(record.turn, 0u);
        EXPECT_EQ(record.dealer, 4u);
        EXPECT_FALSE(record.failure_reason);
        // Records of global deals carry no economic cost.
        EXPECT_FALSE(record.economic_cost);
    }
}

TEST_F(DealerScan, OtherRegionCardsTakeEffectByRegionName)
{
    for (const unsigned id : {5, 6, 7})
        add_noting_card(id);
    dealer d;
    // Only south holds "here", so south's deal is the only one that runs.
    d.requirements = {req::make_r_tag(std::equal_to<int>(), "here", 1, false)};
    d.r_other_cards = {{5, "north"}, {6, "east"}, {7, "north"}};
    dealers[1] = d;
    g.regions.at("south").tags["here"] = item<int>{1, std::nullopt};
    ClogCapture quiet;
    scan();
    // Checks follow list order, but effects are applied grouped by region in name order, so 6 in
    // east comes before 5 and 7 in north.
    const log_lines expected = {
        "check 5@north", "check 6@east", "check 7@north",
        "card 6@east dealer 1", "card 5@north dealer 1", "card 7@north dealer 1",
    };
    EXPECT_EQ(*log, expected);
}

// Unknown card ids and region names are skipped with a warning, while the known entries of the
// same lists still run.
TEST_F(DealerScan, UnknownCardsAndRegionsAreSkippedWithAWarning)
{
    add_noting_card(5);
    dealer d;
    d.requirements = {req::make_r_supplied(false)};
    d.g_cards = {99, 5};
    d.r_other_cards = {{97, "east"}, {5, "nowhere"}, {5, "east"}};
    dealers[1] = d;
    dealer r;
    r.requirements = {req::make_r_tag(std::equal_to<int>(), "here", 1, false)};
    r.r_cards = {98, 5};
    dealers[2] = r;
    g.regions.at("north").tags["here"] = item<int>{1, std::nullopt};
    ClogCapture warnings;
    scan();
    const std::string text = warnings.text();
    // Each warning names the list being applied, then the unknown card or region.
    for (const char* line : {"(dealer_scan_g_cards_apply)\tunknown card 99\n",
                             "(dealer_scan_r_cards_apply)\tunknown card 98\n",
                             "(dealer_scan_r_other_cards_apply)\tunknown card 97\n",
                             "(dealer_scan_r_other_cards_apply)\tunknown region nowhere\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // Each place receives card 5 exactly once, from the entries with known ids and regions.
    EXPECT_EQ(scanned_cards(g.card_scan), std::vector<unsigned>{5});
    EXPECT_EQ(scanned_cards(region("east").card_scan), std::vector<unsigned>{5});
    EXPECT_EQ(scanned_cards(region("north").card_scan), std::vector<unsigned>{5});
}

TEST_F(DealerScan, ListIsCheckedBeforeAnyOfItsCardsTakesEffect)
{
    const auto abs = emissions::op::tag_by_name("abs");
    // With the last argument true, a failure carries a reason whose tag is the tag name, as
    // asserted below; FailureWithoutReason passes false.
    const auto absent = [](const char* tag) { return req::make_g_tag(std::equal_to<int>(), tag, 0, true); };
    // 1 raises "a"; 2 requires "a" absent, checked before 1 applies.
    card one;
    one.effects[0] = {eff::make_g_tag("a", abs, 1)};
    card two;
    two.requirements = {absent("a")};
    two.effects[0] = {eff::make_g_tag("b", abs, 1)};
    // 3 is in the next list: it sees "a" and fails with its reason.
    card three;
    three.requirements = {absent("a")};
    cards = {{1, one}, {2, two}, {3, three}};
    // Dealer 9 requires "b" absent: decided before dealer 8 deals.
    dealer first;
    // In dealer 8's global deal, card 2 checks "a" while it is still absent, because card 1 only
    // applies after the whole list is checked.
    first.requirements = {req::make_r_supplied(false)};
    first.g_cards = {1, 2};
    first.r_other_cards = {{3, "east"}};
    dealer second;
    // Dealer 9's "b" absent holds because every dealer's requirements are decided before any
    // dealer deals, although dealer 8's card 2 later sets "b".
    second.requirements = {req::make_r_supplied(false), absent("b")};
    second.g_cards = {2};
    dealers = {{8, first}, {9, second}};
    scan();

    // Only dealer 8's card 2 set "b"; dealer 9's attempt failed.
    EXPECT_EQ(perm(g.tags, "b"), 1);
    EXPECT_EQ(perm(g.tags, "played_dealer_9"), 1);
    // Cards 1 and 2 by dealer 8, then the failed card 2 by dealer 9.
    ASSERT_EQ(g.card_scan.size(), 3u);
    const card_scan_result_record& late = g.card_scan[2];
    EXPECT_EQ(late.card, 2u);
    EXPECT_EQ(late.dealer, 9u);
    // Its requirement failed when dealer 9 dealt it.
    ASSERT_TRUE(late.failure_reason);
    EXPECT_EQ(late.failure_reason->tag, "a");
    ASSERT_EQ(region("east").card_scan.size(), 1u);
    const card_scan_result_record& failed = region("east").card_scan[0];
    EXPECT_EQ(failed.card, 3u);
    // A failed attempt records no turn; successful ones record turn 0.
    EXPECT_FALSE(failed.turn);
    EXPECT_EQ(failed.dealer, 8u);
    ASSERT_TRUE(failed.failure_reason);
    EXPECT_EQ(failed.failure_reason->tag, "a");
    EXPECT_FALSE(failed.economic_cost);
    // A failed card counts nowhere.
    EXPECT_EQ(perm(region("east").tags, "played_card_3"), 0);
    // What a card changed is in its record.
    const auto& changes = g.card_scan[0].results.g_tag;
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].first, "a");
    EXPECT_EQ(changes[0].second, std::make_pair(0, 1));
}

TEST_F(DealerScan, FailureWithoutReasonLeavesNoRecord)
{
    card quiet_fail;
    // Built with false, so its failure has no reason, and the attempt then leaves no record at
    // all.
    quiet_fail.requirements = {req::make_g_tag(std::equal_to<int>(), "x", 5, false)};
    cards[1] = quiet_fail;
    dealer d;
    d.requirements = {req::make_r_supplied(false)};
    d.g_cards = {1};
    dealers[1] = d;
    scan();
    EXPECT_TRUE(g.card_scan.empty());
    // The dealer is still counted, although its only card failed.
    EXPECT_EQ(perm(g.tags, "played_dealer_1"), 1);
}

struct CostCase {
    double cost;
    std::optional<unsigned> recorded;
};

// Regional records hold the cost truncated toward zero, so 12.9 becomes 12; negative and NaN costs
// become 0, and 1e20 becomes the largest unsigned.
TEST_F(DealerScan, RegionalRecordsCarryTheCostInTheUnsignedRange)
{
    const CostCase cases[] = {
        {12.9, 12u},
        {0.0, 0u},
        // Out of range costs are brought into it; NaN counts 0.
        {-5.0, 0u},
        {1e20, std::numeric_limits<unsigned>::max()},
        {std::numeric_limits<double>::quiet_NaN(), 0u},
    };
    for (const CostCase& c : cases) {
        // A fresh globe per case, since each scan adds records and tags to g.
        g = fixture::plain_globe({"east", "north", "south"});
        // The abandoned region still gets its record, but without a cost, as checked below.
        region("north").abandoned = true;
        card costly;
        costly.economic_cost = c.cost;
        cards = {{1, costly}};
        dealer d;
        d.requirements = {req::make_r_supplied(true)};
        d.g_cards = {1};
        d.r_cards = {1};
        dealers = {{1, d}};
        scan();
        for (const char* name : {"east", "south"}) {
            ASSERT_EQ(region(name).card_scan.size(), 1u);
            EXPECT_EQ(region(name).card_scan[0].economic_cost, c.recorded) << c.cost;
        }
        ASSERT_EQ(region("north").card_scan.size(), 1u);
        EXPECT_FALSE(region("north").card_scan[0].economic_cost);
        // Three global deals, none with a cost.
        ASSERT_EQ(g.card_scan.size(), 3u);
        for (const card_scan_result_record& record : g.card_scan)
            EXPECT_FALSE(record.economic_cost);
    }
}

TEST_F(DealerScan, RegionalDealsAddTheirSupportCost)
{
    card unpopular;
    unpopular.popularity_cost = {{"angry", -500}};
    cards[1] = unpopular;
    dealer d;
    d.requirements = {req::make_r_tag(std::greater<int>(), "angry", 0, false)};
    d.g_cards = {1};
    // Card 1 appears twice in the regional list, so east's deal pays its cost twice; the global
    // deal's card 1 costs nothing.
    d.r_cards = {1, 1};
    dealers[1] = d;
    // Only east has "angry" above 0, so only east is satisfied regionally.
    region("east").tags["angry"] = item<int>{2, std::nullopt};
    support["east"] = 0.25;
    ClogCapture quiet;
    scan();
    // Two deals of -500 / 1000 × 2; the globe's deals cost nothing.
    EXPECT_DOUBLE_EQ(support.at("east"), 0.25 - 2.0);
    // No entry is added for the globe or for other regions.
    EXPECT_EQ(support.size(), 1u);
}

TEST_F(DealerScan, NobodySatisfiedStillLimitsTheAttributes)
{
    add_noting_card(1);
    dealer d;
    d.requirements = {noting("dealer", {"nowhere"})};
    d.g_cards = {1};
    dealers[1] = d;
    region("east").working_age = 200;
    region("east").retirement_age = 100;
    g.score = std::numeric_limits<double>::quiet_NaN();
    ClogCapture quiet;
    scan();
    // Only the dealer requirement ran, once per place; no card was checked.
    EXPECT_EQ(log->size(), 4u);
    EXPECT_TRUE(g.card_scan.empty());
    EXPECT_EQ(g.tags.size(), 0u);
    for (const auto& entry : g.regions) {
        EXPECT_TRUE(entry.second.card_scan.empty());
        EXPECT_TRUE(entry.second.tags.empty());
    }
    // Attributes are limited after the scan even when nobody deals: a working age of 200 above a
    // retirement age of 100 comes back as 80, and the NaN score is replaced.
    EXPECT_EQ(region("east").working_age, 80);
    EXPECT_FALSE(std::isnan(g.score));
}

TEST_F(DealerScan, BandsSplitThePassesAt300And700)
{
    // Dealers are keyed by their pass, so each count names its pass; passes below 300 fall in the
    // first band, 300 to 699 in the middle one, and 700 upward, up to 4000000000, in the last.
    for (const unsigned pass : {0u, 299u, 300u, 699u, 700u, 4000000000u}) {
        dealer d;
        d.pass = pass;
        d.requirements = {req::make_r_supplied(false)};
        dealers[pass] = d;
    }
    const emissions::history game = fixture::new_game(g, cards, dealers);
    struct Case {
        emissions::dealer_band band;
        std::set<unsigned> passes;
    };
    const Case cases[] = {
        {emissions::first_band, {0, 299}},
        {emissions::middle_band, {300, 699}},
        {emissions::last_band, {700, 4000000000u}},
    };
    for (const Case& c : cases) {
        // A fresh copy per band, so each band's counts are seen without the others.
        emissions::globe scanned = g;
        emissions::run_dealer_band(game, scanned, c.band, support);
        for (const auto& entry : dealers)
            EXPECT_EQ(perm(scanned.tags, "played_dealer_" + std::to_string(entry.first)),
                      c.passes.count(entry.first) ? 1 : 0)
                << c.band.first << " " << entry.first;
    }
}

TEST_F(DealerScan, TemporaryValuesOfTheFirstBandEndWithTheLastYear)
{
    // A temporary absolute set, so each card leaves the temporary value 5 on its tag.
    const auto temp_abs = emissions::op::tag_by_name("tempabs");
    for (const unsigned pass : {299u, 300u}) {
        card c;
        c.type = emissions::card_type::impact_effect;
        c.effects[0] = {eff::make_g_tag("set_at_" + std::to_string(pass), temp_abs, 5)};
        cards[pass] = c;
        dealer d;
        d.pass = pass;
        d.requirements = {req::make_r_supplied(false)};
        d.g_cards = {pass};
        dealers[pass] = d;
    }
    emissions::history game = fixture::new_game(g, cards, dealers);
    ClogCapture quiet;
    // One turn of one year.
    game.process(1);
    const emissions::tag_map& tags = game.get_last_globe().tags;
    // The first band's value ends in the last year and its tag is purged;
    // the middle band's comes after that end.
    EXPECT_EQ(tags.count("set_at_299"), 0u);
    ASSERT_EQ(tags.count("set_at_300"), 1u);
    EXPECT_EQ(tags.at("set_at_300").temp, 5);
    // Both cards were still played and counted once.
    EXPECT_EQ(perm(tags, "played_card_299"), 1);
    EXPECT_EQ(perm(tags, "played_card_300"), 1);
    // A turn of no years has no last year: the middle band does not run.
    game.process(0);
    // The first band ran again, so card 299 counts 2, while card 300 stays at 1.
    EXPECT_EQ(perm(game.get_last_globe().tags, "played_card_299"), 2);
    EXPECT_EQ(perm(game.get_last_globe().tags, "played_card_300"), 1);
}

TEST_F(DealerScan, CompatiblePoliciesAreTheHoldingPolicyCards)
{
    // Builds a card of the given type with the single given requirement.
    const auto policy = [](emissions::requirement r, emissions::card_type type = emissions::card_type::policy) {
        card c;
        c.type = type;
        c.requirements = {std::move(r)};
        return c;
    };
    // Holds where the region's tag equals 1.
    const auto tagged = [](const char* tag) { return req::make_r_tag(std::equal_to<int>(), tag, 1, true); };
    cards = {
        {3, policy(tagged("three"))},
        {4, policy(tagged("four"))},
        {6, policy(req::make_r_supplied(true), emissions::card_type::impact_effect)},
        {9, policy(tagged("nine"))},
        {12, policy(req::make_r_supplied(true))},
    };
    // Stale entries; the scan replaces the list rather than adding to it.
    region("east").compatible_policies = {3, 9};
    region("east").tags["four"] = item<int>{1, std::nullopt};
    const emissions::history game = fixture::new_game(g, cards, dealers);
    emissions::policy_requirement_scan(game.cards(), game, g, g.rgen, *g.regions.find("east"));
    // Replaced by the policy cards whose requirement holds in east, in id order: 4 through its
    // tag, and 12. Card 6 holds too but is an impact card, and 3 and 9 fail.
    EXPECT_EQ(region("east").compatible_policies, (std::vector<unsigned>{4, 12}));
    // The scan leaves no records, even for failing requirements that carry reasons.
    EXPECT_TRUE(region("east").card_scan.empty());
    // A new game scans every region.
    EXPECT_EQ(game.get_last_globe().regions.at("east").compatible_policies, (std::vector<unsigned>{4, 12}));
    // South has none of the tags, so only 12 holds there.
    EXPECT_EQ(game.get_last_globe().regions.at("south").compatible_policies, std::vector<unsigned>{12});
}

TEST_F(DealerScan, TurnRescansCompatiblePolicies)
{
    card c;
    // A card left at its default type is scanned as a policy here.
    c.requirements = {req::make_r_tag(std::equal_to<int>(), "ok", 1, false)};
    cards[2] = c;
    emissions::history game = fixture::new_game(g, cards, dealers);
    EXPECT_TRUE(game.get_last_globe().regions.at("north").compatible_policies.empty());
    // Sets the tag directly on the last globe of the series; process(0) scans compatible policies
    // again, even for a turn of no years.
    game.series.back().regions.at("north").tags["ok"] = item<int>{1, std::nullopt};
    ClogCapture quiet;
    game.process(0);
    EXPECT_EQ(game.get_last_globe().regions.at("north").compatible_policies, std::vector<unsigned>{2});
}

} // namespace
