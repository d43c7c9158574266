#include "coro/detail/cycle_watch.h"

#include "coro/detail/small_blocks.h"
#include "luaR/boundary.h"

namespace Coro {
namespace {

// Pushes a new watcher, an empty userdata, with the metatable on top of the stack, which it pops.
void push_watcher(lua_State* L)
{
    lua_newuserdata(L, 0);
    lua_insert(L, -2);
    lua_setmetatable(L, -2);
}

// The watcher's finaliser, with the allocator as its upvalue: the cycle has
// ended; the next watcher is left for the collector.
int cycle_ended(lua_State* L)
{
    static_cast<SmallBlocks*>(lua_touserdata(L, lua_upvalueindex(1)))->cycle_ended();
    if (lua_type(L, 1) == LUA_TUSERDATA && lua_getmetatable(L, 1))
        push_watcher(L);
    return 0;
}

} // namespace

void watch_cycles(lua_State* L, SmallBlocks& blocks)
{
    lua_createtable(L, 0, 1);
    lua_pushlightuserdata(L, &blocks);
    lua_pushcclosure(L, luaR::boundary<cycle_ended>, 1);
    lua_setfield(L, -2, "__gc");
    push_watcher(L);
    lua_pop(L, 1);
}

} // namespace Coro
