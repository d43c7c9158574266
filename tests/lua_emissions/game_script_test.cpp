// The game type from scripts: turns, the lookups and their errors, the
// accessors and the game methods, on small games of the model fixture.

#include "game_script.h"

#include "emissions/records/attr_tables.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using fixture::GameScript;

// Two games share one metatable, the one the registry holds under emissions.history, whose __index
// is itself, so a.turn is the method from that table. max_turns gives 36 even with nil in place of
// the game, and a fresh game's game_over returns no values at all, not even a nil.
TEST_F(GameScript, GamesShareTheirMetatableAndMaxTurnsLooksAtNothing)
{
    add_game("a");
    add_game("b");
    EXPECT_EQ(run(R"(
        local mt = getmetatable(a)
        assert(mt == getmetatable(b) and mt.__index == mt)
        assert(mt == debug.getregistry()["emissions.history"])
        assert(a:max_turns() == 36 and a.max_turns(nil) == 36)
        assert(a:turn() == 1 and a.turn == mt.turn)
        assert(a:player_name() == "Ada" and a:honorific() == "Dr" and a:mission_filename() == "missions/test.lua")
        assert(a:game_over() == nil and select("#", a:game_over()) == 0)
    )"),
              "");
}

// Zero years still commits a turn, taking it from 1 to 2, and logs the warning checked below.
TEST_F(GameScript, ProcessOfNoYearsStillAddsATurn)
{
    add_game("game");
    ClogCapture log;
    EXPECT_EQ(run("game:process(0) assert(game:turn() == 2)"), "");
    EXPECT_NE(log.text().find("simulation ran for 0 years; you must be testing, right?"), std::string::npos);
}

