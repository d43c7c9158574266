#include "frontend/scriptable/window/movable_module.h"

#include "luaR/bound_module.h"
#include "luaR/boundary.h"
#include "luaR/lua_params.h"
#include "frontend/scriptable/window/detail/handle_arguments.h"
#include "frontend/scriptable/window/detail/movable_arguments.h"
#include "frontend/scriptable/window/detail/movable_upvalues.h"
#include "scene/gizmo.h"
#include "scene/movable_manager.h"
#include "scene/world_bounds.h"

#include <OGRE/OgreSceneNode.h>

#include <string>

using namespace Scriptable::detail;

namespace {

int snap_node(lua_State* L)
{
    Ogre::SceneManager& scene = Scriptable::movable_upvalues::scene(L);
    Ogre::SceneNode& moved = get_node(L, 1, scene);
    const Ogre::SceneNode& target = get_node(L, 2, scene);
    // Set, not translated by the difference: the difference of two far places
    // on either side of the origin may not be a float.
    const Ogre::Vector3& place = target.getPosition();
    world_bounds::place(moved, place, moved.getScale(), world_bounds::refusal_of("movable.snap_node: target", place));
    return 0;
}

// The position or scale of a marker's node: a setter with its getter, which
// gives the coordinates that the table lacks, and the coordinates' subjects.
// A vector with which the marker's world would leave its bounds is refused
// with a warning naming its coordinate farthest from 0, as the script gave
// it.
using getter = Ogre::Vector3 (Movable::Gizmo::*)() const;
using setter = void (Movable::Gizmo::*)(const Ogre::Vector3&, const world_bounds::refusal&);

constexpr coordinate_subjects position_subjects = {"movable.set_position: x", "movable.set_position: y",
                                                   "movable.set_position: z"};
constexpr coordinate_subjects scale_subjects = {"movable.set_scale: x", "movable.set_scale: y", "movable.set_scale: z"};

template <setter Set, getter Get, coordinate_subjects& Subjects>
int set_vector(lua_State* L)
{
    Movable::Gizmo& marker = get_marker(L);
    const std::array<double, 3> given = get_coordinates(L, (marker.*Get)(), Subjects);
    const Ogre::Vector3 vector{Ogre::Real(given[0]), Ogre::Real(given[1]), Ogre::Real(given[2])};
    const int axis = world_bounds::farthest_axis(vector);
    (marker.*Set)(vector, {Subjects[axis], given[axis]});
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
    marker.set_material_name(luaR::optional_string(L, 2, ""));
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
    lua_pushboolean(L, Scriptable::movable_upvalues::markers(L).mouse_down);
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

// The module's functions, in the order they are set.
const luaR::reg functions[] = {
    luaR::reg::of<snap_node>("snap_node"),
    luaR::reg::of<set_vector<&Movable::Gizmo::set_position, &Movable::Gizmo::get_position, position_subjects>>(
        "set_position"),
    luaR::reg::of<get_vector<&Movable::Gizmo::get_position>>("get_position"),
    luaR::reg::of<set_vector<&Movable::Gizmo::set_scale, &Movable::Gizmo::get_scale, scale_subjects>>("set_scale"),
    luaR::reg::of<get_vector<&Movable::Gizmo::get_scale>>("get_scale"),
    luaR::reg::of<set_material>("set_material"),
    luaR::reg::of<get_material>("get_material"),
    luaR::reg::of<get_mouse_down>("get_mouse_down"),
    luaR::reg::of<describe>("describe"),
};

} // namespace

int luaopen_movable(lua_State* L, Ogre::SceneManager& scene, Coro::WaitOnCall& waits, Movable::Manager& markers)
{
    // The objects at the places where movable_upvalues.h reads them.
    luaR::open_bound_module(L, "movable", functions, {&scene, &waits, &markers});
    return 0;
}
