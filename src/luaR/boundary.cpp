#include "luaR/boundary.h"

#include "core/logging.h"
#include "luaR/detail/stack_index.h"

#include <cstdlib>

namespace luaR {

void error(lua_State* L, std::string_view text)
{
    luaL_where(L, 1);
    lua_pushlstring(L, text.data(), text.size());
    lua_concat(L, 2);
    lua_error(L);
    std::abort(); // lua_error does not return
}

namespace detail {

// The exception's text names the values it names raw but bounded; a text
// from elsewhere (a library's, repeating a path) may be of any length, and
// is bounded as a whole.
int raise(lua_State* L, const std::exception& e)
{
    error(L, logging::bounded(e));
}

#ifdef VRDN_LUA_STACK_CHECK
// A function that yields returns lua_yield's -1 with its thread suspended.
int checked_results(lua_State* L, int results)
{
    const int top = lua_gettop(L);
    if (results == -1 && lua_status(L) == LUA_YIELD)
        return results;
    if (results < 0 || results > top)
        return luaL_error(L, "stack check: %d results returned with %d values on the stack", results, top);
    return results;
}
#endif

} // namespace detail

void set_functions(lua_State* L, int index, const reg* functions, std::size_t count)
{
    index = detail::absolute(L, index);
    for (std::size_t i = 0; i < count; ++i) {
        lua_pushcfunction(L, functions[i].function);
        lua_setfield(L, index, functions[i].name);
    }
}

void open_module(lua_State* L, const char* name, const reg* functions, std::size_t count)
{
    static const luaL_Reg none[] = {{nullptr, nullptr}};
    luaL_register(L, name, none);
    set_functions(L, -1, functions, count);
    lua_pop(L, 1);
}

} // namespace luaR
