#include "interpolation/lua/interpolation_module.h"

#include "luaR/bound_module.h"
#include "luaR/lua_number.h"
#include "interpolation/manager.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace {

// The engine objects that the module's function carries: the waitables'
// call (unused here), then the animation manager.
constexpr auto animations = luaR::upvalue<Interpolation::Manager, 2>;

int stop_anims(lua_State* L)
{
    Interpolation::Manager& manager = animations(L);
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

const luaR::reg functions[] = {
    luaR::reg::of<stop_anims>("stop_anims"),
};

} // namespace

int luaopen_interpolation(lua_State* L, Coro::WaitOnCall& waits, Interpolation::Manager& manager)
{
    luaR::open_bound_module(L, "interpolation", functions, {&waits, &manager});
    return 0;
}
