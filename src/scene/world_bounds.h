#ifndef VRDN_SCENE_WORLD_BOUNDS_H
#define VRDN_SCENE_WORLD_BOUNDS_H

// The bounds of the scene in world terms. The engine gives every object hung
// on a node a world box, its own box (a mesh's bounds, a camera's frustum)
// taken through the transforms of all the nodes above it, in single
// precision; a box that overflows there turns NaN, and the engine's box
// assertion ends the program at the next frame. Scales multiply down a chain
// of nodes, so each value a script gives can be in range and the product
// not: a marker of size 1e9 under a camera with a wide frustum.
//
// So the world has bounds: the world position and scale of every node, and
// every coordinate of every object's world box, stay within `limit`. Every
// change that can move a node's world (its position and scale, whatever
// hangs on it, a camera's lens) is checked here before it is made, over
// everything that the change moves. A node's orientation is not checked: the
// bounds hold whatever the turns, since a turn keeps lengths.
//
// A script's change beyond the bounds is refused with one warning, "<subject>
// overflows the world's bounds: <value>", and changes nothing; the script
// goes on (`place`, `may_attach`). Where a change cannot simply not happen
// (an object being made, an animation's step, a scene file) the same text is
// thrown instead (`check`, `check_attach`).

#include <OGRE/OgrePrerequisites.h>

#include <string>

namespace checked {
struct lens;
}

namespace world_bounds {

// The farthest any world coordinate, and any node's world scale, may be from
// 0: far enough for every scene (a camera's own frustum is held to 1e30),
// and leaving the engine's sums and turns six orders of magnitude of room
// below the float range. It is 1e32 as a float, so that a script's 1e32,
// which becomes that float, is within.
constexpr double limit = 1e32f;

// What a refusal of a node's new place names: "<subject> overflows the
// world's bounds: <value>".
struct refusal {
    std::string subject;
    double value;
};

// The axis (0 for x, 1 for y, 2 for z) of the coordinate of `vector`
// farthest from 0: the one that a refusal of the vector names.
int farthest_axis(const Ogre::Vector3& vector);
// The refusal of `vector` as `subject`: its coordinate farthest from 0.
refusal refusal_of(std::string subject, const Ogre::Vector3& vector);

// Throws std::runtime_error with `refused` unless everything under `node`
// stays within bounds with `node` at `position` and `scale` (relative to its
// parent): the node itself, what hangs on it and on every node below.
void check(const Ogre::SceneNode& node, const Ogre::Vector3& position, const Ogre::Vector3& scale,
           const refusal& refused);
// Sets the node's position and scale when everything under it stays within
// bounds so; otherwise writes `refused` as a warning and changes nothing.
// True when set.
bool place(Ogre::SceneNode& node, const Ogre::Vector3& position, const Ogre::Vector3& scale, const refusal& refused);

// Throws std::runtime_error("<subject>: <object> on <node> overflows the
// world's bounds: <farthest coordinate>") unless `object`, hung on `node`,
// stays within bounds.
void check_attach(const Ogre::MovableObject& object, const Ogre::SceneNode& node, const char* subject);
// True when it does; otherwise writes that text as a warning.
bool may_attach(const Ogre::MovableObject& object, const Ogre::SceneNode& node, const char* subject);

// True when `camera`, with the frustum of `settings`, stays within bounds on
// the node it hangs on (a camera on no node is in no world: its own box).
bool frustum_fits(const Ogre::Frustum& camera, const checked::lens& settings);

} // namespace world_bounds

#endif
