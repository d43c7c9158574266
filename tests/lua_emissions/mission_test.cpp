// Mission scripts: the globe, emissions and region statements, new games
// and the names a mission may have.

#include "emissions_state.h"

#include "emissions/records/attr_tables.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Lua text of a table holding every region attribute, at 0.5.
std::string all_attrs()
{
    // Every attribute in the table's order gets 0.5, so a region is complete unless a test removes
    // or changes a key.
    std::string text = "{ ";
    for (const auto& row : emissions::region_attrs)
        text += std::string(row.name) + " = 0.5, ";
    return text + "}";
}

// Lua list 1..count. A region needs 101 ages: ages(100) is refused in RegionErrors because the
// 101st entry reads as nil.
std::string ages(int count)
{
    std::string text = "{ ";
    for (int i = 0; i < count; ++i)
        text += std::to_string(i + 1) + ", ";
    return text + "}";
}

// A complete globe statement with a score, so it raises no warning, and with rgen '7'.
const std::string globe_statement = "globe{ attr = { cached_climate_tanomaly = 1, cached_climate_tanomaly_delta = 0, "
                                    "cached_climate_ppmv = 400, score = 5, forcing_modifier = 0 }, rgen = '7', "
                                    "start_year = 2000 }\n";

// A region statement of the mission; `before` and `after` go around its
// keys, so a test can add one or replace one.
std::string region(const std::string& before, const std::string& after = "")
{
    // The attributes are bound to a local `a` so that `before` can change or delete entries before
    // region reads them. Keys in `after` come later in the table constructor, so a repeated key
    // replaces the earlier value.
    return "local a = " + all_attrs() + "\n" + before + "\nregion{ id = 'north', emissions_dump_co2 = 0, attr = a, "
           "tag = { t = 1 }, ages = " + ages(101) + ", abandoned = false, " + after + " }\n";
}

// The generator's state is compared as its streamed text.
std::string rgen_state(const emissions::globe& g)
{
    std::ostringstream out;
    out << g.rgen;
    return out.str();
}

class Mission : public ::testing::Test {
protected:
    Mission() { scripts.write("policies.lua", ""); }

    // The game of the mission text; none with the error in `error`.
    std::optional<emissions::history> play(const std::string& mission)
    {
        scripts.write("m.lua", mission);
        error.clear();
        return state.new_game("m", &error);
    }

    ScratchScripts scripts;
    // Declared after scripts, so the folder already exists when the state is built from it, since
    // members initialize in declaration order.
    EmissionsState state{scripts.folder};
    std::string error;
};

TEST_F(Mission, AGlobeWithoutScoreWarnsAndTakesTen)
{
    ClogCapture log;
    const auto game = play("globe{ attr = { cached_climate_tanomaly = 1, cached_climate_tanomaly_delta = 0, "
                           "cached_climate_ppmv = 400, forcing_modifier = 0 }, rgen = '1', start_year = 1990 }");
    ASSERT_TRUE(game) << error;
    EXPECT_NE(log.text().find("attr.score missing"), std::string::npos) << log.text();
    // A missing score is filled with 10, and the given start year is read as a double.
    EXPECT_EQ(game->get_globe_for_turn(0).score, 10.0);
    EXPECT_EQ(game->get_globe_for_turn(0).start_year, 1990.0);
}

TEST_F(Mission, RgenIsTheStateOneStepPastTheNumber)
{
    const struct {
        const char* rgen;
        const char* state;
    } cases[] = {{"1", "48271"}, {"0", "1"}, {"2147483647", "1"}, {"12abc", "579252"}};
    for (const auto& c : cases) {
        const auto game = play(std::string("globe{ attr = {}, rgen = '") + c.rgen + "', start_year = 0 }");
        ASSERT_TRUE(game) << error;
        // A new game draws nothing without regions.
        EXPECT_EQ(rgen_state(game->get_globe_for_turn(0)), c.state) << c.rgen;
    }
}

