/*
 * Builds a game whose start globe holds card scan records, two played by the player and one dealt
 * by dealer 3, with one dealt record in region east. It then checks from Lua that the hit-card
 * lookups group records by dealer and give back each record's fields and its zero-based, in-order
 * result entries.
 */
#include "game_script.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using fixture::GameScript;

TEST_F(GameScript, CardAttemptsByDealerAndPlayer)
{
    emissions::globe start = fixture::plain_globe();
    emissions::card_scan_result_record player;
    player.card = 7;
    player.turn = 2;
    player.results.r_tag = {{"tech_a", {0, 1}}};
    emissions::card_scan_result_record dealt;
    dealt.card = 8;
    dealt.dealer = 3;
    dealt.failure_reason = emissions::failure_reason{"too_poor"};
    dealt.economic_cost = 40;
    dealt.results.g_attr = {{"score", {1.5, 2.5}}, {"forcing_modifier", {0.0, 0.25}}};
    // A tag named with a NUL, as a card may name one, is given back whole.
    dealt.results.g_tag = {{std::string("tech\0b", 6), {0, 1}}};
    // The player record twice and the dealt one once, so all.player counts 2 and all[3] counts 1;
    // the region's list is read apart from the globe's.
    start.card_scan = {player, dealt, player};
    start.regions.at("east").card_scan = {dealt};
    add_game("game", start);
    EXPECT_EQ(run(R"(
        local all = game:g_hit_cards()
        assert(#all.player == 2 and #all[3] == 1)
        local p = all.player[1]
        assert(p.card == 7 and p.turn == 2 and p.failure == nil and p.economic_cost == nil)
        assert(p.results.r_tag[0][1] == "tech_a" and p.results.r_tag[0][3] == 1 and p.results.r_tag[1] == nil)
        assert(next(p.results.g_attr) == nil)
        local d = game:r_hit_cards("east")[3][1]
        assert(d.card == 8 and d.turn == nil and d.failure == "too_poor" and d.economic_cost == 40)
        assert(d.results.g_attr[1][1] == "forcing_modifier" and d.results.g_attr[1][3] == 0.25)
        assert(d.results.g_tag[0][1] == "tech\0b")
    )"),
              "");
}

} // namespace
