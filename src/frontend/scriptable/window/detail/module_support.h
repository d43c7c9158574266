#ifndef VRDN_FRONTEND_SCRIPTABLE_WINDOW_DETAIL_MODULE_SUPPORT_H
#define VRDN_FRONTEND_SCRIPTABLE_WINDOW_DETAIL_MODULE_SUPPORT_H

#include "luaR/boundary.h"

#include <lua.hpp>

#include <cstddef>
#include <initializer_list>

namespace Coro {
class WaitOnCall;
class Waitable;
} // namespace Coro

namespace Interpolation {
class Manager;
}

namespace Ogre {
class SceneManager;
class SceneNode;
} // namespace Ogre

namespace Toolkit {
class Manager;
class TextEntry;
class Widget;
} // namespace Toolkit

namespace Scriptable::detail {

// The engine object that a module function has as its upvalue `index`.
template <class T>
T& upvalue(lua_State* L, int index)
{
    return *static_cast<T*>(lua_touserdata(L, lua_upvalueindex(index)));
}

// A function of a module with the engine objects it carries as upvalues:
// bit n of `carries` carries object n of the module's list, the objects
// taking upvalues 1, 2, ... in list order.
struct bound_function {
    luaR::reg function;
    unsigned carries;
};

// Makes (or extends) the global table `name`, also package.loaded[name],
// with each function a closure over the objects it carries; the stack is as
// before.
void open_bound_module(lua_State* L, const char* name, const bound_function* functions, std::size_t count,
                       std::initializer_list<void*> objects);

template <std::size_t N>
void open_bound_module(lua_State* L, const char* name, const bound_function (&functions)[N],
                       std::initializer_list<void*> objects)
{
    open_bound_module(L, name, functions, N, objects);
}

// The objects a function of the `toolkit` module finds among its upvalues:
// the handle registry first, then the interface manager, then the animation
// manager; a function of the interface manager alone has it first.
Coro::WaitOnCall& registry(lua_State* L);
Toolkit::Manager& manager_beside_registry(lua_State* L);
Toolkit::Manager& manager_alone(lua_State* L);
Interpolation::Manager& animations(lua_State* L);

// The waitable whose handle is argument `index`: a Lua number only, looked
// up in the registry (of the first upvalue), which keeps it alive. Raises
// "bad handle value?: expected number, got <type>" or the registry's
// unknown-handle message.
Coro::Waitable& get_waitable(lua_State* L, int index);

// The widget whose handle is argument `index`, as get_waitable finds it;
// raises "Handle <h> was not a widget" for another waitable.
Toolkit::Widget& get_widget(lua_State* L, int index);

// The scene node of `scene` named by argument `index`: a Lua string only
// ("bad handle value?: expected string, got <type>"); raises "No SceneNode
// called [<name>] was found" for a name the scene lacks.
Ogre::SceneNode& get_node(lua_State* L, int index, Ogre::SceneManager& scene);

// An optional boolean argument: absent or nil mean true; any value but a
// boolean raises "bad boolean value?: expected boolean, got <type>".
bool optional_boolean(lua_State* L, int index);

// Sets "max length", "text" and "is_key" of the entry in the table on top.
void set_text_entry_fields(lua_State* L, const Toolkit::TextEntry& entry);

// The left and top of the widget's element as fractions of the render
// target's width and height, from its pixels: right before the first frame
// too, when the engine's own fractions are not yet.
struct place {
    double x;
    double y;
};
place place_of(const Toolkit::Widget& widget);

} // namespace Scriptable::detail

#endif
