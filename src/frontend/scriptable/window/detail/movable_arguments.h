#ifndef VRDN_FRONTEND_SCRIPTABLE_WINDOW_DETAIL_MOVABLE_ARGUMENTS_H
#define VRDN_FRONTEND_SCRIPTABLE_WINDOW_DETAIL_MOVABLE_ARGUMENTS_H

// The readers of the `movable` module's arguments; each raises the module's
// Lua error for an argument it cannot take.

#include <OGRE/OgreVector.h>
#include <array>
#include <lua.hpp>

namespace Movable {
class Gizmo;
}

namespace Scriptable::detail {

// The marker whose handle is argument 1, as get_waitable (handle_arguments.h)
// finds it among the module's handles; raises "Handle <argument 1> was not a Movable::Gizmo" for
// another waitable.
Movable::Gizmo& get_marker(lua_State* L);

// The subjects of the three coordinates in a refusal:
// "<function>: x" and so on.
using coordinate_subjects = const char* const[3];

// The coordinates of the table at argument 2 ({x, y, z}) as the script gave
// them (a refusal quotes them so); a coordinate the table lacks keeps its
// value in `current`. A coordinate that is not finite as a float raises
// "<its subject> is not a finite number: <value>".
std::array<double, 3> get_coordinates(lua_State* L, const Ogre::Vector3& current, coordinate_subjects& subjects);

// Sets the fields x, y and z of the table on top of the stack.
void set_coordinates(lua_State* L, const Ogre::Vector3& vector);

} // namespace Scriptable::detail

#endif
