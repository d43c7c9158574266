#ifndef VRDN_INTERPOLATION_DETAIL_ANIMATE_PLAN_H
#define VRDN_INTERPOLATION_DETAIL_ANIMATE_PLAN_H

// The pieces of the animate call: what it read, and for each type the plan
// of one animation, checked before anything is made.

#include "interpolation/controller.h"

#include <OGRE/OgreQuaternion.h>
#include <OGRE/OgreVector.h>

#include <lua.hpp>

#include <functional>
#include <memory>
#include <string>

namespace Ogre {
class SceneManager;
}

namespace Interpolation::detail {

// What the call has read of the caller's stack (the arguments from index 1,
// the table at 1): elements [2] and [3] as text (not read for "audio"), and
// for the types of the scene the scene manager that element [4] names.
struct animate_request {
    lua_State* L;
    std::string name;
    std::string property;
    Ogre::SceneManager* scene = nullptr;
};

// What the curve starts and ends at: the values, and for the curves
// "spherical" and "orientation" the places of two nodes, both the origin and
// the identity unless the type is "orbit". With no axis of its own the
// spherical curve gives -1.0.
struct curve_ends {
    double from = 0.0;
    double to = 0.0;
    Ogre::Vector3 from_position = Ogre::Vector3::ZERO;
    Ogre::Vector3 to_position = Ogre::Vector3::ZERO;
    axes axis = static_cast<axes>(3);
    Ogre::Quaternion from_orientation = Ogre::Quaternion::IDENTITY;
    Ogre::Quaternion to_orientation = Ogre::Quaternion::IDENTITY;
};

// One animation, checked: its curve's ends and the maker of its controller
// (duration, start time), which is called only once the curve exists.
struct animate_plan {
    curve_ends ends;
    std::function<std::shared_ptr<Controller>(double duration, double start)> make;
};

// The plan of each type; each fails with the type's errors in the order the
// call checks them.
animate_plan plan_audio(const animate_request& request);
animate_plan plan_devastation(const animate_request& request);
animate_plan plan_node(const animate_request& request);
animate_plan plan_node_to_node(const animate_request& request);
animate_plan plan_orbit(const animate_request& request);
animate_plan plan_material(const animate_request& request);

// Argument `index` as text, with the Lua string conversion (a number gives
// its text); anything else, nil included, fails with
// "AnimateCall: expected string for argument <index>".
std::string string_argument(lua_State* L, int index);
// Element n of the table at `table`, likewise ("... for element [n]").
std::string string_element(lua_State* L, int table, int n);

} // namespace Interpolation::detail

#endif
