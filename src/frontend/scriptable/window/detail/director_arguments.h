#ifndef VRDN_FRONTEND_SCRIPTABLE_WINDOW_DETAIL_DIRECTOR_ARGUMENTS_H
#define VRDN_FRONTEND_SCRIPTABLE_WINDOW_DETAIL_DIRECTOR_ARGUMENTS_H

// The readers of the director's arguments. Each raises a Lua error with the
// argument's expected type ("<what>: expected <type>, got <type>") or with
// the name it could not find.

#include <lua.hpp>

#include <vector>

namespace Ogre {
class Camera;
class SceneManager;
class SceneNode;
} // namespace Ogre

namespace Scriptable::detail {

// The camera named by argument 1 (a string): "No camera called [...] was found".
Ogre::Camera& get_camera(lua_State* L, Ogre::SceneManager& scene);
// The numbers of the array at `index`, up to its first hole; none for nil or
// a missing argument.
std::vector<double> get_vector(lua_State* L, int index);
// Element `n` (from 0) of a vector, 0 where the vector is too short; one
// that is not finite as a float raises "<subject> is not a finite number:
// <value>", since it is bound for the camera.
double element(lua_State* L, const std::vector<double>& vector, std::size_t n, const char* subject);

} // namespace Scriptable::detail

#endif
