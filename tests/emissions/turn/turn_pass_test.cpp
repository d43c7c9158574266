// The frame of a turn: the resets at its start, the repairs after the first
// dealers, the end of temporary effects, the climate and the tag purge.

#include "emissions/turn/history.h"

#include "emissions/game_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using emissions::item;

// Adds the eleven energy-mix shares of a region, so a test can check the total the turn's repair
// leaves behind.
double energy_mix_sum(const emissions::region& r)
{
    return r.energy_mix_coal + r.energy_mix_fueloil + r.energy_mix_gas + r.energy_mix_uranium + r.energy_mix_solar +
           r.energy_mix_hydro + r.energy_mix_wind + r.energy_mix_tidal + r.energy_mix_fusion + r.energy_mix_biomass +
           r.energy_mix_geothermal;
}

void set_energy_mix(emissions::region& r, double each)
{
    // Sets each of the eleven shares to `each` through a pointer to member, so the shares sum to
    // 11 times `each`: 2.1 / 11 gives a sum of 2.1.
    for (double emissions::region::*share :
         {&emissions::region::energy_mix_coal, &emissions::region::energy_mix_fueloil,
          &emissions::region::energy_mix_gas, &emissions::region::energy_mix_uranium,
          &emissions::region::energy_mix_solar, &emissions::region::energy_mix_hydro,
          &emissions::region::energy_mix_wind, &emissions::region::energy_mix_tidal,
          &emissions::region::energy_mix_fusion, &emissions::region::energy_mix_biomass,
          &emissions::region::energy_mix_geothermal})
        r.*share = each;
}

// The globe after one committed turn of `years` from `start`.
emissions::globe after_turn(const emissions::globe& start, unsigned years)
{
    emissions::history game = fixture::new_game(start);
    // Holds the log output of the turn so it is not printed; only the returned globe is looked at.
    ClogCapture quiet;
    game.process(years);
    // Returns a copy of the turn's last globe, so it outlives the local history.
    return game.get_last_globe();
}

// Working and retirement ages that are equal are pushed one year apart, 60 becoming 59 and 61. A
// mix summing to 2.1 is scaled to 1.05, while one summing to 1.04 is left exactly as it was.
TEST(TurnPass, ZeroYearTurnRepairsAgesAndMixes)
{
    emissions::globe start = fixture::plain_globe();
    emissions::region& east = start.regions.at("east");
    east.working_age = 60;
    east.retirement_age = 60;
    set_energy_mix(east, 2.1 / 11);
    emissions::region& north = start.regions.at("north");
    set_energy_mix(north, 1.04 / 11);
    const double north_coal = north.energy_mix_coal;

    // A zero-year turn simulates no year, so every change seen here comes from the turn's frame
    // alone.
    const emissions::globe g = after_turn(start, 0);
    const emissions::region& e = g.regions.at("east");
    EXPECT_EQ(e.working_age, 59);
    EXPECT_EQ(e.retirement_age, 61);
    EXPECT_NEAR(energy_mix_sum(e), 1.05, 1e-12);
    EXPECT_EQ(g.regions.at("north").energy_mix_coal, north_coal);
}

// Each tag below is put both on the globe and on one region, so both tag maps are checked against
// the same rules.
TEST(TurnPass, TagsOfThisTurnGoAndEmptyTagsArePurged)
{
    emissions::globe start = fixture::plain_globe();
    for (emissions::tag_map* tags : {&start.tags, &start.regions.at("east").tags}) {
        (*tags)["justplayed_x"] = item<int>{3, std::nullopt};
        (*tags)["justplayed_"] = item<int>{3, std::nullopt};
        (*tags)["justplayed"] = item<int>{3, std::nullopt};
        (*tags)["justplayeD_x"] = item<int>{3, std::nullopt};
        (*tags)["zero"] = item<int>{0, std::nullopt};
        (*tags)["zero_with_temp"] = item<int>{0, 0};
        (*tags)["kept"] = item<int>{2, std::nullopt};
    }
    const emissions::globe g = after_turn(start, 0);
    for (const emissions::tag_map* tags : {&g.tags, &g.regions.at("east").tags}) {
        // Only names that begin with "justplayed_" are removed: the bare "justplayed" and the
        // differently cased "justplayeD_x" stay.
        EXPECT_EQ(tags->count("justplayed_x"), 0u);
        EXPECT_EQ(tags->count("justplayed_"), 0u);
        EXPECT_EQ(tags->count("justplayed"), 1u);
        EXPECT_EQ(tags->count("justplayeD_x"), 1u);
        // A tag whose permanent value is 0 and which has no temporary value is purged.
        EXPECT_EQ(tags->count("zero"), 0u);
        // A turn of no years ends no temporary value.
        ASSERT_EQ(tags->count("zero_with_temp"), 1u);
        EXPECT_EQ(tags->at("zero_with_temp").temp, 0);
        EXPECT_EQ(tags->at("kept").perm, 2);
    }
}

