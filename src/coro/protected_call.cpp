#include "coro/detail/protected_call.h"

#include "luaR/boundary.h"
#include "luaR/lua_params.h"

#include <cstdio>

namespace Coro {
namespace {

// The private registry's key of the function through which protected work
// runs: no script can put a function of its own in its place.
const char work_key = 0;

// The work that the next run of `run_work` does. It is taken at once, so a
// script that got hold of the function finds no work to run.
const std::function<int(lua_State*)>* pending = nullptr;

int run_work(lua_State* L)
{
    const std::function<int(lua_State*)>* work = pending;
    pending = nullptr;
    if (!work)
        return luaL_error(L, "no engine work to run");
    return (*work)(L);
}

// The text of the error object at `index`: a string as it is, a number as
// Lua writes it, any other value named by its type.
std::string error_text(lua_State* thread, int index)
{
    const int type = lua_type(thread, index);
    switch (type) {
    case LUA_TSTRING:
        return luaR::string_at(thread, index);
    case LUA_TNUMBER: {
        char text[LUAI_MAXNUMBER2STR];
        std::snprintf(text, sizeof text, LUA_NUMBER_FMT, lua_tonumber(thread, index));
        return text;
    }
    default:
        return std::string("(error object is a ") + lua_typename(thread, type) + " value)";
    }
}

} // namespace

void install_protected_calls(lua_State* L)
{
    lua_pushlightuserdata(L, const_cast<char*>(&work_key));
    lua_pushcfunction(L, luaR::boundary<run_work>);
    lua_rawset(L, LUA_PRIVATEINDEX);
}

// Fetching the function and its call allocate nothing in Lua.
int run_protected(lua_State* thread, int arguments, const std::function<int(lua_State*)>& work, std::string& error)
{
    if (!lua_checkstack(thread, 1)) {
        lua_pop(thread, arguments);
        error = "stack overflow";
        return LUA_ERRRUN;
    }
    lua_pushlightuserdata(thread, const_cast<char*>(&work_key));
    lua_rawget(thread, LUA_PRIVATEINDEX);
    lua_insert(thread, -(arguments + 1));
    pending = &work;
    const int status = lua_pcall(thread, arguments, LUA_MULTRET, 0);
    pending = nullptr;
    if (status != 0) {
        error = error_message(thread, status);
        lua_pop(thread, 1);
    }
    return status;
}

std::string error_message(lua_State* thread, int status)
{
    if (status == -1)
        return "[no error message; C++ exception thrown?]";
    return error_text(thread, -1);
}

} // namespace Coro
