#ifndef VRDN_SCENE_CAMERA_LENS_H
#define VRDN_SCENE_CAMERA_LENS_H

// The settings of a camera that shape its view frustum, as scripts and
// animations change them: each is set only when the frustum that follows,
// with the camera's other settings as they are, stays in range
// (checked::frustum_in_range); the engine would otherwise abort at the next
// frame. The value must already be finite.

#include <OGRE/OgrePrerequisites.h>

namespace camera_lens {

enum class setting {
    // The vertical field of view, in degrees.
    field_of_view,
    focal_length,
    offset_horizontal,
    offset_vertical,
};

// Throws std::runtime_error("<subject> overflows the view frustum: <value>")
// unless the frustum stays in range with `which` at `value`.
void check(const Ogre::Camera& camera, setting which, double value, const char* subject);
// `check`, then sets the value.
void set(Ogre::Camera& camera, setting which, double value, const char* subject);

} // namespace camera_lens

#endif
