#ifndef VRDN_SCENE_PLACEMENT_H
#define VRDN_SCENE_PLACEMENT_H

// Objects hung on nodes, and the own position, orientation and direction of
// cameras and lights relative to the node they hang on, their look-at and
// their automatic tracking. The
// rendering engine as built here places objects through their nodes and keeps
// these calls only as deprecated ones; the scene loader, the orbit camera, the
// director and the movement calls all go through this one place.

#include <OGRE/OgrePrerequisites.h>

namespace placement {

// Hangs an object on `node`. The engine refuses a second object of one name
// on a node with its exception only after it has told the object that node,
// which would leave the object pointing at the node after the node is gone;
// here the refusal is passed on with the object hanging nowhere. An object
// that already hangs on a node (or a bone) is refused and stays where it is.
// So is one whose world box would leave the world's bounds on `node`
// (world_bounds::check_attach, whose refusal starts with `subject`).
void attach(Ogre::MovableObject& object, Ogre::SceneNode& node, const char* subject);
// Hangs the camera on `node`, taking it off the node it hangs on first; its
// own position and orientation relative to its node stay as they are. A
// camera whose frustum would leave the world's bounds on `node` is refused
// and stays where it is.
void attach(Ogre::Camera& camera, Ogre::SceneNode& node, const char* subject);
// Takes the camera off the node it hangs on; one on no node stays as it is.
void detach(Ogre::Camera& camera);

// Camera: position and orientation relative to its node.
void set_position(Ogre::Camera& camera, const Ogre::Vector3& position);
const Ogre::Vector3& get_position(const Ogre::Camera& camera);
void set_orientation(Ogre::Camera& camera, const Ogre::Quaternion& orientation);
const Ogre::Quaternion& get_orientation(const Ogre::Camera& camera);

// Turns the camera to look at a point of the scene's global coordinates.
void look_at(Ogre::Camera& camera, const Ogre::Vector3& global_point);

// Automatic tracking of `target` (with `offset` in the target's space); off
// when `enabled` is false, which forgets the target (the engine keeps the
// last offset, unused until tracking is switched on with a new one).
void set_auto_tracking(Ogre::Camera& camera, bool enabled, Ogre::SceneNode* target, const Ogre::Vector3& offset);
Ogre::SceneNode* get_auto_track_target(const Ogre::Camera& camera);
const Ogre::Vector3& get_auto_track_offset(const Ogre::Camera& camera);

// Light: position and direction relative to its node.
void set_position(Ogre::Light& light, const Ogre::Vector3& position);
const Ogre::Vector3& get_position(const Ogre::Light& light);
void set_direction(Ogre::Light& light, const Ogre::Vector3& direction);
const Ogre::Vector3& get_direction(const Ogre::Light& light);

} // namespace placement

#endif
