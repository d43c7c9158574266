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
//                 text (all of it: an engine error's whole text, NUL and
//                 all, logging::message_of), raised as luaR::error raises
//                 it, raw but bounded as a whole (logging::bounded within
//                 error_text::value_limit, so that the log never cuts it
//                 again);
//   luaR::escapes the exception goes on into the interpreter and the calling
//                 task ends with "[no error message; C++ exception thrown?]";
//                 only for functions whose documented outcome that is.
// A Lua error raised inside the function (luaL_error, luaL_check*, a
// metamethod run by lua_getfield...) passes through unchanged.
//
// An engine error is raised with luaR::error, never through luaL_error's
// "%s", which would stop at a NUL: the message keeps all its bytes. It names
// the values it repeats (a name from the script, a path) as Lua's own errors
// do: raw, unescaped, but each bounded by logging::bounded ("START…END (N
// bytes)" past a few hundred bytes), NUL and all. A script that catches it
// with pcall sees those raw values; the log quotes the whole message once,
// where it writes it (a task's error report). Lua runs in
// its exception error mode, so the function's C++ objects are destroyed as
// either kind of error leaves it; keep no raw resource across a Lua call.
//
// While such a function runs, the state's finalisers wait: the collector goes
// on collecting, but no script finaliser (a `__gc`, which may call the engine
// again and change or free what the function is reading) runs half-way
// through it. Those that fell due run as the outermost function returns,
// still inside the caller's protected call or resume; a Lua error of a
// finaliser then fails the caller there. A function that runs script code on
// purpose (a data file's chunk) does so through `call_script`.
//
// Debug and sanitizer builds check the result count: a function that returns
// more results than its stack holds, or a negative count other than a yield,
// raises the Lua error "stack check: ...".

#include <lua.hpp>

#include <cstddef>
#include <exception>
#include <string_view>

#if !defined(NDEBUG) && !defined(VRDN_LUA_STACK_CHECK)
#define VRDN_LUA_STACK_CHECK
#endif

namespace luaR {

using function = int (*)(lua_State*);

// What an engine exception thrown by a function that Lua calls becomes.
enum failure { raises, escapes };

// Raises the Lua error `text`, all its bytes, after the place of the calling
// script line as luaL_error gives it ("SOURCE:LINE: ", or nothing where the
// caller is not a Lua function).
[[noreturn]] void error(lua_State* L, std::string_view text);

namespace detail {

// luaR::error with an exception's text, bounded as a whole.
[[noreturn]] int raise(lua_State* L, const std::exception& e);

#ifdef VRDN_LUA_STACK_CHECK
// The result count, or a Lua error when the stack cannot hold it.
int checked_results(lua_State* L, int results);
#else
inline int checked_results(lua_State*, int results)
{
    return results;
}
#endif

// The finalisers put off for one engine call (see deferred_finalisers.cpp);
// those of the calls it makes in turn, through metamethods or its own Lua
// calls, wait for the outermost one.
class engine_call {
public:
    explicit engine_call(lua_State* L)
        : L(L)
    {
        enter(L);
    }
    // Left by an error: the finalisers wait on for a later call's end.
    ~engine_call()
    {
        if (!finished)
            leave(L, false);
    }
    engine_call(const engine_call&) = delete;
    engine_call& operator=(const engine_call&) = delete;

    // The function returned `results`: checks them and runs the finalisers
    // put off, unless the function is yielding its thread (-1); a function
    // run on a thread that is suspended already (a task's results being
    // handed over) runs them there.
    int finish(int results)
    {
        results = checked_results(L, results);
        finished = true;
        leave(L, results >= 0);
        return results;
    }

private:
    static void enter(lua_State* L);
    static void leave(lua_State* L, bool finalise);

    lua_State* const L;
    bool finished = false;
};

// F's results, its engine exception made what Outcome says.
template <function F, failure Outcome>
int translated(lua_State* L)
{
    if constexpr (Outcome == escapes) {
        return F(L);
    } else {
        try {
            return F(L);
        } catch (const std::exception& e) {
            // The text is copied into Lua before the exception is dropped.
            return raise(L, e);
        }
    }
}

} // namespace detail

template <function F, failure Outcome = raises>
int boundary(lua_State* L)
{
    detail::engine_call call(L);
    return call.finish(detail::translated<F, Outcome>(L));
}

// lua_call for an engine function that runs script code on purpose (a data
// file's chunk): while the script runs, finalisers run as they would outside
// the engine, unless an engine call further out still needs them to wait.
void call_script(lua_State* L, int arguments, int results);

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
