#ifndef VRDN_LUAR_BOUNDARY_H
#define VRDN_LUAR_BOUNDARY_H

// The one boundary between Lua and the engine. Every C++ function that Lua
// can call (module functions, userdata methods and finalisers, the protected
// side of system calls, the module loader) is written as a plain function
// `int f(lua_State* L)` that returns its result count, and reaches Lua only
// wrapped in luaR::boundary:
//
//     int get(lua_State* L);  // may throw, may raise Lua errors
//     int play(lua_State* L);
//
//     const luaR::reg functions[] = {
//         luaR::reg::of<get>("get"),
//         luaR::reg::of<play, luaR::escapes>("play"),
//     };
//     luaR::open_module(L, "audio", functions);    // global table + package.loaded
//     luaR::set_functions(L, -1, functions);       // or into a (method) table
//     lua_pushcfunction(L, luaR::boundary<get>);   // or one function alone
//
// The second template argument says what an engine exception (a
// std::exception) thrown by the function becomes:
//   luaR::raises  (the default) a Lua error whose message is the exception's
//                 text, raised as luaL_error(L, "%s", text);
//   luaR::escapes the exception goes on into the interpreter and the calling
//                 task ends with "[no error message; C++ exception thrown?]";
//                 only for functions whose documented outcome that is.
// A Lua error raised inside the function (luaL_error, luaL_check*, a
// metamethod run by lua_getfield...) passes through unchanged. Lua runs in
// its exception error mode, so the function's C++ objects are destroyed as
// either kind of error leaves it; keep no raw resource across a Lua call.
//
// Debug and sanitizer builds check the result count: a function that returns
// more results than its stack holds, or a negative count other than a yield,
// raises the Lua error "stack check: ...".

#include <lua.hpp>

#include <cstddef>
#include <exception>

#if !defined(NDEBUG) && !defined(VRDN_LUA_STACK_CHECK)
#define VRDN_LUA_STACK_CHECK
#endif

namespace luaR {

using function = int (*)(lua_State*);

// What an engine exception thrown by a function that Lua calls becomes.
enum failure { raises, escapes };

namespace detail {

// luaL_error(L, "%s", text).
int raise(lua_State* L, const char* text);

#ifdef VRDN_LUA_STACK_CHECK
// The result count, or a Lua error when the stack cannot hold it.
int checked_results(lua_State* L, int results);
#else
inline int checked_results(lua_State*, int results)
{
    return results;
}
#endif

} // namespace detail

template <function F, failure Outcome = raises>
int boundary(lua_State* L)
{
    if constexpr (Outcome == escapes) {
        return detail::checked_results(L, F(L));
    } else {
        try {
            return detail::checked_results(L, F(L));
        } catch (const std::exception& e) {
            // The text is copied into Lua before the exception is dropped.
            return detail::raise(L, e.what());
        }
    }
}

// One named function of a module or method table; made only through `of`,
// so that every entry passes the boundary.
class reg {
public:
    template <function F, failure Outcome = raises>
    static constexpr reg of(const char* name)
    {
        return reg(name, &boundary<F, Outcome>);
    }

    const char* name;
    lua_CFunction function;

private:
    constexpr reg(const char* name, lua_CFunction function)
        : name(name), function(function)
    {
    }
};

// Sets the functions as fields of the table at `index`; the stack is as before.
void set_functions(lua_State* L, int index, const reg* functions, std::size_t count);

template <std::size_t N>
void set_functions(lua_State* L, int index, const reg (&functions)[N])
{
    set_functions(L, index, functions, N);
}

// Makes (or extends) the global table `name`, also package.loaded[name], with
// the functions; the stack is as before.
void open_module(lua_State* L, const char* name, const reg* functions, std::size_t count);

template <std::size_t N>
void open_module(lua_State* L, const char* name, const reg (&functions)[N])
{
    open_module(L, name, functions, N);
}

} // namespace luaR

#endif