TEST_F(GameScript, EarlierTurnsKeepTheirValuesAndBadTurnsRaise)
{
    emissions::history& game = add_game("game");
    // Read from C before any turn, so the Lua check below compares against the first globe's
    // value.
    const double start_support = game.get_last_globe().regions.at("east").support;
    EXPECT_EQ(run("game:process(1) game:process(1) assert(game:turn() == 3)"), "");
    lua_pushnumber(L, start_support);
    lua_setglobal(L, "start_support");
    // A turn may come first as a number or a numeric string; turn 3 is the latest after two turns,
    // the same as giving no turn, and earlier globes keep shorter emission series.
    EXPECT_EQ(run(R"(
        assert(game:r_support(1, "east") == start_support)
        assert(game:r_support("1", "east") == start_support)
        assert(game:r_support("3", "east") == game:r_support("east"))
        assert(#game:g_historical_emissions(1) < #game:g_historical_emissions())
        assert(#game:g_historical_emissions("2") == #game:g_historical_emissions(2))
    )"),
              "");
    // Turns 4, 0 and -1 lie outside the three committed globes; the raised message ends with the
    // bounds-checked vector lookup's text, both with a region argument and without one.
    for (const char* turn : {"4", "0", "-1"}) {
        const std::string message = run(std::string("game:r_support(") + turn + ", 'east')");
        EXPECT_EQ(message.substr(message.size() - std::strlen("vector::_M_range_check")), "vector::_M_range_check")
            << turn;
        EXPECT_EQ(run(std::string("game:g_score(") + turn + ")").find("vector::_M_range_check") == std::string::npos,
                  false);
    }
}

TEST_F(GameScript, LookupErrors)
{
    add_game("game");
    struct {
        const char* chunk;
        const char* message;
    } const cases[] = {
        {"game:r_support('Nowhere')", "Unknown region 'Nowhere'"},
        {"game:r_support('East')", "Unknown region 'East'"},
        {"game:r_support('%s%d')", "Unknown region '%s%d'"},
        // Lua counts the arguments of a method call without the game.
        {"game:r_support(nil, 'east')", "bad argument #1 to 'r_support' (string expected, got nil)"},
        {"game:r_support(1)", "bad argument #1 to 'r_support' (string expected, got no value)"},
        {"game.r_support({}, 'east')", "bad argument #1 to 'r_support' (emissions.history expected, got table)"},
        {"game.g_score(1)", "bad argument #1 to 'g_score' (emissions.history expected, got number)"},
        {"game:process(-1)", "bad argument #1 to 'process' (negative number of years)"},
        {"game:preview(-3, 'east')", "bad argument #1 to 'preview' (negative number of years)"},
        {"game:preview(1, 'Nowhere')", "unknown region Nowhere"},
    };
    // Loaded by luaL_loadstring, a chunk is named by its own text, hence the [string "..."]:1:
    // prefix.
    for (const auto& c : cases)
        EXPECT_EQ(run(c.chunk), std::string("[string \"") + c.chunk + "\"]:1: " + c.message) << c.chunk;
    // None of the failed calls advanced the game.
    EXPECT_EQ(run("assert(game:turn() == 1)"), "");
}

// A game holds emissions::history::max_years simulated years from the first
// entry of its yearly series (one here): counts past what is left are
// refused, also those that a 32-bit count would wrap, and change nothing.
TEST_F(GameScript, YearCountsPastWhatTheGameHoldsAreRefused)
{
    emissions::history& game = add_game("game");
    ASSERT_EQ(1000u, emissions::history::max_years);
    ASSERT_EQ(1u, game.get_last_globe().historical_emissions_co2.size());
    // Traced: one entry used leaves 999 years. After 998 one is left, so preview(2) fails, and
    // preview(1) runs without using it, as the later process(1) is taken. That leaves 0, refusing
    // even one year, while zero years still add a turn (1, 2, 3, then 4) with turn 3's year.
    struct {
        const char* chunk;
        const char* message; // "" when taken
    } const cases[] = {
        {"game:process(2 ^ 31)", "bad argument #1 to 'process' (more years than the game holds (1000 in all, 999 left))"},
        {"game:preview(2 ^ 31, 'east')",
         "bad argument #1 to 'preview' (more years than the game holds (1000 in all, 999 left))"},
        {"game:process(2 ^ 32 + 5)",
         "bad argument #1 to 'process' (more years than the game holds (1000 in all, 999 left))"},
        {"game:process(1000)", "bad argument #1 to 'process' (more years than the game holds (1000 in all, 999 left))"},
        {"assert(game:turn() == 1)", ""},
        {"game:process(998)", ""},
        {"game:preview(2, 'east')", "bad argument #1 to 'preview' (more years than the game holds (1000 in all, 1 left))"},
        {"game:preview(1, 'east')", ""},
        {"game:process(1)", ""},
        {"game:process(1)", "bad argument #1 to 'process' (more years than the game holds (1000 in all, 0 left))"},
        {"game:process(0) assert(game:turn() == 4 and game:g_year() == game:g_year(3))", ""},
    };
    for (const auto& c : cases) {
        // An empty expected message means the chunk must run; otherwise the chunk-named prefix is
        // added.
        const std::string message = *c.message ? std::string("[string \"") + c.chunk + "\"]:1: " + c.message : "";
        EXPECT_EQ(run(c.chunk), message) << c.chunk;
    }
}

TEST_F(GameScript, EveryAttributeAccessorReturnsTheStoredValue)
{
    emissions::globe start = fixture::plain_globe();
    emissions::region& east = start.regions.at("east");
    // Each attribute gets its own value, 1.25, 2.25 and so on, so a getter reading the wrong field
    // fails.
    double value = 0.25;
    for (const auto& row : emissions::region_attrs)
        east.*row.member = (value += 1.0);
    // A NaN and a negative infinity must also come back bit for bit, hence memcmp below, since NaN
    // never compares equal.
    east.fund_contribution = std::numeric_limits<double>::quiet_NaN();
    east.tox_transport_frght_intl_to_commerce = -std::numeric_limits<double>::infinity();
    emissions::history& game = add_game("game", start);
    const emissions::region& stored = game.get_last_globe().regions.at("east");
    for (const auto& row : emissions::region_attrs) {
        // Calls r_<name> as a plain function with the game, east and an extra argument the getter
        // must ignore; lua_insert moves the function below the game.
        lua_getglobal(L, "game");
        lua_getfield(L, -1, (std::string("r_") + row.name).c_str());
        lua_insert(L, -2);
        lua_pushstring(L, "east");
        lua_pushstring(L, "ignored");
        ASSERT_EQ(lua_pcall(L, 3, 1, 0), 0) << row.name;
        const double read = lua_tonumber(L, -1), kept = stored.*row.member;
        EXPECT_EQ(std::memcmp(&read, &kept, sizeof read), 0) << row.name;
        lua_pop(L, 1);
    }
}

TEST_F(GameScript, FlagsAndSupport)
{
    emissions::globe start = fixture::plain_globe();
    start.regions.at("north").banned = true;
    add_game("game", start);
    // r_is_banned answers 1 or 0, r_banned a boolean, and r_support_level gives the same value as
    // r_support.
    EXPECT_EQ(run(R"(
        assert(game:r_is_banned("north") == 1 and game:r_is_banned("east") == 0)
        assert(game:r_banned("north") == true and game:r_banned("east") == false)
        assert(game:r_support("east") == game:r_support_level("east"))
    )"),
              "");
}

TEST_F(GameScript, DeprecatedClimateAccessorsWarnAtEveryCall)
{
    add_game("game");
    ClogCapture log;
    // Only g_Tanomaly and g_co2_ppmv warn, once per call, so the log holds the warning exactly
    // twice and none for the two g_climate_output calls.
    EXPECT_EQ(run(R"(
        local t, c = game:g_climate_output()
        assert(select("#", game:g_climate_output()) == 2)
        assert(game:g_Tanomaly() == t and game:g_co2_ppmv() == c)
    )"),
              "");
    const std::string text = log.text();
    const std::string warning = "called deprecated function; please call climate_output instead";
    const auto first = text.find(warning);
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(text.find("(Tanomaly)"), std::string::npos);
    EXPECT_NE(text.find("(co2_ppmv)"), std::string::npos);
    EXPECT_EQ(text.find(warning, text.find(warning, first + 1) + 1), std::string::npos);
    EXPECT_NE(text.find(warning, first + 1), std::string::npos);
    // Also on a call that then fails its checks.
    EXPECT_NE(run("game.g_Tanomaly(nil)"), "");
    // Searching past the earlier log length finds only the new warning, written even though the
    // argument check then failed.
    EXPECT_NE(log.text().find(warning, text.size()), std::string::npos);
}

TEST_F(GameScript, EmptyEmissionSeriesRaisesTheClimateModelsError)
{
    emissions::globe start = fixture::plain_globe();
    // With both series emptied, climate_output and emissions raise the climate model's error text
    // unchanged.
    start.historical_emissions_co2.clear();
    start.historical_forcing.clear();
    add_game("game", start);
    for (const char* chunk : {"game:g_climate_output()", "game:g_emissions()"})
        EXPECT_EQ(run(chunk), std::string("[string \"") + chunk + "\"]:1: empty input data") << chunk;
}

TEST_F(GameScript, RegionsInByteOrderAndTagsByNamespace)
{
    emissions::globe start = fixture::plain_globe({"east", "West", "north"});
    start.tags = {{"N", {1, {}}}, {"N_a", {2, {}}}, {"N_b_c", {3, 7}}, {"Nx_a", {4, {}}}, {"N_", {5, {}}}};
    start.regions.at("east").tags = start.tags;
    add_game("game", start);
    // g_regions sorts names bytewise, so West precedes east. Namespace N takes the tags named N_
    // plus a rest, keyed by that rest: N and Nx_a stay out, N_ gives the empty key, and N_b_c
    // reads its temporary 7 over its permanent 3. A nil namespace gives all tags, and a missing
    // name gives 0.
    EXPECT_EQ(run(R"(
        local names = game:g_regions()
        assert(#names == 3 and names[1] == "West" and names[2] == "east" and names[3] == "north")
        for _, tags in ipairs({game:g_tags("N"), game:r_tags("east", "N")}) do
            local count = 0
            for _ in pairs(tags) do count = count + 1 end
            assert(count == 3 and tags.a == 2 and tags.b_c == 7 and tags[""] == 5)
        end
        for _, all in ipairs({game:g_tags(), game:g_tags(nil, "a"), game:r_tags("east")}) do
            assert(all.N == 1 and all.Nx_a == 4 and all.N_b_c == 7)
        end
        assert(game:g_tags("N", "a") == 2 and game:r_tags("east", "N", "a") == 2)
        assert(game:g_tags("N", "zz") == 0 and game:r_tags(1, "east", "N", "zz") == 0)
    )"),
              "");
    // Unlike g_tags(nil, 'a'), r_tags refuses a nil namespace when a name follows it.
    EXPECT_EQ(run("game:r_tags('east', nil, 'a')"),
              "[string \"game:r_tags('east', nil, 'a')\"]:1: bad argument #2 to 'r_tags' (string expected, got nil)");
}

// A name with a NUL is one of its own, never the name before the NUL, where
// that name would give another answer: a region whose attitude to the card
// is not an unknown region's (0), tags under a namespace, names given back
// as values and as keys.
TEST_F(GameScript, NamesWithANulAreNamesOfTheirOwn)
{
    using namespace std::string_literals;
    emissions::globe start = fixture::plain_globe();
    start.tags = {{"N_a", {2, {}}}, {"N_b\0c"s, {3, {}}}};
    emissions::region& east = start.regions.at("east");
    east.tags = {{"N_a", {2, {}}}, {"N_b\0c"s, {3, {}}}, {"green", {4, {}}}};
    // Slot 1 of east's history is read back as entry 2 of the Lua table.
    east.slot_history[1] = {{"recruited", "A\0B"s}};
    start.regions.emplace("we\0st"s, fixture::plain_region());
    emissions::card liked;
    // Costing popularity in green, a tag east holds, makes east's attitude to card 6 differ from
    // an unknown region's.
    liked.popularity_cost = {{"green", 500}};
    add_game("game", start, {{6, liked}});
    ClogCapture log;
    EXPECT_EQ(run(R"(
        local nowhere = game:policy_attitude("nowhere", 6)
        assert(game:policy_attitude("east", 6) ~= nowhere)
        assert(game:policy_attitude("east\0x", 6) == nowhere)
        for _, tags in ipairs{function(...) return game:g_tags(...) end,
                              function(...) return game:r_tags("east", ...) end} do
          assert(tags("N", "a") == 2 and tags("N", "a\0x") == 0 and tags("N\0x", "a") == 0)
          assert(tags("N", "b\0c") == 3 and tags("N", "b") == 0)
          local all, named = tags(), tags("N")
          assert(all["N_b\0c"] == 3 and all.N_b == nil)
          assert(named["b\0c"] == 3 and named.b == nil and named.a == 2)
          assert(next(tags("N\0x")) == nil)
        end
        assert(game:r_slot_history("east")[2][1][2] == "A\0B")
        assert(game:finances().income["we\0st"] and game:finances().income.we == nil)
    )"),
              "");
    // The unknown-region log line shows the NUL escaped as \x00, so the full name is reported.
    EXPECT_NE(log.text().find("\tunknown region east\\x00x\n"), std::string::npos) << log.text();
}

TEST_F(GameScript, SumsAndTables)
{
    emissions::globe start = fixture::plain_globe();
    emissions::region& east = start.regions.at("east");
    east.slot_history[1] = {{"recruited", "Bob"}, {"played", "7"}};
    // Two units of coal at 1.5 each make e.coal 3 below.
    east.energy_resources_consumed[emissions::resource::coal] = 2.0;
    east.energy_emissions_per_coal = 1.5;
    const emissions::region& r = add_game("game", start).get_last_globe().regions.at("east");
    // Corrected emissions are the sector emissions summed with negative parts counted as zero;
    // that sum is built here in C and handed to Lua.
    double positive = 0.0;
    for (double part : {r.agriculture_emissions(), r.commerce_emissions(), r.energy_emissions(),
                        r.forestry_emissions(), r.industry_emissions(), r.transport_emissions()})
        positive += part > 0.0 ? part : 0.0;
    lua_pushnumber(L, positive);
    lua_setglobal(L, "positive");
    // The compatible policy ids, as a 1-based Lua array, for an item-by-item comparison.
    lua_newtable(L);
    for (std::size_t i = 0; i < r.compatible_policies.size(); ++i) {
        lua_pushnumber(L, r.compatible_policies[i]);
        lua_rawseti(L, -2, static_cast<int>(i) + 1);
    }
    lua_setglobal(L, "policies");
    // Slot history has six entries, the first empty and slot 1 at index 2 as name-value pairs;
    // resource allocation has 10 keys, and the fixture game has no hit cards.
    EXPECT_EQ(run(R"(
        assert(game:r_corrected_emissions("east") == positive)
        local h = game:r_slot_history("east")
        assert(#h == 6 and #h[1] == 0 and #h[2] == 2 and h[2][1][2] == "Bob" and h[2][2][1] == "played")
        local p = game:r_compatible_policies("east")
        assert(#p == #policies)
        for i, id in ipairs(policies) do assert(p[i] == id) end
        local e = game:r_energy_emissions_per_resource("east")
        assert(e.coal == 3 and e.water == 0 and e.energy == 0 and e.transport_frght_intl == 0)
        local count = 0
        for _ in pairs(game:r_resource_allocation("east")) do count = count + 1 end
        assert(count == 10)
        assert(game:g_gdppc() == game:g_gdp_per_capita())
        assert(next(game:g_hit_cards()) == nil and next(game:r_hit_cards("east")) == nil)
    )"),
              "");
}

TEST_F(GameScript, ThreatIsDeprecatedAndTakesAnything)
{
    add_game("game");
    ClogCapture log;
    // r_threat returns 0 whether called with nothing or with a string, and logs a deprecation
    // notice.
    EXPECT_EQ(run("assert(game.r_threat() == 0 and game:r_threat('x') == 0)"), "");
    EXPECT_NE(log.text().find("(threat)\tdeprecated facility"), std::string::npos);
}

TEST_F(GameScript, PreviewWithoutOrdersChangesNothing)
{
    add_game("game");
    // Without orders, preview reports zero for each of its five changes and leaves the turn and
    // east's support as they were.
    EXPECT_EQ(run(R"(
        local before = game:r_support("east")
        local p = game:preview(2, "east")
        for _, k in ipairs({"support", "gdppc", "emissions", "tech", "risk"}) do assert(p[k] == 0, k) end
        assert(game:turn() == 1 and game:r_support("east") == before)
    )"),
              "");
}

// The tags of a namespace sum as all tag arithmetic does, wrapping at the
// ends of a 32-bit int, and so does their change under the orders (the
// sanitizer tree stops at a signed overflow).
TEST_F(GameScript, PreviewSumsTagsWrappingAtTheEnds)
{
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    struct tag {
        const char* name;
        int perm;
        std::optional<int> temp;
    };
    // Each case gives east's starting tags, the tags the played policy sets, and the expected tech
    // and risk changes of the preview.
    const struct {
        const char* what;
        std::vector<tag> start;
        std::vector<tag> played; // set by the policy the orders play
        int tech;
        int risk;
    } cases[] = {
        {"sums past the ends",
         {{"tech_a", most, {}}, {"tech_b", 1, {}}, {"risk_a", least, {}}, {"risk_b", least, {}}, {"risk_c", 0, -1}},
         {},
         0,
         0},
        {"a change past the least int", {{"risk_a", 1, {}}}, {{"risk_a", least, {}}}, 0, most},
    };
    // First case: tech sums most + 1 and risk least + least plus the temporary -1, both past the
    // ends, yet no tag changes, so both changes are 0. Second case: risk_a goes from 1 to least, a
    // change of least - 1 that wraps to most.
    for (const auto& c : cases) {
        emissions::globe start = fixture::plain_globe();
        for (const tag& t : c.start)
            start.regions.at("east").tags[t.name] = {t.perm, t.temp};
        emissions::card policy;
        // The policy's effect sets east's tags to the played list when the preview runs the
        // orders.
        policy.effects[0] = {[&c](const unsigned&, const std::optional<unsigned>&, emissions::globe& g,
                                  const emissions::region_ref&) {
            for (const tag& t : c.played)
                g.regions.at("east").tags[t.name] = {t.perm, t.temp};
            return emissions::eff::result();
        }};
        emissions::history& game = add_game("game", start, {{1, policy}});
        // Recruiting an agent in slot 0 and playing policy 1 through it gives the preview orders
        // to run.
        game.recruit_agent("east", 0, "Bob");
        game.play_policy("east", 0, 1u);
        // Preview's tech and risk go into globals so C can read them with lua_getglobal.
        EXPECT_EQ(run("local p = game:preview(1, 'east') ; tech, risk = p.tech, p.risk"), "") << c.what;
        lua_getglobal(L, "tech");
        lua_getglobal(L, "risk");
        EXPECT_EQ(lua_tonumber(L, -2), c.tech) << c.what;
        EXPECT_EQ(lua_tonumber(L, -1), c.risk) << c.what;
        lua_pop(L, 2);
    }
}

TEST_F(GameScript, ARegionNameIsATurnOnlyWhenItReadsAsANumber)
{
    add_game("game", fixture::plain_globe({"7seas", "north", "east"}));
    // A leading space or a hex form still reads as the number 1, so these are turns; 7seas does
    // not read as a number and stays a region.
    EXPECT_EQ(run(R"(
        assert(game:r_support("7seas") == game:r_support(" 1", "7seas"))
        assert(game:r_support("north") == game:r_support("0x1", "north"))
    )"),
              "");
    // A lone numeric string is taken as the turn, leaving no region argument.
    EXPECT_EQ(run("game:r_support('1')"),
              "[string \"game:r_support('1')\"]:1: bad argument #1 to 'r_support' (string expected, got no value)");
}

} // namespace