// The same start is played as a zero-year turn and as a one-year turn, so any difference comes
// from the year that was simulated.
TEST(TurnPass, LastYearEndsTemporaryEffects)
{
    emissions::globe start = fixture::plain_globe();
    start.tags["g"] = item<int>{4, 9};
    emissions::region& east = start.regions.at("east");
    east.tags["r"] = item<int>{0, 5};
    east.health_spending_temp_product = 3;
    east.health_spending_temp_sum = 7;
    east.forestry_annual_change_temp_sum = -2;
    east.agriculture_gdppw_temp_product = 0.5;

    const emissions::globe kept = after_turn(start, 0);
    EXPECT_EQ(kept.tags.at("g").temp, 9);
    EXPECT_EQ(kept.regions.at("east").health_spending_temp_product, 3);

    const emissions::globe ended = after_turn(start, 1);
    // Once the last year is over, the tag keeps its permanent value 4 and loses its temporary
    // value.
    EXPECT_EQ(ended.tags.at("g").perm, 4);
    EXPECT_FALSE(ended.tags.at("g").temp);
    // Without its temporary value, a tag at 0 is purged at the turn's end.
    EXPECT_EQ(ended.regions.at("east").tags.count("r"), 0u);
    const emissions::region& e = ended.regions.at("east");
    // Temporary products go back to 1 and temporary sums to 0, which are the neutral values for a
    // product and a sum.
    EXPECT_EQ(e.health_spending_temp_product, 1);
    EXPECT_EQ(e.health_spending_temp_sum, 0);
    EXPECT_EQ(e.forestry_annual_change_temp_sum, 0);
    EXPECT_EQ(e.agriculture_gdppw_temp_product, 1);
}

// Each field set below holds a record or a per-turn amount from the previous turn, which the
// turn's start has to reset.
TEST(TurnPass, TurnStartClearsTheLastTurnsRecords)
{
    emissions::globe start = fixture::plain_globe();
    start.card_scan.emplace_back();
    emissions::region& east = start.regions.at("east");
    east.card_scan.emplace_back();
    east.slot_history[2].push_back({"played", "7"});
    east.agriculture_robot_reduction = 0.5;
    east.residential_house_nonreduction = 0.25;
    east.emissions_dump_co2 = 40;
    east.other_toxicity_per_turn = 3;
    east.other_toxicity_total = 10;

    const emissions::globe g = after_turn(start, 0);
    const emissions::region& e = g.regions.at("east");
    EXPECT_TRUE(g.card_scan.empty());
    EXPECT_TRUE(e.card_scan.empty());
    for (const auto& entries : e.slot_history)
        EXPECT_TRUE(entries.empty());
    // Both reduction factors are reset to 1, which leaves the amounts they multiply unchanged.
    EXPECT_EQ(e.agriculture_robot_reduction, 1);
    EXPECT_EQ(e.residential_house_nonreduction, 1);
    EXPECT_EQ(e.emissions_dump_co2, 0);
    // The old dump is not added again; this turn's toxicity starts from 0.
    EXPECT_EQ(g.historical_emissions_co2, start.historical_emissions_co2);
    // Only the per-turn toxicity is reset: the running total of 10 stays as it was.
    EXPECT_EQ(e.other_toxicity_per_turn, 0);
    EXPECT_EQ(e.other_toxicity_total, 10);
    // At the turn's start the biofuel capacity is set from the agriculture GDP, scaled by 1e-8.
    EXPECT_DOUBLE_EQ(e.biofuel_capacity, e.agriculture_gdp() * 1e-8);
}

// The cached climate fields must equal what `climate_output` gives for the globe's series, and the
// delta is measured from the old cached anomaly of 0.5.
TEST(TurnPass, ClimateFieldsFollowTheSeries)
{
    emissions::globe start = fixture::plain_globe();
    start.historical_emissions_co2 = {30, 31, 32};
    start.historical_forcing = {0, 0.1, 0.2};
    start.cached_climate_tanomaly = 0.5;
    const emissions::globe g = after_turn(start, 0);
    const auto [tanomaly, ppmv] = g.climate_output();
    EXPECT_EQ(g.cached_climate_tanomaly, tanomaly);
    EXPECT_EQ(g.cached_climate_tanomaly_delta, tanomaly - 0.5);
    EXPECT_EQ(g.cached_climate_ppmv, ppmv);
}

TEST(TurnPass, StartGlobeIsNeverChanged)
{
    emissions::globe start = fixture::plain_globe();
    start.regions.at("east").working_age = 70;
    emissions::history game = fixture::new_game(start);
    game.process(2);
    // Turn 0 of the history still equals the start globe after a two-year turn, so the turn worked
    // on a copy.
    fixture::expect_same_globe(game.get_globe_for_turn(0), start);
    // The last globe's working age differs from the 70 kept in turn 0, which shows that the turn
    // did change its own copy.
    EXPECT_EQ(game.get_last_globe().regions.at("east").working_age, 64);
}

} // namespace
