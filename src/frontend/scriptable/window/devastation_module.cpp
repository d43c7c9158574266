/*
 * Binds the globe's climate-damage controls to Lua. Each function reads its arguments from the
 * stack, passes numbers through luaR::finite with a subject for the error, and forwards them to
 * the devastation namespace; luaopen_devastation registers all six under "devastation".
 */
#include "frontend/scriptable/window/devastation_module.h"

#include "luaR/boundary.h"
#include "luaR/lua_params.h"
#include "frontend/scriptable/window/detail/arguments.h"
#include "shaders/devastation.h"

#include <string>

namespace {

using Scriptable::detail::check_last_number;

int showIce(lua_State* L)
{
    // The amount is checked as a double and only then narrowed to float, so the finiteness check
    // sees the script's own value.
    devastation::showIce(static_cast<float>(luaR::finite(L, check_last_number(L), "devastation.showIce: amount")));
    return 0;
}

int showDesert(lua_State* L)
{
    const double amount = luaR::finite(L, check_last_number(L), "devastation.showDesert: amount");
    devastation::showDesert(static_cast<float>(amount));
    return 0;
}

int showAll(lua_State*)
{
    devastation::showAll();
    return 0;
}

int hideAll(lua_State*)
{
    devastation::hideAll();
    return 0;
}

int updateParam(lua_State* L)
{
    const std::string name = luaR::checked_string(L, 1);
    // The name is read before the value; both must be present, since luaL_checknumber has no
    // default.
    devastation::updateParam(name, luaR::finite(L, luaL_checknumber(L, 2), "devastation.updateParam: value"));
    return 0;
}

int getParam(lua_State* L)
{
    // Reading a parameter needs no finiteness check: nothing is written, the value is only pushed
    // back.
    lua_pushnumber(L, devastation::getParam(luaR::checked_string(L, 1)));
    return 1;
}

const luaR::reg functions[] = {
    luaR::reg::of<showIce>("showIce"),
    luaR::reg::of<showDesert>("showDesert"),
    luaR::reg::of<showAll>("showAll"),
    luaR::reg::of<hideAll>("hideAll"),
    luaR::reg::of<updateParam>("updateParam"),
    luaR::reg::of<getParam>("getParam"),
};

} // namespace

int luaopen_devastation(lua_State* L)
{
    luaR::open_module(L, "devastation", functions);
    return 0;
}
