#include "frontend/scriptable/window/sky_module.h"

#include "core/logging.h"
#include "luaR/bound_module.h"
#include "luaR/lua_params.h"
#include "frontend/scriptable/window/detail/arguments.h"
#include "shaders/sky.h"

namespace {

using Scriptable::detail::check_last_boolean;
using Scriptable::detail::check_last_number;

// The sky of the scene that the module was opened on, which every function
// carries.
constexpr auto sky_of_scene = luaR::upvalue<sky::Sky, 1>;

int showNight(lua_State* L)
{
    sky_of_scene(L).showNight(check_last_boolean(L, "showNight"));
    return 0;
}

// Nothing is written when a component lies outside [0, 1] (or is NaN).
int dirtColour(lua_State* L)
{
    const float r = static_cast<float>(luaL_checknumber(L, 1));
    const float g = static_cast<float>(luaL_checknumber(L, 2));
    const float b = static_cast<float>(luaL_checknumber(L, 3));
    for (float component : {r, g, b}) {
        if (!(component >= 0.0f && component <= 1.0f)) {
            VRDN_WARNING << "dirtColour three values [0,1]. I'm ignoring you. ";
            return 0;
        }
    }
    sky_of_scene(L).dirtColour(r, g, b);
    return 0;
}

int showClouds(lua_State* L)
{
    sky_of_scene(L).showClouds(check_last_boolean(L, "showClouds"));
    return 0;
}

int showAtmosphere(lua_State* L)
{
    sky_of_scene(L).showAtmosphere(check_last_boolean(L, "showAtmosphere"));
    return 0;
}

// A value outside [0, 1] is clamped with a warning; NaN, neither below nor
// above, cannot be and is refused.
int cloudDirt(lua_State* L)
{
    const lua_Number value = check_last_number(L);
    float dirt = static_cast<float>(value);
    if (dirt < 0.0f || dirt > 1.0f) {
        VRDN_WARNING << "cloudDirt takes a value [0,1]. Passed value of " << value << " was invalid. Clamping.";
        dirt = dirt < 0.0f ? 0.0f : 1.0f;
    }
    sky_of_scene(L).cloudDirt(static_cast<float>(luaR::finite(L, dirt, "sky.cloudDirt: value")));
    return 0;
}

int twinkleSize(lua_State* L)
{
    sky_of_scene(L).twinkleSize(static_cast<float>(luaR::finite(L, check_last_number(L), "sky.twinkleSize: size")));
    return 0;
}

// A number only: a numeric string is refused.
int setTime(lua_State* L)
{
    const int index = Scriptable::detail::last_argument(L);
    luaR::check_type(L, index, LUA_TNUMBER, "setTime");
    sky_of_scene(L).setTime(static_cast<float>(lua_tonumber(L, index)));
    return 0;
}

int showAll(lua_State* L)
{
    sky_of_scene(L).showAll();
    return 0;
}

int hideAll(lua_State* L)
{
    sky_of_scene(L).hideAll();
    return 0;
}

// A missing atmosphere material ends the calling task as an engine exception.
const luaR::reg functions[] = {
    luaR::reg::of<showNight>("showNight"),
    luaR::reg::of<dirtColour, luaR::escapes>("dirtColour"),
    luaR::reg::of<showClouds, luaR::escapes>("showClouds"),
    luaR::reg::of<showAtmosphere, luaR::escapes>("showAtmosphere"),
    luaR::reg::of<cloudDirt, luaR::escapes>("cloudDirt"),
    luaR::reg::of<twinkleSize>("twinkleSize"),
    luaR::reg::of<setTime>("setTime"),
    luaR::reg::of<showAll, luaR::escapes>("showAll"),
    luaR::reg::of<hideAll, luaR::escapes>("hideAll"),
};

} // namespace

int luaopen_sky(lua_State* L, sky::Sky& sky, Ogre::SceneManager* scene)
{
    luaR::open_bound_module(L, "sky", functions, {&sky});
    sky.init(scene);
    return 0;
}
