#ifndef VRDN_FRONTEND_SCRIPTABLE_WINDOW_DIRECTOR_MODULE_H
#define VRDN_FRONTEND_SCRIPTABLE_WINDOW_DIRECTOR_MODULE_H

struct lua_State;

namespace Ogre {
class SceneManager;
}

namespace Interpolation {
class Manager;
}

class Satellite;

// Opens the Lua module `director` (the global table and
// package.loaded.director): scripts choose the camera the window shows and
// direct the cameras of `scene`. Cameras and nodes are given by name, angles
// in degrees, a frustum offset as {horizontal, vertical}, a node offset as
// {x, y, z}; a table shorter than needed reads its missing numbers as 0.
//
//   make_demo_nodes()                       the named nodes below the globe, once
//   use_camera(camera)                      the viewport rendered last shows it
//   track_target(camera, node [, offset])   the camera turns to follow the node
//   warp_to_satellite(camera)               onto the orbit camera's rig, which
//                                           re-aims and spins again
//   warp_to_node(camera, node [, reset])    onto the node; reset (default true)
//                                           puts it at the node looking at the centre
//   activate_satellite([on])                the orbit camera on (default) or off
//   get_frustum_offset(camera) -> {h, v}
//   set_frustum_offset(camera [, {h, v}])   no table or an empty one: (0, 0)
//   animate_frustum_offset(camera, {h, v} [, duration, delay, curve])
//                                           -> handle of h, handle of v
//   get_focal_length(camera) -> number
//   set_focal_length(camera [, length])     default 1.0
//   get_fovy(camera) -> degrees
//   set_fovy(camera [, degrees])            default 0
//   animate_fovy(camera, degrees [, duration, delay, curve]) -> handle
//
// Animations start `delay` seconds from now (default 0), last `duration`
// seconds (default 0: the end value at the next frame) and follow the named
// curve (default "linear"). Bad arguments raise Lua errors and change
// nothing; so does a lens whose frustum would overflow on its own
// ("<function>: <argument> overflows the view frustum: <value>"). A lens or
// a node with which the camera would leave the world's bounds, through the
// scale and place of the nodes it hangs on (world_bounds), is refused with
// one warning and changes nothing: "<function>: <argument> overflows the
// world's bounds: <value>", "<function>: <camera> on <node> overflows the
// world's bounds: <farthest coordinate>"; an animation ends with one warning
// at the step that would. The three objects must outlive the Lua state.
int luaopen_director(lua_State* L, Ogre::SceneManager& scene, Interpolation::Manager& animations,
                     Satellite& satellite);

#endif
