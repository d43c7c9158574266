/*
 * Lua methods of the game that report slots and finances and queue orders. Each takes the game in
 * argument 1 through check_history. Queries read the last globe, while orders pass region names
 * and 1-based slots, converted by check_slot, to emissions::history. Query results are new tables
 * filled by the helpers set_true, set_number and set_per_region, which write into the table on top
 * of the stack.
 */
#include "lua_emissions/history_methods.h"

#include "emissions/turn/history.h"
#include "core/logging.h"
#include "luaR/lua_params.h"
#include "lua_emissions/history_type.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lua_emissions {

namespace {

// A script's slot, 1 to 6, as the model's 0-based slot; 0 and negative slots
// become slots that do not exist.
unsigned check_slot(lua_State* L, int index)
{
    // The conversion wraps: slot 1 gives 0, slot 6 gives 5, slot 0 gives 4294967295.
    return static_cast<std::uint32_t>(luaL_checkinteger(L, index)) - 1u;
}

// Sets key to true in the table just below the pushed boolean, which is the table on top before
// the call.
void set_true(lua_State* L, std::string_view key)
{
    lua_pushboolean(L, 1);
    luaR::set_field(L, -2, key);
}

void set_number(lua_State* L, const char* key, double value)
{
    lua_pushnumber(L, value);
    lua_setfield(L, -2, key);
}

// The turns a running policy has left: one past its last turn of effects,
// less the turns it has run; 1 for a card without effects or not known.
int remaining_turns(const emissions::history& game, const emissions::slot::card_info& card,
                    const std::string& region, unsigned slot)
{
    const auto found = game.cards().find(card.id);
    if (found == game.cards().end()) {
        // The warning does not fail the call: the slot is still reported, with 1 turn remaining.
        VRDN_WARNING << "unknown card " << card.id << " in slot " << logging::excerpt(region) << "." << slot;
        return 1;
    }
    const auto& effects = found->second.effects;
    if (effects.empty())
        return 1;
    // The largest effect key is the last turn of effects: with keys up to 4 and card.turns 2 the
    // result is 4 + 1 - 2 = 3.
    return static_cast<int>(effects.rbegin()->first + 1u - card.turns);
}

void push_slot(lua_State* L, const emissions::history& game, const emissions::globe& last,
               const std::string& region, const emissions::slot& s, unsigned i)
{
    // Pending orders are looked up by region name and 0-based slot index.
    const emissions::slot_key key{region, i};
    const emissions::pending_actions& pending = game.pending;
    lua_newtable(L);
    // Keys are set only for facts that hold (card, future_card, future_cancel, future_pause,
    // future_unpause, agent, future_agent); actions is always present.
    if (s.card) {
        lua_newtable(L);
        set_number(L, "id", s.card->id);
        set_number(L, "remaining", remaining_turns(game, *s.card, region, i));
        // A stalled card is reported only as stalled, never also as paused.
        if (s.card->stalled)
            set_true(L, "stalled");
        else if (s.card->paused)
            set_true(L, "paused");
        lua_setfield(L, -2, "card");
    }
    if (const auto play = pending.added_policies.find(key); play != pending.added_policies.end())
        set_number(L, "future_card", play->second);
    if (pending.cancelled_policies.count(key))
        set_true(L, "future_cancel");
    if (pending.paused_policies.count(key))
        set_true(L, "future_pause");
    if (pending.unpaused_policies.count(key))
        set_true(L, "future_unpause");
    if (s.agent) {
        lua_newtable(L);
        luaR::push_string(L, s.agent->name);
        lua_setfield(L, -2, "name");
        // The death table is set only for a dead agent, and holds each cause that is known as a
        // number.
        if (const auto& death = s.agent->dead) {
            lua_newtable(L);
            if (death->killer_card)
                set_number(L, "killer_card", *death->killer_card);
            if (death->killer_dealer)
                set_number(L, "killer_dealer", *death->killer_dealer);
            if (death->cancelled_card)
                set_number(L, "cancelled_card", *death->cancelled_card);
            lua_setfield(L, -2, "death");
        }
        lua_setfield(L, -2, "agent");
    }
    if (const auto agent = pending.added_agents.find(key); agent != pending.added_agents.end()) {
        luaR::push_string(L, agent->second);
        lua_setfield(L, -2, "future_agent");
    }
    lua_newtable(L);
    // Once the game is over, actions stays an empty table.
    if (!last.game_over)
        for (const std::string& word : game.available_actions(key))
            set_true(L, word);
    lua_setfield(L, -2, "actions");
}

// One table of region name to the value of every region of the last globe;
// returns their sum.
template <class Value>
double set_per_region(lua_State* L, const char* key, const emissions::globe& last, Value value)
{
    double sum = 0.0;
    lua_newtable(L);
    for (const auto& entry : last.regions) {
        lua_pushnumber(L, value(entry));
        // The sum adds the value read back from the pushed Lua number, so it matches what the
        // script sees.
        sum += lua_tonumber(L, -1);
        luaR::set_field(L, -2, entry.first);
    }
    lua_setfield(L, -2, key);
    return sum;
}

} // namespace

