#ifndef VRDN_SCENE_CAMERA_LENS_H
#define VRDN_SCENE_CAMERA_LENS_H

// The settings of a camera that shape its view frustum, as scripts and
// animations change them: each is set only when the frustum that follows,
// with the camera's other settings as they are, stays in range, on its own
// (checked::frustum_in_range) and in world terms, through the scale of
// every node the camera hangs on (world_bounds); the engine would otherwise
// abort at the next frame. The value must already be finite.

#include "core/checked_numbers.h"

#include <OGRE/OgrePrerequisites.h>

namespace camera_lens {

// The settings of a camera (or any frustum) as the engine holds them.
checked::lens settings(const Ogre::Frustum& frustum);

enum class setting {
    // The vertical field of view, in degrees.
    field_of_view,
    focal_length,
    offset_horizontal,
    offset_vertical,
};

// `lens` with `which` at `value`, as the engine would hold it.
checked::lens with(checked::lens lens, setting which, double value);

// Throws std::runtime_error("<subject> overflows the view frustum: <value>")
// unless the frustum of `lens` stays in range on its own.
void check(const checked::lens& lens, const char* subject, double value);
// The same for the camera with `which` at `value`.
void check(const Ogre::Camera& camera, setting which, double value, const char* subject);

// An animation's step: `check` with `which` at `value`, then throws
// std::runtime_error("<subject> overflows the world's bounds: <value>")
// unless the camera stays within the world's bounds, then sets the value.
void set(Ogre::Camera& camera, setting which, double value, const char* subject);

// A script's setter: `check`, then gives the camera `lens` when it stays
// within the world's bounds; beyond them writes "<subject> overflows the
// world's bounds: <value>" as a warning and changes nothing. True when set.
bool set_in_world(Ogre::Camera& camera, const checked::lens& lens, const char* subject, double value);
// The same with `which` at `value`.
bool set_in_world(Ogre::Camera& camera, setting which, double value, const char* subject);

} // namespace camera_lens

#endif
