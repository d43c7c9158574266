// The orders and the reads of slots and finances from scripts.

#include "game_script.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using fixture::GameScript;

TEST_F(GameScript, SlotInfoGivesSixTablesWithActions)
{
    emissions::history& game = add_game("game");
    // The recruit cost is 50. Recruiting into slot 2 sets future_agent on that slot only. Slot 1's
    // table has exactly one key, actions, and it is not empty.
    EXPECT_EQ(run(R"(
        assert(game:recruit_cost() == 50)
        game:recruit_agent("east", 2, "Bob")
        local slots = game:slot_info("east")
        assert(#slots == 6)
        for i = 1, 6 do assert(type(slots[i].actions) == "table") end
        assert(slots[2].future_agent == "Bob" and slots[3].future_agent == nil)
        assert(next(slots[1].actions) ~= nil)
        local count = 0
        for _ in pairs(slots[1]) do count = count + 1 end
        assert(count == 1)
    )"),
              "");
    // Setting game_over on the latest turn makes every slot's actions empty, and game_over()
    // returns it to Lua.
    game.series.back().game_over = emissions::game_over_info{4, 1};
    EXPECT_EQ(run(R"(
        for _, slot in ipairs(game:slot_info("north")) do assert(next(slot.actions) == nil) end
        assert(game:game_over().card_id == 4)
    )"),
              "");
    // An unknown region is a Lua error, with the chunk's position in front of it.
    EXPECT_EQ(run("game:slot_info('Nowhere')"), "[string \"game:slot_info('Nowhere')\"]:1: Unknown region 'Nowhere'");
}

TEST_F(GameScript, OrdersTheModelRefusesAreWarnings)
{
    add_game("game");
    ClogCapture log;
    // Slots are 1-based in Lua. Slot 0 wraps to 4294967295 and is logged as out of range, while
    // slot 7 is logged as east.6, an empty slot. Neither one raises an error.
    EXPECT_EQ(run("game:cancel_policy('east', 0) game:cancel_policy('east', 7)"), "");
    EXPECT_NE(log.text().find("out of range slot east.4294967295"), std::string::npos);
    EXPECT_NE(log.text().find("attempted to cancel slot east.6 without action present"), std::string::npos);
    // A missing third argument is an argument error, but an explicit nil is accepted.
    EXPECT_EQ(run("game:play_policy('east', 1)"),
              "[string \"game:play_policy('east', 1)\"]:1: bad argument #3 to 'play_policy' (number expected, got no value)");
    EXPECT_EQ(run("game:play_policy('east', 1, nil)"), "");
}

TEST_F(GameScript, FinancesTotalIsIncomeLessExpenses)
{
    add_game("game");
    // Total must equal each region's income minus its three expense kinds, summed over regions,
    // within a relative tolerance of 1e-9. Recruiting in east puts 50 in east's recruitment
    // expenses and leaves north at 0.
    EXPECT_EQ(run(R"(
        game:recruit_agent("east", 1, "Bob")
        local f = game:finances()
        local total = 0
        for region, income in pairs(f.income) do
            total = total + income - f.expenses_impact_effects[region] - f.expenses_policies[region]
                - f.expenses_recruitment[region]
        end
        assert(f.expenses_recruitment.east == 50 and f.expenses_recruitment.north == 0)
        assert(math.abs(f.total - total) < 1e-9 * math.max(1, math.abs(total)))
    )"),
              "");
}

TEST_F(GameScript, AbandonIsQueuedUntilTheNextTurn)
{
    add_game("game");
    // r_abandon returns no values and sets r_abandoned at once, but r_is_abandoned becomes 1 only
    // after process(1) runs the turn.
    EXPECT_EQ(run(R"(
        assert(game:r_abandoned("east") == false)
        assert(select("#", game:r_abandon("east")) == 0)
        assert(game:r_abandoned("east") == true and game:r_abandoned("north") == false)
        game:process(1)
        assert(game:r_is_abandoned("east") == 1)
    )"),
              "");
}

} // namespace