int history::finances(lua_State* L)
{
    const emissions::history& game = check_history(L, 1);
    const emissions::globe& last = game.get_last_globe();
    lua_newtable(L);
    // total is income less the three kinds of expense, each also published per region: income 10
    // and expenses 2, 3 and 1 give a total of 4.
    double total = set_per_region(L, "income", last, [](const auto& e) { return e.second.income(); });
    total -= set_per_region(L, "expenses_impact_effects", last,
                            [](const auto& e) { return e.second.expenses_impact_effects(); });
    total -= set_per_region(L, "expenses_policies", last, [&](const auto& e) { return game.expenses_policies(e); });
    total -= set_per_region(L, "expenses_recruitment", last,
                            [&](const auto& e) { return game.expenses_recruitment(e); });
    set_number(L, "total", total);
    return 1;
}

int history::slot_info(lua_State* L)
{
    const emissions::history& game = check_history(L, 1);
    const std::string name = luaR::checked_string(L, 2);
    const emissions::globe& last = game.get_last_globe();
    const auto found = last.regions.find(name);
    if (found == last.regions.end())
        luaR::error(L, "Unknown region '" + logging::bounded(name) + "'");
    // The array part is sized to the slot count, and slot i is stored at index i + 1.
    lua_createtable(L, static_cast<int>(found->second.slots.size()), 0);
    for (unsigned i = 0; i < found->second.slots.size(); ++i) {
        push_slot(L, game, last, name, found->second.slots[i], i);
        lua_rawseti(L, -2, static_cast<int>(i) + 1);
    }
    return 1;
}

int history::recruit_cost(lua_State* L)
{
    // A cost that is not available reaches Lua as nil.
    const std::optional<double> cost = check_history(L, 1).recruit_cost();
    if (cost)
        lua_pushnumber(L, *cost);
    else
        lua_pushnil(L);
    return 1;
}

int history::policy_attitude(lua_State* L)
{
    // Arguments are checked from the last to the first, with the game checked last, so a bad card
    // number is reported before a bad region.
    const auto card = static_cast<std::uint32_t>(luaL_checkinteger(L, 3));
    const std::string region = luaR::checked_string(L, 2);
    lua_pushnumber(L, check_history(L, 1).policy_attitude(region, card));
    return 1;
}

int history::recruit_agent(lua_State* L)
{
    // Checked in the order 4, 3, 2, then the game, as in policy_attitude.
    const std::string agent = luaR::checked_string(L, 4);
    const unsigned slot = check_slot(L, 3);
    const std::string region = luaR::checked_string(L, 2);
    check_history(L, 1).recruit_agent(region, slot, agent);
    return 0;
}

// The orders of (region, slot) in arguments 2 and 3.
template <void (emissions::history::*Order)(const std::string&, unsigned)>
int slot_order(lua_State* L)
{
    // Shared by the orders that take only a region and a slot; Order is the history member called
    // on the checked game.
    const unsigned slot = check_slot(L, 3);
    const std::string region = luaR::checked_string(L, 2);
    (check_history(L, 1).*Order)(region, slot);
    return 0;
}

int history::unrecruit_agent(lua_State* L)
{
    return slot_order<&emissions::history::unrecruit_agent>(L);
}

int history::clear_future_agents(lua_State* L)
{
    check_history(L, 1).clear_future_agents();
    return 0;
}

int history::cancel_policy(lua_State* L)
{
    return slot_order<&emissions::history::cancel_slot>(L);
}

int history::play_policy(lua_State* L)
{
    std::optional<unsigned> card;
    // Only an explicit nil leaves card empty. A missing argument 4 has type LUA_TNONE and is
    // checked as an integer.
    if (lua_type(L, 4) != LUA_TNIL)
        card = static_cast<std::uint32_t>(luaL_checkinteger(L, 4));
    const unsigned slot = check_slot(L, 3);
    const std::string region = luaR::checked_string(L, 2);
    check_history(L, 1).play_policy(region, slot, card);
    return 0;
}

int history::pause_policy(lua_State* L)
{
    return slot_order<&emissions::history::pause_slot>(L);
}

int history::unpause_policy(lua_State* L)
{
    return slot_order<&emissions::history::unpause_slot>(L);
}

int region::abandon(lua_State* L)
{
    const std::string name = luaR::checked_string(L, 2);
    check_history(L, 1).abandon_region(name);
    return 0;
}

int region::abandoned(lua_State* L)
{
    const std::string name = luaR::checked_string(L, 2);
    // The history's answer is pushed as a Lua boolean.
    lua_pushboolean(L, check_history(L, 1).has_or_will_have_abandoned(name));
    return 1;
}

} // namespace lua_emissions
