#ifndef VRDN_LUAR_BOUND_MODULE_H
#define VRDN_LUAR_BOUND_MODULE_H

// A Lua module whose functions reach engine objects: every function is a
// closure over all the module's objects, as light userdata upvalues 1, 2, ...
// in the order the module lists them, so that each object has one place in
// every function of the module and goes with the Lua state that holds the
// functions: a second state opened over other objects reaches only those,
// and no module keeps an object of its own beside the state. A module names
// each place after its object:
//
//     constexpr auto scene = luaR::upvalue<Ogre::SceneManager, 1>;
//     luaR::open_bound_module(L, "movable", functions, {&scene, ...});
//
// The objects must outlive the Lua state.

#include "luaR/boundary.h"

#include <lua.hpp>

#include <cstddef>
#include <initializer_list>

namespace luaR {

// The engine object that a module function has as its upvalue `Index`.
template <class T, int Index>
T& upvalue(lua_State* L)
{
    return *static_cast<T*>(lua_touserdata(L, lua_upvalueindex(Index)));
}

// Makes (or extends) the global table `name`, also package.loaded[name],
// with each function a closure over all the objects, in list order; the
// stack is as before.
void open_bound_module(lua_State* L, const char* name, const reg* functions, std::size_t count,
                       std::initializer_list<const void*> objects);

template <std::size_t N>
void open_bound_module(lua_State* L, const char* name, const reg (&functions)[N],
                       std::initializer_list<const void*> objects)
{
    open_bound_module(L, name, functions, N, objects);
}

} // namespace luaR

#endif
