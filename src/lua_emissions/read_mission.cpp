// The statements of a mission script that set up the starting globe (globe,
// emissions) and emissions.new_history, which runs the script.

#include "core/logging.h"
#include "luaR/frame_loan.h"
#include "luaR/lua_params.h"
#include "lua_emissions/detail/fields.h"
#include "lua_emissions/detail/readers.h"
#include "lua_emissions/history_type.h"
#include "lua_emissions/new_game.h"
#include "lua_emissions/read.h"
#include "lua_emissions/savefile/metadata.h"

#include <ctime>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

namespace lua_emissions {

namespace {

using namespace detail;

// 2^31 - 1, the modulus of std::minstd_rand.
constexpr unsigned long long rgen_modulus = 2147483647;

// The generator one step past `value`: (48271 * value) mod 2^31-1, 0 as 1.
void seed_one_step_past(std::minstd_rand& rgen, unsigned long long value)
{
    // value is reduced first so the product stays below 2^64. Value 1 gives the state 48271, and a
    // multiple of the modulus gives 0, which is seeded as 1.
    const unsigned long long state = 48271ull * (value % rgen_modulus) % rgen_modulus;
    rgen.seed(state == 0 ? 1 : state);
}

void seed_from_clock(std::minstd_rand& rgen)
{
    const auto seconds = static_cast<unsigned long long>(std::time(nullptr));
    const unsigned long long s = seconds % rgen_modulus;
    // A clock reading that is a multiple of the modulus is taken as 1, so the state becomes 48271
    // rather than 1.
    seed_one_step_past(rgen, s == 0 ? 1 : s);
}

// The text as a base-10 unsigned 32-bit number at its very start (no blank
// skipped, anything after the number ignored).
bool as_rgen(const std::string& text, unsigned& value)
{
    // With noskipws a leading blank fails the read; digits stop at the first non-digit, so "42abc"
    // gives 42.
    std::istringstream in(text);
    in >> std::noskipws >> value;
    return !in.fail();
}

struct globe_default {
    // The globe member that receives either the script's value or the default.
    double emissions::globe::*member;
    const char* name;
    double value;
};

// Read in this order. A missing entry logs a warning and takes the value here; for example, a
// missing score becomes 10.
const globe_default globe_defaults[] = {
    {&emissions::globe::cached_climate_tanomaly, "cached_climate_tanomaly", 0.94},
    {&emissions::globe::cached_climate_tanomaly_delta, "cached_climate_tanomaly_delta", 0.0},
    {&emissions::globe::cached_climate_ppmv, "cached_climate_ppmv", 380.0},
    {&emissions::globe::score, "score", 10.0},
    {&emissions::globe::forcing_modifier, "forcing_modifier", 0.0},
};

void read_globe_attrs(lua_State* L, emissions::globe& g)
{
    lua_getfield(L, 1, "attr");
    luaR::check_type(L, -1, LUA_TTABLE, "attr");
    for (const globe_default& attr : globe_defaults) {
        const std::string path = std::string("attr.") + attr.name;
        lua_getfield(L, -1, attr.name);
        if (lua_isnil(L, -1)) {
            VRDN_WARNING << path << " missing";
            g.*attr.member = attr.value;
        } else {
            // A value that is present but not a number is an error, not a reason to use the
            // default.
            luaR::check_type(L, -1, LUA_TNUMBER, path.c_str());
            g.*attr.member = lua_tonumber(L, -1);
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

void read_rgen(lua_State* L, std::minstd_rand& rgen)
{
    lua_getfield(L, 1, "rgen");
    // With no rgen field the generator is seeded from the clock. A string that does not start with
    // a number only warns, and also falls back to the clock.
    if (lua_isnil(L, -1)) {
        seed_from_clock(rgen);
    } else {
        luaR::check_type(L, -1, LUA_TSTRING, "rgen");
        const std::string seed = luaR::string_at(L, -1);
        unsigned value = 0;
        if (as_rgen(seed, value)) {
            seed_one_step_past(rgen, value);
        } else {
            VRDN_WARNING << "couldn't read rgen from string: " << logging::excerpt(seed);
            seed_from_clock(rgen);
        }
    }
    lua_pop(L, 1);
}

// The game's strings end in the header of its saves: argument `index`, all
// its bytes, or, when it is longer than a header holds, refused by its length
// alone, before anything is copied.
std::string header_string(lua_State* L, int index, const char* what)
{
    std::size_t length = 0;
    const char* text = luaL_checklstring(L, index, &length);
    const std::string refusal = savefile::header_string_refusal(what, length);
    // An empty refusal means the length fits. luaL_error does not return, so the copy below runs
    // only for accepted strings.
    if (!refusal.empty())
        luaL_error(L, "emissions.new_history: %s", refusal.c_str());
    return std::string(text, length);
}

} // namespace

void detail::read_tags(lua_State* L, int table, emissions::tag_map& tags)
{
    // Every pair must map a string to a number; each one overwrites any tag of that name already
    // in tags.
    lua_pushnil(L);
    while (lua_next(L, table)) {
        luaR::check_type(L, -2, LUA_TSTRING, "tag[?]");
        luaR::check_type(L, -1, LUA_TNUMBER, "tag[?]");
        tags[luaR::string_at(L, -2)] = emissions::item<int>{to_int32(lua_tonumber(L, -1)), std::nullopt};
        // Only the value is popped; the key stays on the stack for the next lua_next.
        lua_pop(L, 1);
    }
}

int read_globe(lua_State* L)
{
    auto& g = luaR::lent<emissions::globe>(L);
    luaL_checktype(L, 1, LUA_TTABLE);
    read_globe_attrs(L, g);
    lua_getfield(L, 1, "tag");
    if (!lua_isnil(L, -1)) {
        luaR::check_type(L, -1, LUA_TTABLE, "tag");
        read_tags(L, lua_gettop(L), g.tags);
    }
    lua_pop(L, 1);
    read_rgen(L, g.rgen);
    g.start_year = number_field(L, 1, "start_year", "start_year");
    return 0;
}

int read_emissions(lua_State* L)
{
    auto& series = luaR::lent<std::vector<double>>(L);
    // reserve only sizes the buffer; values are appended after any already in the series.
    series.reserve(450);
    luaL_checktype(L, 1, LUA_TTABLE);
    // lua_objlen gives a border of the array part, and entries that do not convert to a number are
    // stored as 0, since lua_tonumber returns 0 for them.
    const int n = static_cast<int>(lua_objlen(L, 1));
    for (int i = 1; i <= n; ++i) {
        lua_rawgeti(L, 1, i);
        series.push_back(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
    return 0;
}

int new_history(lua_State* L)
{
    // All three strings are checked before the upvalue is read and before the script runs.
    const std::string mission = header_string(L, 1, "mission name");
    const std::string player_name = header_string(L, 2, "player name");
    const std::string honorific = header_string(L, 3, "honorific");
    const std::string scripts = luaR::string_at(L, lua_upvalueindex(1));
    // new_game raises its own Lua errors. The new game is handed to push_history in a shared_ptr
    // and is the one value returned.
    push_history(L, std::make_shared<emissions::history>(new_game(L, mission, player_name, honorific, scripts)));
    return 1;
}

} // namespace lua_emissions
