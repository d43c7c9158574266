#include "luaR/boundary.h"

// The state's finalisers wait while an engine function runs: the Lua built
// with the engine counts the engine functions under way (LUA_GCDEFER), and a
// collection cycle that reaches its finalising phase meanwhile ends with the
// userdata due for finalisation kept in their list, marked by later cycles,
// until LUA_GCFINALIZE runs them. The collector itself goes on collecting at
// its own pace, during the script code that an engine function runs too
// (metamethods, error handlers), so that code costs the memory it would cost
// outside.

namespace luaR {
namespace detail {

void engine_call::enter(lua_State* L)
{
    lua_gc(L, LUA_GCDEFER, 1);
}

void engine_call::leave(lua_State* L, bool finalise)
{
    if (lua_gc(L, LUA_GCDEFER, -1) == 0 && finalise)
        lua_gc(L, LUA_GCFINALIZE, 0);
}

} // namespace detail

namespace {

// Lets the finalisers of the one engine call under way run for as long as it
// lives.
class lift {
public:
    explicit lift(lua_State* L)
        : L(L)
    {
        lua_gc(L, LUA_GCDEFER, -1);
    }
    ~lift() { lua_gc(L, LUA_GCDEFER, 1); }
    lift(const lift&) = delete;
    lift& operator=(const lift&) = delete;

private:
    lua_State* const L;
};

} // namespace

void call_script(lua_State* L, int arguments, int results)
{
    if (lua_gc(L, LUA_GCDEFER, 0) != 1) {
        lua_call(L, arguments, results);
        return;
    }
    lift lifted(L);
    lua_call(L, arguments, results);
}

} // namespace luaR
