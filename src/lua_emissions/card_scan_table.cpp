/*
 * Builds the Lua view of card attempts. Records are grouped into one list per dealer key inside an
 * outer table. Each record becomes a table holding its card, its optional turn, failure tag and
 * economic cost, and a results table of four change lists. Every list and record is built on top
 * of the outer table and popped once attached, so only the outer table remains as the result.
 */
#include "lua_emissions/history_methods.h"

#include "luaR/lua_params.h"

namespace lua_emissions {

namespace {

// Sets field `key` of the table on top to a list of {name, before, after},
// numbered from 0.
template <class T>
void set_changes(lua_State* L, const char* key, const emissions::eff::result::changes<T>& changes)
{
    lua_newtable(L);
    int position = 0;
    for (const auto& [name, values] : changes) {
        lua_createtable(L, 3, 0);
        luaR::push_string(L, name);
        lua_rawseti(L, -2, 1);
        lua_pushnumber(L, values.first);
        lua_rawseti(L, -2, 2);
        lua_pushnumber(L, values.second);
        lua_rawseti(L, -2, 3);
        lua_rawseti(L, -2, position++);
    }
    lua_setfield(L, -2, key);
}

void set_unsigned(lua_State* L, const char* key, unsigned value)
{
    lua_pushnumber(L, value);
    lua_setfield(L, -2, key);
}

} // namespace

int card_scan_table(lua_State* L, const std::vector<emissions::card_scan_result_record>& records)
{
    lua_newtable(L);
    for (const auto& record : records) {
        // The list of the record's dealer, or "player".
        if (record.dealer)
            lua_pushnumber(L, *record.dealer);
        else
            lua_pushstring(L, "player");
        // The key is copied so that one copy survives the raw lookup in the outer table and can be
        // reused to store a new list.
        lua_pushvalue(L, -1);
        lua_rawget(L, -3);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushvalue(L, -2);
            lua_pushvalue(L, -2);
            // With the stack at outer, key, new list, key, list, index -5 is the outer table, so a
            // dealer seen for the first time gets its empty list stored.
            lua_rawset(L, -5);
        }
        // Drops the key, leaving the dealer's list directly above the outer table.
        lua_remove(L, -2);

        lua_newtable(L);
        set_unsigned(L, "card", record.card);
        if (record.turn)
            set_unsigned(L, "turn", *record.turn);
        if (record.failure_reason) {
            luaR::push_string(L, record.failure_reason->tag);
            lua_setfield(L, -2, "failure");
        }
        if (record.economic_cost)
            set_unsigned(L, "economic_cost", *record.economic_cost);
        lua_newtable(L);
        set_changes(L, "r_tag", record.results.r_tag);
        set_changes(L, "g_tag", record.results.g_tag);
        set_changes(L, "r_attr", record.results.r_attr);
        set_changes(L, "g_attr", record.results.g_attr);
        lua_setfield(L, -2, "results");
        // Appends the record after the list's current length: the first record of a new list goes
        // to 1, the next to 2.
        lua_rawseti(L, -2, static_cast<int>(lua_objlen(L, -2)) + 1);
        lua_pop(L, 1);
    }
    return 1;
}

} // namespace lua_emissions
