#include "frontend/scriptable/window/movable_module.h"

#include "frontend/luaR/boundary.h"
#include "frontend/scriptable/window/detail/module_support.h"
#include "frontend/scriptable/window/detail/movable_arguments.h"
#include "scene/gizmo.h"
#include "scene/movable_manager.h"

#include <OGRE/OgreSceneNode.h>

#include <string>

using namespace Scriptable::detail;

namespace {

// Each function has one upvalue: the scene manager, the waitables' call (the
// registry of module_support.h) or the marker manager.
enum class bound_object { scene, waits, markers };

int snap_node(lua_State* L)
{
    Ogre::SceneManager& scene = upvalue<Ogre::SceneManager>(L, 1);
    Ogre::SceneNode& moved = get_node(L, 1, scene);
    const Ogre::SceneNode& target = get_node(L, 2, scene);
    moved.translate(target.getPosition() - moved.getPosition(), Ogre::Node::TS_PARENT);
    return 0;
}

// The position or scale of a marker's node: a setter with its getter, which
// gives the coordinates that the table lacks.
using getter = Ogre::Vector3 (Movable::Gizmo::*)() const;
using setter = void (Movable::Gizmo::*)(const Ogre::Vector3&);

template <setter Set, getter Get>
int set_vector(lua_State* L)
{
    Movable::Gizmo& marker = get_marker(L);
    (marker.*Set)(get_coordinates(L, (marker.*Get)()));
    return 0;
}

template <getter Get>
int get_vector(lua_State* L)
{
    const Ogre::Vector3 vector = (get_marker(L).*Get)();
    lua_createtable(L, 0, 3);
    set_coordinates(L, vector);
    return 1;
}

int set_material(lua_State* L)
{
    Movable::Gizmo& marker = get_marker(L);
    std::size_t length = 0;
    const char* name = luaL_optlstring(L, 2, "", &length);
    marker.set_material_name(std::string(name, length));
    return 0;
}

int get_material(lua_State* L)
{
    const std::string& name = get_marker(L).get_material_name();
    lua_pushlstring(L, name.data(), name.size());
    return 1;
}

int get_mouse_down(lua_State* L)
{
    lua_pushboolean(L, upvalue<Movable::Manager>(L, 1).mouse_down);
    return 1;
}

int describe(lua_State* L)
{
    const Movable::Gizmo& marker = get_marker(L);
    const std::string& name = marker.get_node().getName();
    lua_createtable(L, 0, 4);
    lua_pushlstring(L, name.data(), name.size());
    lua_setfield(L, -2, "name");
    set_coordinates(L, marker.get_position());
    return 1;
}

struct function_row {
    luaR::reg function;
    bound_object bound;
};

// The module's functions, in the order they are set.
const function_row functions[] = {
    {luaR::reg::of<snap_node>("snap_node"), bound_object::scene},
    {luaR::reg::of<set_vector<&Movable::Gizmo::set_position, &Movable::Gizmo::get_position>>("set_position"),
     bound_object::waits},
    {luaR::reg::of<get_vector<&Movable::Gizmo::get_position>>("get_position"), bound_object::waits},
    {luaR::reg::of<set_vector<&Movable::Gizmo::set_scale, &Movable::Gizmo::get_scale>>("set_scale"), bound_object::waits},
    {luaR::reg::of<get_vector<&Movable::Gizmo::get_scale>>("get_scale"), bound_object::waits},
    {luaR::reg::of<set_material>("set_material"), bound_object::waits},
    {luaR::reg::of<get_material>("get_material"), bound_object::waits},
    {luaR::reg::of<get_mouse_down>("get_mouse_down"), bound_object::markers},
    {luaR::reg::of<describe>("describe"), bound_object::waits},
};

} // namespace

int luaopen_movable(lua_State* L, Ogre::SceneManager& scene, Coro::WaitOnCall& waits, Movable::Manager& markers)
{
    luaR::open_module(L, "movable", nullptr, 0);
    lua_getglobal(L, "movable");
    for (const function_row& row : functions) {
        switch (row.bound) {
        case bound_object::scene:
            lua_pushlightuserdata(L, &scene);
            break;
        case bound_object::waits:
            lua_pushlightuserdata(L, &waits);
            break;
        case bound_object::markers:
            lua_pushlightuserdata(L, &markers);
            break;
        }
        lua_pushcclosure(L, row.function.function, 1);
        lua_setfield(L, -2, row.function.name);
    }
    lua_pop(L, 1);
    return 0;
}
