// The policies file: the module opener, and the card, dealer, requirement,
// effect and name readers, through policies files of the tests' own.

#include "emissions_state.h"

#include "lua_emissions/detail/maps.h"
#include "support/dumped_chunk.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/stat.h>

namespace {

// A card with every required key; `extra` adds or replaces keys.
std::string card(const std::string& extra, int id = 1)
{
    // `extra` comes last in the constructor, so a key it repeats replaces the default.
    return "card{ id = " + std::to_string(id) +
           ", type = 'impact_effect', requirements = {}, effects = {}, economic_cost = 0, "
           "popularity_cost = {}, " +
           extra + " }\n";
}

// A dealer with every required key; `extra` adds or replaces keys, and `id` defaults to 1.
std::string dealer(const std::string& extra, int id = 1)
{
    return "dealer{ id = " + std::to_string(id) + ", pass = 0, requirements = {}, r_cards = {}, g_cards = {}, "
           "r_other_cards = {}, " + extra + " }\n";
}

// A Lua state whose policies file holds `policies`.
class Policies : public ::testing::Test {
protected:
    // Writes the file and builds a new state each time, so each call reads the file fresh. Returns
    // the error text of the require, or an empty string.
    std::string require(const std::string& policies)
    {
        scripts.write("policies.lua", policies);
        state.emplace(scripts.folder);
        return state->run("emissions_module = require 'emissions'");
    }

    // The C++ card and dealer maps the module fills, reached through the state.
    emissions::card_map& cards() { return *lua_emissions::detail::card_map(state->L); }
    emissions::dealer_map& dealers() { return *lua_emissions::detail::dealer_map(state->L); }

