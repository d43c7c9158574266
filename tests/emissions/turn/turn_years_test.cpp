// The simulated years and the support change within whole turns.

#include "emissions/turn/history.h"

#include "emissions/game_fixture.h"
#include "emissions/planet_checks.h"
#include "emissions/world_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(TurnYears, AnNYearTurnAddsNEntriesToBothSeries)
{
    // The check is run on a planet with no regions and on one with two, so the series also grow
    // when nothing emits.
    for (const std::size_t regions : {0u, 2u}) {
        emissions::globe start = world_fixture::plausible_globe(regions);
        start.forcing_modifier = 0.75;
        emissions::history game = fixture::new_game(start);
        ClogCapture quiet;
        game.process(3);
        game.process(2);
        const emissions::globe& g = game.get_last_globe();
        // Turns of 3 and 2 years give five entries, which means the start globe's series held
        // none.
        EXPECT_EQ(g.historical_emissions_co2.size(), 5u) << regions;
        ASSERT_EQ(g.historical_forcing.size(), 5u) << regions;
        // Each forcing entry records the globe's forcing modifier of 0.75 for its year.
        for (const double forcing : g.historical_forcing)
            EXPECT_EQ(forcing, 0.75);
    }
}

// Support is changed once per turn and not once per year: after four years the banned region's
// support has only gone from 0.3 to 0.4.
TEST(TurnYears, SupportChangesOnceAfterTheYears)
{
    emissions::globe start = world_fixture::plausible_globe(2);
    emissions::region& banned = start.regions.at("region00");
    banned.banned = true;
    banned.support = 0.3;
    emissions::region& lost = start.regions.at("region01");
    // A region with no support becomes banned, and the card played by the agent in its slot 2 is
    // cancelled.
    lost.support = 0;
    lost.slots[2].agent = emissions::agent_info{"Eve", std::nullopt};
    lost.slots[2].card = emissions::slot::card_info{5, 1, false, false};
    emissions::history game = fixture::new_game(start);
    ClogCapture quiet;
    game.process(4);
    const emissions::globe& g = game.get_last_globe();
    EXPECT_FALSE(g.regions.at("region00").banned);
    EXPECT_DOUBLE_EQ(g.regions.at("region00").support, 0.4);
    const emissions::region& r = g.regions.at("region01");
    EXPECT_TRUE(r.banned);
    EXPECT_FALSE(r.slots[2].card);
    ASSERT_TRUE(r.slots[2].agent && r.slots[2].agent->dead);
    // The dead agent's record keeps the id of the card that was cancelled.
    EXPECT_EQ(r.slots[2].agent->dead->cancelled_card, std::optional<unsigned>(5));
}

TEST(TurnYears, APlanetPlaysManyTurnsWithFiniteNumbers)
{
    // Twelve regions of different endowments, so fuel has to move between regions over ten
    // five-year turns.
    emissions::history game = fixture::new_game(world_fixture::plausible_globe(12));
    {
        ClogCapture warnings;
        for (int turn = 0; turn < 10; ++turn)
            game.process(5);
        // No attribute became NaN on the way.
        EXPECT_EQ(warnings.text(), "");
    }
    const emissions::globe& g = game.get_last_globe();
    // Ten turns of five years leave 50 yearly entries.
    EXPECT_EQ(g.historical_emissions_co2.size(), 50u);
    EXPECT_TRUE(std::isfinite(g.cached_climate_tanomaly));
    EXPECT_TRUE(std::isfinite(g.cached_climate_ppmv));
    planet_checks::expect_finite(g);
}

} // namespace
