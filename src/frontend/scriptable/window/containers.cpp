// The functions of the `toolkit` module for containers: on another kind
// each warns and does nothing, before it reads its other arguments.

#include "frontend/scriptable/window/detail/module_functions.h"

#include "core/logging.h"
#include "frontend/scriptable/window/detail/handle_arguments.h"
#include "frontend/scriptable/window/detail/toolkit_upvalues.h"
#include "toolkit/container.h"
#include "toolkit/manager.h"

#include <OGRE/Overlay/OgreOverlayContainer.h>

namespace Scriptable::toolkit_functions {

namespace {

// The container of argument 1; null, after a warning from `function`, for
// another kind.
Toolkit::Container* container(lua_State* L, const char* function, const char* warning)
{
    auto* found = dynamic_cast<Toolkit::Container*>(&detail::get_widget(L, 1));
    if (!found)
        logging::message(std::clog, logging::base_name(__FILE__), __LINE__, function) << warning;
    return found;
}

Toolkit::Container* parent_container(lua_State* L, const char* function)
{
    return container(L, function, "parent widget is not of type Toolkit::Container!");
}

// h, {handles}: each child in turn, by its element name, on a container; a
// bad handle stops the walk, the children before it staying done.
template <void (Toolkit::Container::*Change)(const std::string&)>
int change_children(lua_State* L, const char* function)
{
    Toolkit::Container* parent = parent_container(L, function);
    if (!parent)
        return 0;
    luaL_checktype(L, 2, LUA_TTABLE);
    for (int i = 1;; ++i) {
        lua_rawgeti(L, 2, i);
        if (lua_isnil(L, -1))
            break;
        (parent->*Change)(detail::get_widget(L, lua_gettop(L)).container->getName());
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return 0;
}

} // namespace

int add_to_container(lua_State* L)
{
    return change_children<&Toolkit::Container::add>(L, __func__);
}

int remove_from_container(lua_State* L)
{
    return change_children<&Toolkit::Container::remove>(L, __func__);
}

// The list is emptied; the former children stay as they are.
int clear_container(lua_State* L)
{
    Toolkit::Container* parent = parent_container(L, __func__);
    if (!parent)
        return 0;
    parent->children.clear();
    return 0;
}

// The handles of the children that can be found, in the container's order.
int get_container_children(lua_State* L)
{
    const Toolkit::Container* parent = container(L, __func__, "widget is not of type Toolkit::Container!");
    if (!parent)
        return 0;
    Toolkit::Manager& manager = toolkit_upvalues::interface_manager(L);
    lua_createtable(L, static_cast<int>(parent->children.size()), 0);
    int position = 1;
    for (const Toolkit::Container::child_info& child : parent->children) {
        const Toolkit::Widget* widget = manager.get_widget(child.name);
        if (!widget) {
            VRDN_WARNING << "No known widget called: " << logging::excerpt(child.name);
            continue;
        }
        lua_pushnumber(L, static_cast<lua_Number>(widget->script_handle));
        lua_rawseti(L, -2, position++);
    }
    return 1;
}

} // namespace Scriptable::toolkit_functions
