/*
 * Thin wrappers that forward the placement of cameras and lights to the engine's deprecated calls,
 * and attach calls that check the world's bounds before hanging an object on a node. Keeping every
 * such call here lets the deprecation warning be silenced in this one file. An attach that the
 * engine refuses is undone, so the object is not left pointing at a node it does not hang on.
 */
#include "scene/placement.h"

#include "scene/world_bounds.h"

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreLight.h>
#include <OGRE/OgreSceneNode.h>

// The only file that calls the engine's deprecated own-placement functions.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace placement {

void attach(Ogre::MovableObject& object, Ogre::SceneNode& node, const char* subject)
{
    // The bounds check comes before any change, so a refusal leaves the object as it was.
    world_bounds::check_attach(object, node, subject);
    // An object that already hangs somewhere is refused before the engine
    // touches it: only the node that this call told the object of is undone.
    const bool was_attached = object.isAttached();
    try {
        node.attachObject(&object);
    } catch (const Ogre::Exception&) {
        // Only a parent pointer that this call set is cleared; an object that was already attached
        // keeps its own.
        if (!was_attached)
            object._notifyAttached(nullptr);
        // The engine's exception reaches the caller unchanged.
        throw;
    }
}

void attach(Ogre::Camera& camera, Ogre::SceneNode& node, const char* subject)
{
    // Checked before detach, so a refused camera stays on its old node.
    world_bounds::check_attach(camera, node, subject);
    // Taken off first, because the engine refuses an object that already hangs on a node.
    detach(camera);
    // The cast selects the MovableObject overload; without it the call would resolve to this
    // function again.
    attach(static_cast<Ogre::MovableObject&>(camera), node, subject);
}

void detach(Ogre::Camera& camera)
{
    // A camera on no node has no parent, and nothing is done.
    if (Ogre::SceneNode* parent = camera.getParentSceneNode())
        parent->detachObject(&camera);
}

void set_position(Ogre::Camera& camera, const Ogre::Vector3& position)
{
    camera.setPosition(position);
}

const Ogre::Vector3& get_position(const Ogre::Camera& camera)
{
    return camera.getPosition();
}

void set_orientation(Ogre::Camera& camera, const Ogre::Quaternion& orientation)
{
    camera.setOrientation(orientation);
}

const Ogre::Quaternion& get_orientation(const Ogre::Camera& camera)
{
    return camera.getOrientation();
}

void look_at(Ogre::Camera& camera, const Ogre::Vector3& global_point)
{
    camera.lookAt(global_point);
}

void set_auto_tracking(Ogre::Camera& camera, bool enabled, Ogre::SceneNode* target, const Ogre::Vector3& offset)
{
    camera.setAutoTracking(enabled, target, offset);
}

Ogre::SceneNode* get_auto_track_target(const Ogre::Camera& camera)
{
    return camera.getAutoTrackTarget();
}

const Ogre::Vector3& get_auto_track_offset(const Ogre::Camera& camera)
{
    return camera.getAutoTrackOffset();
}

void set_position(Ogre::Light& light, const Ogre::Vector3& position)
{
    light.setPosition(position);
}

const Ogre::Vector3& get_position(const Ogre::Light& light)
{
    return light.getPosition();
}

void set_direction(Ogre::Light& light, const Ogre::Vector3& direction)
{
    light.setDirection(direction);
}

const Ogre::Vector3& get_direction(const Ogre::Light& light)
{
    return light.getDirection();
}

} // namespace placement
