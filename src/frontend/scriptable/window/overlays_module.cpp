/*
 * Exposes the globe overlays to Lua as the module "overlays". Each function reads and checks its
 * arguments, passes them to the matching free function in shaders/overlays and returns no Lua
 * values. luaopen_overlays registers the table below through luaR::open_module. Unlike the sky and
 * toolkit modules, no object is bound, so these functions carry no upvalues.
 */
#include "frontend/scriptable/window/overlays_module.h"

#include "core/logging.h"
#include "luaR/boundary.h"
#include "luaR/lua_params.h"
#include "frontend/scriptable/window/detail/arguments.h"
#include "shaders/overlays.h"

#include <string>

namespace {

using Scriptable::detail::check_last_boolean;
using Scriptable::detail::check_last_number;

// A value outside [0, 1] is clamped with a warning; NaN, neither below nor
// above, cannot be and is refused.
int globeTemperature(lua_State* L)
{
    float value = static_cast<float>(check_last_number(L));
    if (value < 0.0f || value > 1.0f) {
        VRDN_WARNING << "globeTemperature takes a value [0,1]. Passed value of " << value
                     << " was invalid. Clamping.";
        // Only out-of-range values reach this line, so the sign picks the bound: 1.5 becomes 1.0
        // and -0.2 becomes 0.0.
        value = value < 0.0f ? 0.0f : 1.0f;
    }
    overlays::globeTemperature(luaR::finite(L, value, "overlays.globeTemperature: value"));
    return 0;
}

int showTemperature(lua_State* L)
{
    overlays::showTemperature(check_last_boolean(L, "overlays.showTemperature"));
    return 0;
}

int showPopulation(lua_State* L)
{
    overlays::showPopulation(check_last_boolean(L, "overlays.showPopulation"));
    return 0;
}

int showDanger(lua_State* L)
{
    overlays::showDanger(check_last_boolean(L, "overlays.showDanger"));
    return 0;
}

int hide(lua_State*)
{
    overlays::hide();
    return 0;
}

int updateParam(lua_State* L)
{
    const std::string name = luaR::checked_string(L, 1);
    // The name (argument 1) is checked before the number (argument 2), so a call missing both
    // reports the name. The name is passed on unchanged.
    overlays::updateParam(name, luaR::finite(L, luaL_checknumber(L, 2), "overlays.updateParam: value"));
    return 0;
}

const luaR::reg functions[] = {
    luaR::reg::of<globeTemperature>("globeTemperature"),
    luaR::reg::of<showTemperature>("showTemperature"),
    luaR::reg::of<showPopulation>("showPopulation"),
    luaR::reg::of<showDanger>("showDanger"),
    luaR::reg::of<hide>("hide"),
    luaR::reg::of<updateParam>("updateParam"),
};

} // namespace

int luaopen_overlays(lua_State* L)
{
    luaR::open_module(L, "overlays", functions);
    return 0;
}
