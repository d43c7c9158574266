#include "achievements/achievements_lua_module.h"

#include "achievements/manager.h"
#include "luaR/bound_module.h"
#include "luaR/lua_params.h"

#include <lua.hpp>

#include <string>

namespace achievements {

namespace {

// The store that the functions work on, which each of them carries.
constexpr auto manager = luaR::upvalue<Manager, 1>;

// The last argument as a name. With no argument at all there is no last
// one: that is an argument error too, rather than a read below the stack.
std::string last_name(lua_State* L)
{
    if (lua_gettop(L) == 0)
        luaL_argerror(L, -1, "string expected, got no value");
    return luaR::checked_string(L, -1);
}

int register_achievement(lua_State* L)
{
    manager(L).register_achievement(last_name(L));
    return 0;
}

int trigger_achievement(lua_State* L)
{
    manager(L).trigger_achievement(last_name(L));
    return 0;
}

int is_unlocked(lua_State* L)
{
    lua_pushboolean(L, manager(L).is_unlocked(last_name(L)));
    return 1;
}

const luaR::reg functions[] = {
    luaR::reg::of<register_achievement>("register_achievement"),
    luaR::reg::of<trigger_achievement>("trigger_achievement"),
    luaR::reg::of<is_unlocked>("is_unlocked"),
};

} // namespace
} // namespace achievements

int luaopen_achievements(lua_State* L, achievements::Manager& store)
{
    luaR::open_bound_module(L, "achievements_lua", achievements::functions, {&store});
    return 0;
}
