#include "audio/lua/audio_module.h"

#include "audio/audio.h"
#include "luaR/boundary.h"
#include "luaR/lua_number.h"
#include "luaR/lua_params.h"

#include <lua.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Elements 1, 2, ... of the table at `index` up to the first nil, read
// without metamethods; each must be a string.
std::vector<std::string> strings_of(lua_State* L, int index, const char* what)
{
    std::vector<std::string> names;
    for (int i = 1;; ++i) {
        lua_rawgeti(L, index, i);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            return names;
        }
        luaR::check_type(L, -1, LUA_TSTRING, what);
        names.push_back(luaR::string_at(L, -1));
        lua_pop(L, 1);
    }
}

// Argument 1 of playSound and playMusic: one name, a list of names, or
// (anything else) no name.
std::vector<std::string> getFilenames(lua_State* L)
{
    switch (lua_type(L, 1)) {
    case LUA_TSTRING:
        return {luaR::string_at(L, 1)};
    case LUA_TTABLE:
        return strings_of(L, 1, "audio.playSound: table contents");
    default:
        return {};
    }
}

// A number argument truncated toward zero; the given default for anything
// that is not a number (numeric strings included). Beyond the range of int
// the nearest end is taken, and NaN reads as 0.
int integer_or(lua_State* L, int index, int fallback)
{
    if (lua_type(L, index) != LUA_TNUMBER)
        return fallback;
    const double value = std::trunc(lua_tonumber(L, index));
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

double number_or(lua_State* L, int index, double fallback)
{
    return lua_type(L, index) == LUA_TNUMBER ? lua_tonumber(L, index) : fallback;
}

// The last argument, read with the standard number check (with no argument
// the check names argument 1).
double last_number(lua_State* L)
{
    return luaL_checknumber(L, std::max(lua_gettop(L), 1));
}

int playSound(lua_State* L)
{
    const std::vector<std::string> names = getFilenames(L);
    if (names.empty())
        return 0;
    lua_pushinteger(L, audio::playSound(names, integer_or(L, 2, 1), number_or(L, 3, 5)));
    return 1;
}

int playMusic(lua_State* L)
{
    const std::vector<std::string> names = getFilenames(L);
    if (names.empty())
        return 0;
    lua_pushinteger(L, audio::playMusic(names, integer_or(L, 2, 1)));
    return 1;
}

int transitionIdTo(lua_State* L)
{
    luaR::check_type(L, 1, LUA_TNUMBER, "audio.transitionIdTo: audioID");
    luaR::check_type(L, 2, LUA_TTABLE, "audio.transitionIdTo: file section table");
    const std::uint32_t id = luaR::to_uint32(lua_tonumber(L, 1));
    audio::transitionIdTo(id, strings_of(L, 2, "audio.transitionIdTo: table contents"));
    return 0;
}

// stopSound, pauseSound, resumeSound: the last argument names the request
// by audio ID (a number) or by sound name (a string); anything else does
// nothing.
template <void (*by_id)(std::uint32_t), void (*by_name)(std::string)>
int one_request(lua_State* L)
{
    const int last = lua_gettop(L);
    if (last == 0)
        return 0;
    if (lua_type(L, last) == LUA_TNUMBER) {
        by_id(luaR::to_uint32(lua_tonumber(L, last)));
    } else if (lua_type(L, last) == LUA_TSTRING) {
        by_name(luaR::string_at(L, last));
    }
    return 0;
}

template <void (*request)()>
int no_arguments(lua_State*)
{
    request();
    return 0;
}

template <void (*set)(float)>
int set_volume(lua_State* L)
{
    set(static_cast<float>(last_number(L)));
    return 0;
}

template <float (*get)()>
int get_volume(lua_State* L)
{
    lua_pushnumber(L, get());
    return 1;
}

int print_playlist(lua_State* L)
{
    audio::print_playlist(luaR::to_uint32(last_number(L)));
    return 0;
}

// Every function reaches Lua through the one boundary.
const luaR::reg audio_f[] = {
    luaR::reg::of<playSound>("playSound"),
    luaR::reg::of<transitionIdTo>("transitionIdTo"),
    luaR::reg::of<one_request<audio::stopSound, audio::stopSound>>("stopSound"),
    luaR::reg::of<no_arguments<audio::stopAllSound>>("stopAllSound"),
    luaR::reg::of<one_request<audio::pauseSound, audio::pauseSound>>("pauseSound"),
    luaR::reg::of<one_request<audio::resumeSound, audio::resumeSound>>("resumeSound"),
    luaR::reg::of<no_arguments<audio::resumeAllSound>>("resumeAllSound"),
    luaR::reg::of<playMusic>("playMusic"),
    luaR::reg::of<no_arguments<audio::stopMusic>>("stopMusic"),
    luaR::reg::of<no_arguments<audio::pauseMusic>>("pauseMusic"),
    luaR::reg::of<no_arguments<audio::resumeMusic>>("resumeMusic"),
    luaR::reg::of<no_arguments<audio::pauseAll>>("pauseAll"),
    luaR::reg::of<no_arguments<audio::resumeAll>>("resumeAll"),
    luaR::reg::of<no_arguments<audio::stopAll>>("stopAll"),
    luaR::reg::of<set_volume<audio::setSoundVolume>>("setSoundVolume"),
    luaR::reg::of<set_volume<audio::setMusicVolume>>("setMusicVolume"),
    luaR::reg::of<get_volume<audio::getSoundVolume>>("getSoundVolume"),
    luaR::reg::of<get_volume<audio::getMusicVolume>>("getMusicVolume"),
    luaR::reg::of<print_playlist>("print_playlist"),
};

} // namespace

int luaopen_audio(lua_State* L)
{
    luaR::open_module(L, "audio", audio_f);
    audio::init();
    return 0;
}
