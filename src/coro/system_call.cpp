/*
 * Restores Lua stack heights through stackcheck and binds system calls to a scheduler;
 * yield_wrapper turns each request into a yield of the call's name followed by its arguments.
 */
#include "coro/system_call.h"

#include <exception>
#include <stdexcept>

namespace Coro {

const char* const system_call_table = "dulo";

stackcheck::stackcheck(lua_State* L)
    : lua_state(L), top(lua_gettop(L))
{
}

stackcheck::stackcheck(lua_State* L, int top)
    : lua_state(L), top(top)
{
}

stackcheck::~stackcheck()
{
    if (!cleared && std::uncaught_exceptions() == 0)
        clear();
}

void stackcheck::clear()
{
    if (cleared)
        return;
    lua_settop(lua_state, top);
    cleared = true;
}

SystemCall::SystemCall(const std::string& name, Serving serving)
    : serving(serving), name(name)
{
}

SystemCall::~SystemCall() = default;

void SystemCall::registered()
{
}

void SystemCall::register_(Sched* scheduler)
{
    if (sched)
        throw std::runtime_error("Already registered");
    sched = scheduler;
    registered();
}

int SystemCall::yield_wrapper(lua_State* L)
{
    lua_pushvalue(L, lua_upvalueindex(1));
    // The name goes below the arguments, so the yielded values read as the name first, then the
    // arguments in their order.
    lua_insert(L, 1);
    return lua_yield(L, lua_gettop(L));
}

} // namespace Coro
