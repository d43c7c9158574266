/*
 * Keeps one card map and one dealer map per Lua state. Each map is owned by a shared_ptr inside a
 * userdata that sits in the private registry, keyed by the address of its registry index variable.
 * make_card_map and make_dealer_map create them. card_map and dealer_map give back a shared owner,
 * and throw std::logic_error in a state where the matching make call has not run.
 */
#include "lua_emissions/detail/maps.h"

#include "luaR/userdata.h"
#include "lua_emissions/emissions_module.h"

#include <stdexcept>

namespace lua_emissions::detail {

namespace {

// Per-map traits: the metatable name and the light-userdata registry key; only these two
// specializations exist.
template <class Map>
struct map_kind;

template <>
struct map_kind<emissions::card_map> {
    static constexpr const char* metatable = "emissions.card_container";
    static const void* key() { return &cards_registry_index; }
};

template <>
struct map_kind<emissions::dealer_map> {
    static constexpr const char* metatable = "emissions.dealer";
    static const void* key() { return &dealers_registry_index; }
};

template <class Map>
using holder = std::shared_ptr<Map>;

// A userdata holding a new empty map, stored in the private registry. The
// metatable (no methods; "__gc" destroys the holder; "__index" itself) is made
// before the holder, so nothing is left unowned when a step fails.
template <class Map>
void make_map(lua_State* L)
{
    // The key is pushed first. After the holder is swapped below its metatable and the metatable
    // is attached, the stack reads key, holder, as lua_rawset needs.
    lua_pushlightuserdata(L, const_cast<void*>(map_kind<Map>::key()));
    if (luaL_newmetatable(L, map_kind<Map>::metatable)) {
        lua_pushcfunction(L, luaR::gc<holder<Map>>);
        lua_setfield(L, -2, "__gc");
        lua_pushvalue(L, -1);
        lua_setfield(L, -2, "__index");
    }
    luaR::new_userdata<holder<Map>>(L, std::make_shared<Map>());
    lua_insert(L, -2);
    lua_setmetatable(L, -2);
    lua_rawset(L, LUA_PRIVATEINDEX);
}

template <class Map>
std::shared_ptr<Map> find_map(lua_State* L)
{
    lua_pushlightuserdata(L, const_cast<void*>(map_kind<Map>::key()));
    lua_rawget(L, LUA_PRIVATEINDEX);
    std::shared_ptr<Map> map;
    // A null result from to_userdata leaves map empty; that is reported only after the pop, so the
    // stack is restored before the throw.
    if (const holder<Map>* held = luaR::to_userdata<holder<Map>>(L, -1))
        map = *held;
    lua_pop(L, 1);
    if (!map)
        throw std::logic_error(std::string("no ") + map_kind<Map>::metatable + " in this Lua state");
    return map;
}

} // namespace

void make_card_map(lua_State* L)
{
    make_map<emissions::card_map>(L);
}

void make_dealer_map(lua_State* L)
{
    make_map<emissions::dealer_map>(L);
}

std::shared_ptr<emissions::card_map> card_map(lua_State* L)
{
    return find_map<emissions::card_map>(L);
}

std::shared_ptr<emissions::dealer_map> dealer_map(lua_State* L)
{
    return find_map<emissions::dealer_map>(L);
}

} // namespace lua_emissions::detail