    ScratchScripts scripts;
    std::optional<EmissionsState> state;
};

struct refused_case {
    const char* what;
    std::string policies;
    const char* message;
};

class RefusedPolicies : public Policies, public ::testing::WithParamInterface<refused_case> {};

// Each case's policies file must fail to load, with its message contained in the error.
TEST_P(RefusedPolicies, FailWithTheirMessage)
{
    const std::string error = require(GetParam().policies);
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Messages, RefusedPolicies,
    ::testing::Values(
        refused_case{"no standard library", "print('x')", "attempt to call global 'print' (a nil value)"},
        refused_case{"requirement without type", card("requirements = { {} }"),
                     "requirements[?].type: expected string, got nil"},
        refused_case{"single equals sign",
                     card("requirements = { { type = 'g_tag', value = 1, tag = 't', report = false, pred = '=' } }"),
                     "error in card 1 definition: predicate ="},
        refused_case{"aggregate avg",
                     card("requirements = { { type = 'agg_r_attr', value = 1, attr = 'gdp', agg = 'avg', "
                          "pred = '>' } }"),
                     "error in card 1 definition: aggregate avg"},
        refused_case{"misspelt card kind", card("type = 'polcy'", 12), "error in card 12 definition: type polcy"},
        refused_case{"misspelt requirement type", card("requirements = { { type = 'g_attrs' } }"),
                     "error in card 1 definition: type g_attrs"},
        refused_case{"g_tag without report",
                     card("requirements = { { type = 'g_tag', value = 1, tag = 't', pred = '==' } }"),
                     "requirements[?].report: expected boolean, got nil"},
        refused_case{"value of digits",
                     card("requirements = { { type = 'g_attr', value = '5', attr = 'score', pred = '>' } }"),
                     "requirements[?].value: expected number, got string"},
        refused_case{"attr of the wrong case",
                     card("requirements = { { type = 'g_attr', value = 5, attr = 'Score', pred = '>' } }"),
                     "error in card 1 definition: attr Score"},
        refused_case{"numeric attr in an effect",
                     card("effects = { [0] = { { type = 'r_attr', value = 1, op = 'abs', attr = 5 } } }"),
                     "requirements[?].attr: expected string, got number"},
        refused_case{"derived quantity in an effect",
                     card("effects = { [0] = { { type = 'r_attr', value = 1, op = 'abs', attr = 'hdi' } } }"),
                     "error in card 1 definition: attr hdi"},
        refused_case{"temporary operator on an attribute",
                     card("effects = { [0] = { { type = 'g_attr', value = 1, op = 'tempabs', attr = 'Score' } } }"),
                     "error in card 1 definition: op tempabs"},
        refused_case{"tag effect without value",
                     card("effects = { [0] = { { type = 'r_tag', tag = 't', op = 'abs' } } }"),
                     "effects[?][?].value: expected number, got nil"},
        refused_case{"death of digits",
                     card("effects = { [0] = { { type = 'death', young = 0, working = '1', old = 0 } } }"),
                     "effects[?][?].working: expected number, got string"},
        refused_case{"mix fraction of digits",
                     card("effects = { [0] = { { type = 'r_attr_set_mix_frac', attrs = { "
                          "{ attr = 'agriculture_land_gdppw_mix_frac', value = '0.5' } } } } }"),
                     "effects[?][?].values[?][2]: expected number, got string"},
        refused_case{"end_game in another case",
                     card("effects = { [0] = { { type = 'End_game', priority = 1 } } }"),
                     "error in card 1 definition: type End_game"},
        refused_case{"effects keyed by a string", card("effects = { first = {} }"),
                     "effects[?] key: expected number, got string"},
        refused_case{"numeric cancel_on_fail", card("cancel_on_fail = 0"),
                     "cancel_on_fail: expected boolean, got number"},
        refused_case{"numeric type", card("type = 1"), "type: expected string, got number"},
        refused_case{"missing id", "card{ type = 'policy' }", "id: expected number, got nil"},
        refused_case{"popularity weight of digits", card("popularity_cost = { t = '1' }"),
                     "popularity_cost number: expected number, got string"},
        refused_case{"missing g_cards", "dealer{ id = 1, pass = 0, requirements = {}, r_cards = {} }",
                     "card id list: expected table, got nil"},
        refused_case{"g_cards entry of digits", dealer("g_cards = { 1, '2' }"),
                     "card id list entry: expected number, got string"},
        refused_case{"r_other_cards without a region", dealer("r_other_cards = { { 3 } }"),
                     "r_other_cards[?][2]: expected string, got nil"},
        refused_case{"dealer comparison =>",
                     dealer("requirements = { { type = 'g_attr', value = 1, attr = 'year', pred = '=>' } }", 7),
                     "error in dealer 7 definition: predicate =>"},
        refused_case{"chances of a region named by a number",
                     dealer("requirements = { { type = 'r_probability', ps = { { 1, 0.5 } } } }"),
                     "{region, number} array [?][1]: expected string, got number"},
        refused_case{"version of a table", "version {}", "bad argument #1"}));

TEST_F(Policies, ErrorsNameTheFileAndLine)
{
    const std::string error = require("\n\n" + card("type = 'polcy'", 12));
    EXPECT_EQ(error, (scripts.folder / "policies.lua").string() + ":3: error in card 12 definition: type polcy");
}

TEST_F(Policies, RequiringTwiceGivesTheSameTableAndReadsOnce)
{
    // The version is kept with all its bytes.
    ASSERT_EQ(require("version 'x\\0y'\n" + card("")), "");
    // A second require returns the cached table, which is also the global `emissions`. The card
    // map's size of 1 shows the file was read only once.
    EXPECT_EQ(state->run("local first = emissions_module\n"
                         "local second = require 'emissions'\n"
                         "assert(first == second and first == emissions)\n"
                         "assert(emissions.version == 'x\\0y')\n"
                         "assert(emissions.cards[1].type == 'impact_effect')\n"
                         "assert(type(emissions.new_history) == 'function')\n"
                         "for _, name in ipairs{'save_history', 'load_history', 'list_saves', 'delete_history'} do\n"
                         "  assert(type(emissions[name]) == 'function', name)\n"
                         "end"),
              "");
    EXPECT_EQ(cards().size(), 1u);
}

TEST_F(Policies, PrintIsNotReachable)
{
    // Nor any other global: the file's own assignments stay in its environment.
    ASSERT_EQ(require("x = 1\nversion(tostring == nil and print == nil and pairs == nil and require == nil "
                      "and 'private' or 'leaked')"),
              "");
    EXPECT_EQ(state->run("assert(emissions.version == 'private' and x == nil)"), "");
}

TEST_F(Policies, AnEmptyFileDefinesNothing)
{
    // An empty file loads with empty card and dealer tables and no version.
    ASSERT_EQ(require(""), "");
    EXPECT_EQ(state->run("assert(next(emissions.cards) == nil and next(emissions.dealers) == nil)\n"
                         "assert(emissions.version == nil)"),
              "");
    EXPECT_TRUE(cards().empty());
    EXPECT_TRUE(dealers().empty());
}

TEST_F(Policies, AFailedOpenWarnsOnceAndLeavesTheIncompleteModule)
{
    ClogCapture log;
    // Card 2 fails. Card 1 is defined, card 2's Lua table is kept though the C++ map lacks it, and
    // card 3 is never read.
    const std::string error = require(card("", 1) + card("type = 'polcy'", 2) + card("", 3));
    EXPECT_NE(error.find("error in card 2 definition: type polcy"), std::string::npos);
    EXPECT_NE(log.text().find("the emissions module is incomplete: "), std::string::npos) << log.text();
    // The warning is one line: the only newline is its last character.
    EXPECT_EQ(log.text().find('\n'), log.text().size() - 1) << "one line";
    // The cards before the error are defined; the failed one's table is kept.
    EXPECT_EQ(state->run("local again = require 'emissions'\n"
                         "assert(again == emissions)\n"
                         "assert(again.cards[1] and again.cards[2] and not again.cards[3])"),
              "");
    EXPECT_EQ(cards().size(), 1u);
    EXPECT_EQ(cards().count(1), 1u);
}

TEST_F(Policies, AMissingFileFailsWithTheLoaderMessage)
{
    state.emplace(scripts.folder);
    const std::string error = state->run("require 'emissions'");
    // With no policies file, the message contains "cannot open" followed by the path.
    EXPECT_NE(error.find("cannot open " + (scripts.folder / "policies.lua").string()), std::string::npos) << error;
}

// Only a regular file is read: a folder or a FIFO in its place cannot be
// opened, at once, and the message names the path and the reason.
TEST_F(Policies, AFolderOrFifoCannotBeOpened)
{
    const boost::filesystem::path file = scripts.folder / "policies.lua";
    // Each replacement puts a non-regular file at the path. A FIFO must be refused without being
    // opened for reading.
    const std::function<void()> replacements[] = {
        [&] { boost::filesystem::create_directories(file); },
        [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
    };
    for (const auto& replace : replacements) {
        // remove_all clears whatever the previous iteration created.
        boost::filesystem::remove_all(file);
        replace();
        state.emplace(scripts.folder);
        const std::string error = state->run("require 'emissions'");
        EXPECT_NE(error.find("cannot open " + file.string() + ": not a regular file"), std::string::npos) << error;
    }
}

TEST_F(Policies, APrecompiledFileIsRefused)
{
    lua_State* L = luaL_newstate();
    // The chunk is compiled in a separate state only to get its bytecode.
    luaL_loadstring(L, "x = 1");
    const std::string bytecode = dumped_chunk(L);
    lua_close(L);
    EXPECT_NE(require(bytecode).find("precompiled chunks are refused"), std::string::npos);
    // A bytecode file is refused even after a shebang line.
    EXPECT_NE(require("#!/usr/bin/lua\n" + bytecode).find("precompiled chunks are refused"), std::string::npos);
}

TEST_F(Policies, DuplicateIdsKeepTheFirstCardAndTheLastTable)
{
    // Both cards and both dealers share id 1.
    ASSERT_EQ(require(card("economic_cost = 1") + card("economic_cost = 2") + dealer("pass = 1") +
                      dealer("pass = 2")),
              "");
    // The C++ maps keep the first definition, while the Lua tables hold the last one.
    EXPECT_EQ(cards().at(1).economic_cost, 1);
    EXPECT_EQ(dealers().at(1).pass, 1u);
    EXPECT_EQ(state->run("assert(emissions.cards[1].economic_cost == 2 and emissions.dealers[1].pass == 2)"), "");
}

TEST_F(Policies, NumbersTruncateToIdsPassesAndPriorities)
{
    // Numbers are truncated toward zero to unsigned values: card id -1 becomes 4294967295, 3.7
    // becomes 3, the effect key 2.5 becomes 2, and the popularity weights 0.9 and -1.5 become 0
    // and -1. The list { 7, nil, 9 } stops at the nil.
    ASSERT_EQ(require(card("", -1) + "card{ id = 3.7, type = 'policy', requirements = {}, effects = { [2.5] = {} },"
                                     " economic_cost = 0, popularity_cost = { a = 0.9, b = -1.5 } }\n" +
                      dealer("pass = -1, r_cards = { 7, nil, 9 }") + dealer("pass = 750.9", 2) +
                      card("effects = { [0] = { { type = 'end_game', priority = -1 } } }", 5)),
              "");
    EXPECT_EQ(cards().count(4294967295u), 1u);
    // The Lua table keeps the id as -1, the number the file gave.
    EXPECT_EQ(state->run("assert(emissions.cards[-1])"), "");
    const emissions::card& three = cards().at(3);
    EXPECT_EQ(three.effects.count(2), 1u);
    EXPECT_EQ(three.popularity_cost.at("a"), 0);
    EXPECT_EQ(three.popularity_cost.at("b"), -1);
    // A pass of -1 wraps to 4294967295 and 750.9 becomes 750.
    EXPECT_EQ(dealers().at(1).pass, 4294967295u);
    EXPECT_EQ(dealers().at(1).r_cards, std::vector<unsigned>{7});
    EXPECT_EQ(dealers().at(2).pass, 750u);

    emissions::globe g;
    // Running the end_game effect on an empty globe sets game_over, and its priority of -1 wraps
    // to 4294967295.
    cards().at(5).effects.at(0).at(0)(5, std::nullopt, g, std::nullopt);
    ASSERT_TRUE(g.game_over);
    EXPECT_EQ(g.game_over->priority, 4294967295u);
}

TEST_F(Policies, TagValuesTruncateAndAttributeValuesDoNot)
{
    // Tag requirement values truncate (2.9 to 2, -2.9 to -2), but the attribute value 2.9 stays as
    // it is.
    ASSERT_EQ(require(card("requirements = { { type = 'g_tag', value = 2.9, tag = 't', report = false, "
                           "pred = '==' } }", 1) +
                      card("requirements = { { type = 'g_tag', value = -2.9, tag = 't', report = true, "
                           "pred = '==' } }", 2) +
                      card("requirements = { { type = 'g_attr', value = 2.9, attr = 'score', pred = '==' } }", 3) +
                      card("effects = { [0] = { { type = 'g_tag', value = 2.9, tag = 'u', op = 'rel' } } }", 4)),
              "");
    // The requirements need a history but read only the globe given to them, so empty card and
    // dealer maps are enough.
    const emissions::history game(std::make_shared<const emissions::card_map>(),
                                  std::make_shared<const emissions::dealer_map>());
    emissions::globe g;
    const auto check = [&](unsigned id) {
        return cards().at(id).requirements.at(0)(game, g, g.rgen, std::nullopt);
    };
    g.tags["t"].perm = 2;
    EXPECT_TRUE(check(1).first);
    g.tags["t"].perm = -2;
    EXPECT_TRUE(check(2).first);
    // With perm -3 the == test fails, and because report is true the result carries the failing
    // tag.
    g.tags["t"].perm = -3;
    ASSERT_TRUE(check(2).second);
    EXPECT_EQ(check(2).second->tag, "t");
    // Score 2 is not == 2.9, which shows the attribute value was not truncated.
    g.score = 2;
    EXPECT_FALSE(check(3).first);
    g.score = 2.9;
    EXPECT_TRUE(check(3).first);
    // The rel effect with value 2.9 adds 2 to tag u, which starts at zero.
    cards().at(4).effects.at(0).at(0)(4, std::nullopt, g, std::nullopt);
    EXPECT_EQ(g.tags.at("u").perm, 2);
}

TEST_F(Policies, QuantitiesResolveToDerivedOrStoredValues)
{
    // Card 1 tests a derived globe quantity, card 2 a stored region attribute, card 3 r_supplied,
    // and card 4 a region listed twice in its chances.
    ASSERT_EQ(require(card("requirements = { { type = 'g_attr', value = 2, attr = 'population', pred = '>=' } }",
                           1) +
                      card("requirements = { { type = 'r_attr', value = 0.5, attr = 'fund_contribution', "
                           "pred = '==' } }", 2) +
                      card("requirements = { { type = 'r_supplied' } }", 3) +
                      card("requirements = { { type = 'r_probability', ps = { { 'north', 0 }, { 'north', 1 } } } }",
                           4)),
              "");
    const emissions::history game(std::make_shared<const emissions::card_map>(),
                                  std::make_shared<const emissions::dealer_map>());
    emissions::globe g;
    emissions::region r;
    r.ages.fill(0);
    // Only age group 20 is nonzero, so population moves with it: 3 passes >= 2 and 1 fails.
    r.ages[20] = 3;
    r.fund_contribution = 0.5;
    auto& north = *g.regions.emplace("north", r).first;
    const auto check = [&](unsigned id, bool with_region) {
        // const_region_ref is empty when no region is bound.
        const emissions::const_region_ref region =
            with_region ? emissions::const_region_ref(north) : std::nullopt;
        return cards().at(id).requirements.at(0)(game, g, g.rgen, region).first;
    };
    EXPECT_TRUE(check(1, false)) << "evaluated on the globe it is given";
    g.regions.at("north").ages[20] = 1;
    EXPECT_FALSE(check(1, false));
    EXPECT_TRUE(check(2, true));
    // r_supplied with no region is false.
    EXPECT_TRUE(check(3, false)) << "no value binds false";
    // For a region listed twice, only the first chance counts, and here that chance is 0.
    EXPECT_FALSE(check(4, true)) << "the first chance of a region counts";
}

TEST(OurPolicies, HaveNoDuplicateIds)
{
    // Loads the demo policies file through a default state.
    EmissionsState state;
    ASSERT_EQ(state.run("require 'emissions'"), "");
    const std::string text = read_text(demo_scripts_folder() / "policies.lua");
    // Counts statements that start a line, so a statement on the file's first line or an indented
    // one is not counted.
    const auto count = [&text](const std::string& statement) {
        std::size_t n = 0;
        for (std::size_t at = text.find("\n" + statement); at != std::string::npos;
             at = text.find("\n" + statement, at + 1))
            ++n;
        return n;
    };
    // Each map's size equals its statement count, so no two statements shared an id, and the file
    // defines at least 8 cards.
    EXPECT_EQ(lua_emissions::detail::card_map(state.L)->size(), count("card{"));
    EXPECT_EQ(lua_emissions::detail::dealer_map(state.L)->size(), count("dealer{"));
    EXPECT_GE(count("card{"), 8u);
}

} // namespace
