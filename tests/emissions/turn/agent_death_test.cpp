// An agent's death at the hands of a card: the chance draw, the choice among
// the living agents by rejection, and what the slot keeps of it.

#include "emissions/turn/eeffect_impl.h"

#include "emissions/game_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using emissions::agent_info;
using emissions::region_ref;
namespace eff = emissions::eff;

struct AgentDeath : ::testing::Test {
    emissions::globe g = fixture::plain_globe();

    emissions::region& east() { return g.regions.at("east"); }

    void place(unsigned index, const char* name, bool dead = false)
    {
        agent_info agent{name, std::nullopt};
        if (dead)
            agent.dead = agent_info::death_info{};
        east().slots[index].agent = agent;
    }

    eff::result kill(double p, unsigned card = 120, std::optional<unsigned> dealer = 7)
    {
        return eff::agent_death(card, dealer, g, region_ref(*g.regions.find("east")), p);
    }

    bool dead(unsigned index) const { return g.regions.at("east").slots[index].agent->dead.has_value(); }
};

TEST_F(AgentDeath, CertainDeathTakesTheFirstLivingAgentFromStateOne)
{
    place(0, "Old", true);
    place(1, "Ann");
    place(4, "Bea");
    east().slots[1].card = emissions::slot::card_info{33, 2, false, false};
    const eff::result result = kill(1.0);

    EXPECT_TRUE(result.r_tag.empty() && result.g_tag.empty() && result.r_attr.empty() && result.g_attr.empty());
    ASSERT_TRUE(dead(1));
    EXPECT_FALSE(dead(4));
    const agent_info::death_info& death = *east().slots[1].agent->dead;
    EXPECT_EQ(death.turns, 0u);
    EXPECT_EQ(death.killer_card, 120u);
    EXPECT_EQ(death.killer_dealer, 7u);
    EXPECT_FALSE(death.cancelled_card);
    EXPECT_EQ(east().slot_history[1], (std::vector<std::vector<std::string>>{{"killed", "Ann", "120", "7"}}));
    EXPECT_TRUE(east().slot_history[4].empty());
    // The running policy stays; nothing else records the death.
    ASSERT_TRUE(east().slots[1].card);
    EXPECT_EQ(east().slots[1].card->id, 33u);
    EXPECT_TRUE(east().tags.empty());
    // One step for the chance (48271), one for the choice.
    EXPECT_TRUE(g.rgen == std::minstd_rand(182605794));
}

struct ChoiceCase {
    unsigned seed;
    // The slots of the living agents.
    std::vector<unsigned> living;
    unsigned victim;
    unsigned state;
};

TEST_F(AgentDeath, VictimIsDrawnAmongTheLivingBySlotOrder)
{
    const ChoiceCase cases[] = {
        {1, {1, 4}, 1, 182605794},
        // The second step gives 1073741828: the second of two.
        {1014171453, {1, 4}, 4, 1073741828},
        // The second step gives 2147483645, beyond three choices: it is
        // drawn again, and 2147387105 chooses the third.
        {1696740779, {0, 2, 5}, 5, 2147387105},
        // Even one agent is drawn for.
        {1, {3}, 3, 182605794},
    };
    for (const ChoiceCase& c : cases) {
        east().slots = {};
        for (auto& entries : east().slot_history)
            entries.clear();
        for (const unsigned index : c.living)
            place(index, "A");
        g.rgen.seed(c.seed);
        kill(1.0);
        for (const unsigned index : c.living)
            EXPECT_EQ(dead(index), index == c.victim) << c.seed << " slot " << index;
        EXPECT_TRUE(g.rgen == std::minstd_rand(c.state)) << c.seed;
    }
}

TEST_F(AgentDeath, NobodyToKillDrawsNothing)
{
    kill(1.0);
    EXPECT_TRUE(g.rgen == std::minstd_rand());
    place(2, "Gone", true);
    kill(1.0);
    EXPECT_TRUE(g.rgen == std::minstd_rand());
    EXPECT_TRUE(east().slot_history[2].empty());
    EXPECT_FALSE(east().slots[2].agent->dead->killer_card);
}

TEST_F(AgentDeath, FailedChanceConsumesOneDraw)
{
    place(5, "Cy");
    for (const double p : {0.0, -1.0, 0.00002}) {
        g.rgen.seed(1);
        kill(p);
        EXPECT_FALSE(dead(5)) << p;
        EXPECT_TRUE(g.rgen == std::minstd_rand(48271)) << p;
    }
    // The one state that even a certain chance misses: 2147483646, which
    // follows 247665088.
    g.rgen.seed(247665088);
    kill(1.0);
    EXPECT_FALSE(dead(5));
    EXPECT_TRUE(g.rgen == std::minstd_rand(2147483646));
}

TEST_F(AgentDeath, PolicyWithoutDealerLeavesThreeWords)
{
    place(0, "Dee");
    kill(1.0, 12, std::nullopt);
    ASSERT_TRUE(dead(0));
    EXPECT_EQ(east().slot_history[0], (std::vector<std::vector<std::string>>{{"killed", "Dee", "12"}}));
    EXPECT_EQ(east().slots[0].agent->dead->killer_card, 12u);
    EXPECT_FALSE(east().slots[0].agent->dead->killer_dealer);
}

TEST_F(AgentDeath, BoundEffectKillsLikeThePrimitive)
{
    place(0, "Eve");
    const emissions::effect e = eff::make_agent_death(1.0);
    e(4, std::optional<unsigned>(), g, region_ref(*g.regions.find("east")));
    EXPECT_TRUE(dead(0));
}

} // namespace
