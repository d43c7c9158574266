// The statements of the policies file: card, dealer and version.

#include "core/logging.h"
#include "luaR/frame_loan.h"
#include "luaR/lua_params.h"
#include "lua_emissions/detail/fields.h"
#include "lua_emissions/detail/malformed_object.h"
#include "lua_emissions/detail/maps.h"
#include "lua_emissions/detail/readers.h"
#include "lua_emissions/read.h"

#include <string>
#include <utility>
#include <vector>

namespace lua_emissions {

namespace {

using namespace detail;

// Reads "id", keeps the definition table itself in the upvalue table under
// it (before anything else is read, so it stays even when the rest fails)
// and returns the id. Refused once the module is made.
int keep_definition(lua_State* L)
{
    // Comes before the table is even type-checked, so a call after the module is made fails before
    // anything is read or stored.
    luaR::lent_object(L);
    luaL_checktype(L, 1, LUA_TTABLE);
    // The id is converted to a 32-bit integer before the table is kept, so a missing or
    // non-numeric id stores nothing.
    const int id = to_int32(number_field(L, 1, "id", "id"));
    lua_pushvalue(L, 1);
    // A raw set on upvalue 2, so a later definition with the same id replaces the kept table here,
    // while read_card and read_dealer keep the first parsed one in their maps.
    lua_rawseti(L, lua_upvalueindex(2), id);
    // This is the id itself, not a count of Lua results; read_card and read_dealer use it as the
    // map key and in error text.
    return id;
}

// Runs `read` on the definition; an unknown word or name becomes the Lua
// error "error in <kind> <id> definition: <key> <value>".
template <class Read>
auto read_definition(lua_State* L, const char* kind, int id, Read read)
{
    // Only malformed_object is turned into a Lua error here; any other exception passes through
    // unchanged.
    try {
        return read();
    } catch (const malformed_object& e) {
        // For example, a card 12 whose type is "spell" gives "error in card 12 definition: type
        // spell", with the value shortened by logging::bounded.
        luaR::error(L, std::string("error in ") + kind + " " + std::to_string(id) + " definition: " + e.key + " " +
                           logging::bounded(e.value));
    }
}

// Exactly two words are accepted; any other type string throws malformed_object, which
// read_definition reports under the key "type".
emissions::card_type as_card_type(lua_State* L)
{
    const std::string type = string_field(L, 1, "type", "type");
    if (type == "policy")
        return emissions::card_type::policy;
    if (type == "impact_effect")
        return emissions::card_type::impact_effect;
    throw malformed_object("type", type);
}

std::vector<emissions::requirement> requirements(lua_State* L)
{
    // The field stays pushed while the list is read, so index 1 still names the definition and the
    // stack is balanced after the pop.
    lua_getfield(L, 1, "requirements");
    auto list = as_requirement_vector(L, -1);
    lua_pop(L, 1);
    return list;
}

// Keys are turn numbers; the std::map orders the turns ascending whatever order lua_next visits
// them in, e.g. {[3]=..., [1]=...} gives turns 1 then 3.
std::map<unsigned, std::vector<emissions::effect>> effects_by_turn(lua_State* L)
{
    lua_getfield(L, 1, "effects");
    luaR::check_type(L, -1, LUA_TTABLE, "effects");
    std::map<unsigned, std::vector<emissions::effect>> effects;
    lua_pushnil(L);
    while (lua_next(L, -2)) {
        // During the walk the key is at -2 and the value at -1; popping only the value leaves the
        // key for the next lua_next.
        luaR::check_type(L, -2, LUA_TNUMBER, "effects[?] key");
        effects[luaR::to_uint32(lua_tonumber(L, -2))] = as_effect_vector(L, -1);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return effects;
}

// An absent field and an empty list both give no value, so {} means the same as leaving
// default_effects out.
std::optional<std::vector<emissions::effect>> default_effects(lua_State* L)
{
    lua_getfield(L, 1, "default_effects");
    std::optional<std::vector<emissions::effect>> effects;
    if (!lua_isnil(L, -1)) {
        auto list = as_effect_vector(L, -1);
        if (!list.empty())
            effects = std::move(list);
    }
    lua_pop(L, 1);
    return effects;
}

std::map<std::string, int> popularity_cost(lua_State* L)
{
    lua_getfield(L, 1, "popularity_cost");
    luaR::check_type(L, -1, LUA_TTABLE, "popularity_cost");
    std::map<std::string, int> weights;
    lua_pushnil(L);
    // Every key must be a string and every value a number, which is stored as a 32-bit integer
    // weight.
    while (lua_next(L, -2)) {
        luaR::check_type(L, -2, LUA_TSTRING, "popularity_cost key");
        luaR::check_type(L, -1, LUA_TNUMBER, "popularity_cost number");
        weights[luaR::string_at(L, -2)] = to_int32(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return weights;
}

// Fields are read in this order and the first bad one stops the read, so it alone is reported.
emissions::card as_card(lua_State* L)
{
    emissions::card card;
    card.type = as_card_type(L);
    card.requirements = requirements(L);
    lua_getfield(L, 1, "cancel_on_fail");
    // When cancel_on_fail is absent, the card keeps the value a default-constructed card has.
    if (!lua_isnil(L, -1)) {
        luaR::check_type(L, -1, LUA_TBOOLEAN, "cancel_on_fail");
        card.cancel_on_fail = lua_toboolean(L, -1) != 0;
    }
    lua_pop(L, 1);
    card.effects = effects_by_turn(L);
    card.default_effects = default_effects(L);
    // Kept as the number read, not converted to an integer as the popularity weights are.
    card.economic_cost = number_field(L, 1, "economic_cost", "economic_cost");
    card.popularity_cost = popularity_cost(L);
    return card;
}

// The list on top of the stack: entries 1, 2, ... up to the first nil.
std::vector<unsigned> as_card_id_vector(lua_State* L)
{
    // The list is left on top of the stack; the caller pops it.
    luaR::check_type(L, -1, LUA_TTABLE, "card id list");
    std::vector<unsigned> ids;
    for (int i = 1;; ++i) {
        push_element(L, -1, i);
        // A hole ends the list, so {1, nil, 3} reads as just {1}.
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            return ids;
        }
        luaR::check_type(L, -1, LUA_TNUMBER, "card id list entry");
        ids.push_back(luaR::to_uint32(lua_tonumber(L, -1)));
        lua_pop(L, 1);
    }
}

std::vector<unsigned> card_ids(lua_State* L, const char* key)
{
    lua_getfield(L, 1, key);
    auto ids = as_card_id_vector(L);
    lua_pop(L, 1);
    return ids;
}

// Each entry is a pair {card id, region name}, for example {{7, "eu"}, {9, "us"}}.
std::vector<std::pair<unsigned, std::string>> other_region_cards(lua_State* L)
{
    lua_getfield(L, 1, "r_other_cards");
    luaR::check_type(L, -1, LUA_TTABLE, "r_other_cards");
    std::vector<std::pair<unsigned, std::string>> cards;
    for (int i = 1;; ++i) {
        push_element(L, -1, i);
        if (lua_isnil(L, -1))
            break;
        luaR::check_type(L, -1, LUA_TTABLE, "r_other_cards[?]");
        push_element(L, -1, 1);
        luaR::check_type(L, -1, LUA_TNUMBER, "r_other_cards[?][1]");
        const unsigned card = luaR::to_uint32(lua_tonumber(L, -1));
        // The entry is at -2 here because its first element was pushed above it.
        push_element(L, -2, 2);
        luaR::check_type(L, -1, LUA_TSTRING, "r_other_cards[?][2]");
        cards.emplace_back(card, luaR::string_at(L, -1));
        // Pops the name, the card id and the entry, leaving the list for the next index.
        lua_pop(L, 3);
    }
    // Pops the nil that ended the walk and the list itself.
    lua_pop(L, 2);
    return cards;
}

emissions::dealer as_dealer(lua_State* L)
{
    emissions::dealer dealer;
    // The pass number is converted to an unsigned 32-bit value.
    dealer.pass = luaR::to_uint32(number_field(L, 1, "pass", "pass"));
    dealer.requirements = requirements(L);
    dealer.r_cards = card_ids(L, "r_cards");
    dealer.g_cards = card_ids(L, "g_cards");
    dealer.r_other_cards = other_region_cards(L);
    return dealer;
}

} // namespace

int read_card(lua_State* L)
{
    // The definition is kept before it is parsed, so it stays in the upvalue table even if parsing
    // fails.
    const int id = keep_definition(L);
    emissions::card card = read_definition(L, "card", id, [L] { return as_card(L); });
    // The first definition of an id stays.
    card_map(L)->emplace(static_cast<unsigned>(id), std::move(card));
    return 0;
}

int read_dealer(lua_State* L)
{
    const int id = keep_definition(L);
    emissions::dealer dealer = read_definition(L, "dealer", id, [L] { return as_dealer(L); });
    // As with cards, emplace keeps the first dealer parsed for an id and drops later ones.
    dealer_map(L)->emplace(static_cast<unsigned>(id), std::move(dealer));
    // Returns no Lua values.
    return 0;
}

int read_version(lua_State* L)
{
    luaR::lent_object(L); // refused once the module is made
    // The version is written into the global "emissions" table; the pop afterwards leaves the
    // stack as it was.
    lua_getglobal(L, "emissions");
    luaR::push_string(L, luaR::checked_string(L, 1));
    lua_setfield(L, -2, "version");
    lua_pop(L, 1);
    return 0;
}

} // namespace lua_emissions
