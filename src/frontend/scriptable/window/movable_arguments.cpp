#include "frontend/scriptable/window/detail/movable_arguments.h"

#include "coro/wait_on.h"
#include "luaR/lua_params.h"
#include "frontend/scriptable/window/detail/handle_arguments.h"
#include "frontend/scriptable/window/detail/movable_upvalues.h"
#include "scene/gizmo.h"

namespace Scriptable::detail {
namespace {

// The three coordinates in the order of an Ogre::Vector3.
constexpr const char* axes[] = {"x", "y", "z"};

} // namespace

Movable::Gizmo& get_marker(lua_State* L)
{
    auto* marker = dynamic_cast<Movable::Gizmo*>(&get_waitable(L, 1, movable_upvalues::handles(L)));
    if (!marker)
        luaL_error(L, "Handle %f was not a Movable::Gizmo", lua_tonumber(L, 1));
    return *marker;
}

// The table's own fields, without its metatable; a value that is neither a
// number nor a numeric string reads as 0.
std::array<double, 3> get_coordinates(lua_State* L, const Ogre::Vector3& current, coordinate_subjects& subjects)
{
    luaR::check_type(L, 2, LUA_TTABLE, "bad table value?");
    std::array<double, 3> coordinates = {current.x, current.y, current.z};
    for (int axis = 0; axis < 3; ++axis) {
        lua_pushstring(L, axes[axis]);
        lua_rawget(L, 2);
        if (!lua_isnil(L, -1))
            coordinates[axis] = luaR::finite(L, lua_tonumber(L, -1), subjects[axis]);
        lua_pop(L, 1);
    }
    return coordinates;
}

void set_coordinates(lua_State* L, const Ogre::Vector3& vector)
{
    for (int axis = 0; axis < 3; ++axis) {
        lua_pushnumber(L, vector[axis]);
        lua_setfield(L, -2, axes[axis]);
    }
}

} // namespace Scriptable::detail
