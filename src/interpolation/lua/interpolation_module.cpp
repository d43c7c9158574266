#include "interpolation/lua/interpolation_module.h"

#include "luaR/boundary.h"
#include "luaR/lua_number.h"
#include "interpolation/manager.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace {

// The closure's upvalues: the waitables' call (unused here), then the manager.
const int manager_upvalue = 2;

int stop_anims(lua_State* L)
{
    auto& manager = *static_cast<Interpolation::Manager*>(lua_touserdata(L, lua_upvalueindex(manager_upvalue)));
    if (!lua_istable(L, 1))
        return luaL_error(L, "Parameter not a table");
    const bool finalise = lua_toboolean(L, 2) != 0;
    lua_rawgeti(L, 1, 1);
    if (!lua_istable(L, -1))
        return luaL_error(L, "Parameter not a table");
    const int count = static_cast<int>(lua_objlen(L, -1));

    // Every handle is stopped before the answer is built, in list order; a
    // handle listed twice is stopped at its first place and reports 0.0.
    std::vector<std::pair<std::uint64_t, double>> stopped;
    for (int i = 1; i <= count; ++i) {
        lua_rawgeti(L, -1, i);
        // Numeric strings convert; any other value that is not a number reads as 0.
        const std::uint64_t handle = luaR::to_uint64(lua_tonumber(L, -1));
        lua_pop(L, 1);
        stopped.emplace_back(handle, manager.remove(handle, finalise));
    }
    lua_pop(L, 1);

    lua_newtable(L);
    for (const auto& [handle, progress] : stopped) {
        lua_pushnumber(L, static_cast<lua_Number>(handle));
        lua_pushnumber(L, progress);
        lua_rawset(L, -3);
    }
    return 1;
}

} // namespace

int luaopen_interpolation(lua_State* L, Coro::WaitOnCall& waits, Interpolation::Manager& manager)
{
    luaR::open_module(L, "interpolation", nullptr, 0);
    lua_getglobal(L, "interpolation");
    lua_pushlightuserdata(L, &waits);
    lua_pushlightuserdata(L, &manager);
    lua_pushcclosure(L, luaR::boundary<stop_anims>, 2);
    lua_setfield(L, -2, "stop_anims");
    lua_pop(L, 1);
    return 0;
}
