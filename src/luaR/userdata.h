#ifndef VRDN_LUAR_USERDATA_H
#define VRDN_LUAR_USERDATA_H

// Engine objects held in full userdata. A script cannot write a userdata's
// bytes, but it can give any userdata any metatable (debug.setmetatable) and
// put any function in a metatable it reaches, so neither the metatable nor
// its "__gc" tells what a block holds. Each block therefore begins with the
// tag of the type built in it, set once the object is built and cleared as
// it is destroyed; a block is taken for a T only when its size is that of a
// tagged T and its tag is T's:
//
//     push_metatable(L);                           // anything that may fail first
//     luaR::new_userdata<game_ptr>(L, std::move(game));
//     ...
//     if (game_ptr* game = luaR::to_userdata<game_ptr>(L, 1)) ...
//
// The T is destroyed by the userdata's finaliser (`gc<T>` as its "__gc").
// A script that takes that metatable off the userdata, or gives it one
// without that finaliser, keeps the T from being destroyed: the object then
// lives until the program ends (its block goes with the state, its own
// resources with the process), which costs memory but never reaches freed
// memory.

#include "luaR/boundary.h"

#include <lua.hpp>

#include <new>
#include <utility>

namespace luaR {
namespace detail {

// One address per type.
template <class T>
inline const char type_tag = 0;

template <class T>
struct tagged {
    const void* type;
    alignas(T) unsigned char object[sizeof(T)];
};

// Lua places a userdata's block at the alignment of LUAI_USER_ALIGNMENT_T
// (luaconf.h): a T that needs more cannot be held in one.
typedef LUAI_USER_ALIGNMENT_T lua_user_alignment;

template <class T>
constexpr bool fits_lua_alignment = alignof(tagged<T>) <= alignof(lua_user_alignment);

template <class T>
tagged<T>* tagged_at(lua_State* L, int index)
{
    if (lua_type(L, index) != LUA_TUSERDATA || lua_objlen(L, index) != sizeof(tagged<T>))
        return nullptr;
    auto* block = static_cast<tagged<T>*>(lua_touserdata(L, index));
    return block->type == &type_tag<T> ? block : nullptr;
}

template <class T>
int finalise(lua_State* L);

} // namespace detail

// Pushes a new full userdata holding a T built from `arguments`; no
// metatable. A T that throws as it is built leaves an untagged block.
template <class T, class... Arguments>
T& new_userdata(lua_State* L, Arguments&&... arguments)
{
    static_assert(detail::fits_lua_alignment<T>, "Lua cannot align a block for this type");
    auto* block = new (lua_newuserdata(L, sizeof(detail::tagged<T>))) detail::tagged<T>{nullptr, {}};
    T* object = new (block->object) T(std::forward<Arguments>(arguments)...);
    block->type = &detail::type_tag<T>;
    return *object;
}

// The T held by the userdata at `index`, or null when the value holds none
// (another type, a block of the script's own, or a T already destroyed).
template <class T>
T* to_userdata(lua_State* L, int index)
{
    detail::tagged<T>* block = detail::tagged_at<T>(L, index);
    return block ? std::launder(reinterpret_cast<T*>(block->object)) : nullptr;
}

// The "__gc" of a userdata made by new_userdata<T>: destroys the T once and
// takes the userdata's metatable off, so that its methods refuse it. Called
// by hand on anything else, or a second time, it does nothing.
template <class T>
int gc(lua_State* L)
{
    return boundary<detail::finalise<T>>(L);
}

template <class T>
int detail::finalise(lua_State* L)
{
    if (T* object = to_userdata<T>(L, 1)) {
        tagged_at<T>(L, 1)->type = nullptr;
        lua_pushnil(L);
        lua_setmetatable(L, 1);
        object->~T();
    }
    return 0;
}

} // namespace luaR

#endif