TEST_F(Mission, AnUnreadableRgenWarnsAndANumberFails)
{
    // Each text fails to read in a different way (a leading space, no digits, too large), yet the
    // game is still made and only a warning is logged. A Lua number instead of a string is a hard
    // error.
    for (const char* text : {" 1", "seed", "99999999999"}) {
        ClogCapture log;
        ASSERT_TRUE(play(std::string("globe{ attr = {}, rgen = '") + text + "', start_year = 0 }")) << error;
        EXPECT_NE(log.text().find(std::string("couldn't read rgen from string: ") + text), std::string::npos)
            << log.text();
    }
    EXPECT_FALSE(play("globe{ attr = {}, rgen = 1, start_year = 0 }"));
    EXPECT_NE(error.find("rgen: expected string, got number"), std::string::npos) << error;
}

TEST_F(Mission, EmissionsAppendNumbersInTheLuaWay)
{
    // The numbers are converted the Lua way: the string '3' becomes 3 and true becomes 0. A second
    // statement appends to the first, giving five values.
    const auto game = play("emissions{ 1, 2, '3', true }\nemissions{ 10 }");
    ASSERT_TRUE(game) << error;
    const emissions::globe& g = game->get_globe_for_turn(0);
    EXPECT_EQ(g.historical_emissions_co2, (std::vector<double>{1, 2, 3, 0, 10}));
    // Each emissions value adds one zero forcing entry.
    EXPECT_EQ(g.historical_forcing, std::vector<double>(5, 0.0));
}

TEST_F(Mission, ARegionIsReadWhole)
{
    ClogCapture log;
    // `before` sets two production ceilings and `after` repeats tag and emissions_dump_co2, so the
    // later values win.
    const auto game = play(globe_statement + region("a.convoil_production_ceil = 3; a.tarsands_production_ceil = 4",
                                                    "tag = { t = 2.9, u = -2.9 }, emissions_dump_co2 = 6"));
    ASSERT_TRUE(game) << error;
    const emissions::region& north = game->get_globe_for_turn(0).regions.at("north");
    EXPECT_EQ(north.fund_contribution, 0.5);
    // Tag values are truncated toward zero: 2.9 becomes 2 and -2.9 becomes -2, and a tag read from
    // the mission is not temporary.
    EXPECT_EQ(north.tags.at("t").perm, 2);
    EXPECT_EQ(north.tags.at("u").perm, -2);
    EXPECT_FALSE(north.tags.at("t").temp);
    EXPECT_EQ(north.ages[0], 1);
    EXPECT_EQ(north.ages[100], 101);
    EXPECT_EQ(north.emissions_dump_co2, 6);
    EXPECT_EQ(north.support, 0.5);
    // A derived value the loader computes from the stored ceilings: 3 + 4 + 0.5.
    EXPECT_EQ(north.last_fueloil_endowment_production_ceil, 3 + 4 + 0.5);
    // A complete region logs nothing.
    EXPECT_EQ(log.text(), "");
}

TEST_F(Mission, RegionErrors)
{
    const struct {
        std::string mission;
        const char* message;
    } cases[] = {
        {region("a.bio1_empu = nil"), "attr.bio1_empu missing in north"},
        {region("a.co2 = 1; a[1] = 2"), "region north: unknown attr co2"},
        {region("a.fund_contribution = '0.5'"), "attr.fund_contribution: expected number, got string"},
        {region("", "ages = " + ages(100)), "ages[?]: expected number, got nil"},
        {region("", "id = 5"), "id: expected string, got number"},
        {region("", "abandoned = nil"), "abandoned: expected boolean, got nil"},
        {region("", "tag = { 1 }"), "tag[?]: expected string, got number"},
        {"region(5)", "bad argument #1"},
    };
    for (const auto& c : cases) {
        // Each error must fail the game, carry its own message, and be prefixed by the script's
        // position ("m.lua:").
        EXPECT_FALSE(play(globe_statement + c.mission)) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_NE(error.find("m.lua:"), std::string::npos) << "the script's line comes first: " << error;
    }
}

