/*
 * Implements the game-level methods of a history value: each checks argument 1 as a game and
 * pushes results taken from the game or its last globe. Year counts pass through check_years and
 * then years_within, so process and preview only see counts from 0 up to the years left. preview
 * runs the model twice for the same years, without and with the orders, and reports the region's
 * differences.
 */
#include "lua_emissions/history_methods.h"

#include "core/logging.h"
#include "emissions/turn/history.h"
#include "emissions/turn/rules.h"
#include "luaR/lua_params.h"
#include "lua_emissions/history_type.h"

#include <cstdint>

namespace lua_emissions {

namespace {

// The number of simulated years in argument `index`; a negative count is
// refused rather than taken as some four billion years.
lua_Integer check_years(lua_State* L, int index)
{
    const lua_Integer years = luaL_checkinteger(L, index);
    // luaL_argcheck raises a Lua error instead of returning, so callers only ever receive counts
    // of at least 0.
    luaL_argcheck(L, years >= 0, index, "negative number of years");
    return years;
}

// `years` of argument `index`, refused past the years the game still holds
// (emissions::history::max_years).
unsigned years_within(lua_State* L, int index, lua_Integer years, const emissions::history& game)
{
    const std::size_t left = game.years_left();
    // The cast keeps the value because negatives were already refused; for example, 5 years with 3
    // left raises the error, while 3 with 3 left passes.
    if (static_cast<std::size_t>(years) > left)
        luaL_argerror(L, index,
                      lua_pushfstring(L, "more years than the game holds (%d in all, %d left)",
                                      static_cast<int>(emissions::history::max_years), static_cast<int>(left)));
    return static_cast<unsigned>(years);
}

const emissions::region& preview_region(lua_State* L, const emissions::globe& g, const std::string& name)
{
    const auto found = g.regions.find(name);
    if (found == g.regions.end())
        luaR::error(L, "unknown region " + logging::bounded(name));
    // luaR::error raises, so the returned reference always points into `g` and lives only as long
    // as that globe.
    return found->second;
}

double gdp_per_person(const emissions::region& r)
{
    return (r.agriculture_gdp() + r.industry_gdp() + r.commerce_gdp()) / r.population();
}

// The sum of a region's tags in namespace `ns` ("tech" sums tech_*), which
// wraps as all tag arithmetic does.
int namespace_sum(const emissions::region& r, const char* ns)
{
    int sum = 0;
    const auto [first, last] = r.tags.find_ns(std::string(ns) + "_");
    for (auto it = first; it != last; ++it)
        sum = emissions::wrapping_add(sum, it->second.current());
    return sum;
}

// What the orders change of that sum, from region `a` to region `b`.
int namespace_change(const emissions::region& a, const emissions::region& b, const char* ns)
{
    // Positive when the sum in `b` exceeds the sum in `a`: sums 3 and 5 give 2.
    return emissions::wrapping_subtract(namespace_sum(b, ns), namespace_sum(a, ns));
}

void set_number(lua_State* L, const char* key, double value)
{
    lua_pushnumber(L, value);
    lua_setfield(L, -2, key);
}

} // namespace

int history::turn(lua_State* L)
{
    lua_pushnumber(L, check_history(L, 1).turn());
    return 1;
}

int history::max_turns(lua_State* L)
{
    // A fixed 36, whatever the arguments.
    lua_pushinteger(L, 36);
    return 1;
}

int history::player_name(lua_State* L)
{
    luaR::push_string(L, check_history(L, 1).player_name);
    return 1;
}

int history::honorific(lua_State* L)
{
    luaR::push_string(L, check_history(L, 1).honorific);
    return 1;
}

int history::mission_filename(lua_State* L)
{
    luaR::push_string(L, check_history(L, 1).mission_filename);
    return 1;
}

int history::reseed(lua_State* L)
{
    // The integer is reduced modulo 2^32, so -1 becomes 4294967295; argument 2 is read before the
    // game is checked.
    const auto seed = static_cast<std::uint32_t>(luaL_checkinteger(L, 2));
    check_history(L, 1).reseed(seed);
    return 0;
}

int history::process(lua_State* L)
{
    const lua_Integer years = check_years(L, 2);
    emissions::history& game = check_history(L, 1);
    game.process(years_within(L, 2, years, game));
    return 0;
}

int history::preview(lua_State* L)
{
    const emissions::history& game = check_history(L, 1);
    // The result table is pushed first, so set_number's index -2 reaches it while the globes are
    // read.
    lua_newtable(L);
    const emissions::globe without = game.preview(years_within(L, 2, check_years(L, 2), game), false);
    const std::string name = luaR::checked_string(L, 3);
    const emissions::region& a = preview_region(L, without, name);
    // Argument 2 is checked again with the same outcome; `a` and `b` refer into the two local
    // globes, which stay alive until the function returns.
    const emissions::globe with = game.preview(years_within(L, 2, check_years(L, 2), game), true);
    const emissions::region& b = preview_region(L, with, name);
    set_number(L, "support", b.support - a.support);
    set_number(L, "gdppc", gdp_per_person(b) - gdp_per_person(a));
    set_number(L, "emissions", b.turn_emissions() - a.turn_emissions());
    set_number(L, "tech", namespace_change(a, b, "tech"));
    set_number(L, "risk", namespace_change(a, b, "risk"));
    return 1;
}

int history::game_over(lua_State* L)
{
    const auto& over = check_history(L, 1).get_last_globe().game_over;
    // No values are returned while the game is not over, which a script sees as nil.
    if (!over)
        return 0;
    lua_newtable(L);
    set_number(L, "card_id", over->card_id);
    return 1;
}

} // namespace lua_emissions