TEST_F(Mission, ARegionWithoutTagsWarns)
{
    ClogCapture log;
    // A region without tags is accepted with an empty tag map and a warning.
    const auto game = play(globe_statement + region("", "tag = nil"));
    ASSERT_TRUE(game) << error;
    EXPECT_NE(log.text().find("region without tags: north"), std::string::npos) << log.text();
    EXPECT_TRUE(game->get_globe_for_turn(0).regions.at("north").tags.empty());
}

TEST_F(Mission, TheFirstRegionOfAnIdStays)
{
    // Two regions with the same id: the second one, with 0.25, is ignored.
    const auto game = play(globe_statement + region("") + region("a.fund_contribution = 0.25"));
    ASSERT_TRUE(game) << error;
    EXPECT_EQ(game->get_globe_for_turn(0).regions.at("north").fund_contribution, 0.5);
}

TEST_F(Mission, TheScriptSeesOnlyItsThreeStatements)
{
    // Each test is written as `x == nil and 1 or 0`, so four 1s mean no standard globals are
    // present and both statement functions are.
    const auto game = play("emissions{ print == nil and 1 or 0, require == nil and 1 or 0, "
                           "string == nil and 1 or 0, globe and region and 1 or 0 }");
    ASSERT_TRUE(game) << error;
    EXPECT_EQ(game->get_globe_for_turn(0).historical_emissions_co2, std::vector<double>(4, 1.0));
    // Calling a missing global is a script error and fails the game.
    EXPECT_FALSE(play("print('x')"));
    EXPECT_NE(error.find("attempt to call global 'print'"), std::string::npos) << error;
}

TEST_F(Mission, NamesGetTheLuaExtensionAndAreKeptAsGiven)
{
    scripts.write("m.lua", "emissions{ 1 }");
    scripts.write("sub/n.lua", "emissions{ 2 }");
    // "m.txt" loads m.lua, so a different extension is replaced. "./sub/n.lua" still reaches
    // sub/n.lua. The filename kept is the name exactly as given.
    for (const std::string name : {"m", "m.txt", "sub/n", "./sub/n.lua"}) {
        const auto game = state.new_game(name, &error);
        ASSERT_TRUE(game) << name << ": " << error;
        EXPECT_EQ(game->mission_filename, name);
    }
}

TEST_F(Mission, NamesOutsideTheScriptsFolderAreRefused)
{
    // A file that the refused names would reach.
    scripts.write("sub/x.lua", "emissions{ 1 }");
    // The fourth name has an embedded NUL and is built with an explicit length of 10 so that the
    // NUL is kept. The empty name is refused too.
    for (const std::string& name : {std::string("../x"), std::string("sub/../../x"), std::string("/etc/passwd"),
                                   std::string("sub/x\0.lua", 10), std::string("")}) {
        EXPECT_FALSE(state.new_game(name, &error)) << name;
        EXPECT_NE(error.find("mission name outside the scripts folder"), std::string::npos) << error;
    }
    // Any .. part is refused, even one whose path stays inside the folder.
    EXPECT_FALSE(state.new_game("sub/../sub/x", &error)) << "no .. part at all";
}

TEST_F(Mission, MissingAndPrecompiledMissionsFail)
{
    EXPECT_FALSE(state.new_game("absent", &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
    // A leading ESC byte marks a precompiled chunk, and that is refused before anything is run.
    EXPECT_FALSE(play("\033Lua..."));
    EXPECT_NE(error.find("precompiled chunks are refused"), std::string::npos) << error;
}

TEST_F(Mission, NewHistoryReturnsTheGame)
{
    scripts.write("m.lua", globe_statement + region(""));
    // new_history is called from Lua with a mission name, player name and honorific. It returns
    // userdata with the registered metatable, and it raises errors for a name outside the folder
    // and for a non-string name.
    EXPECT_EQ(state.run("local e = require 'emissions'\n"
                        "local game = e.new_history('m', 'player', 'Dr')\n"
                        "assert(type(game) == 'userdata')\n"
                        "assert(getmetatable(game) == debug.getregistry()['emissions.history'])\n"
                        "assert(not pcall(e.new_history, '../m', 'p', 'h'))\n"
                        "assert(not pcall(e.new_history, {}, 'p', 'h'))"),
              "");
}

} // namespace
