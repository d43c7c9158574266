/*
 * Reads a camera's frustum settings into a checked::lens, replaces one of them, and gives the
 * camera the new lens only after it passes checked::frustum_in_range and
 * world_bounds::frustum_fits. set throws on either failure. set_in_world throws on the first but
 * only warns and returns false on the second. The camera is changed only once both checks pass.
 */
#include "scene/camera_lens.h"

#include "core/logging.h"
#include "scene/world_bounds.h"

#include <OGRE/OgreCamera.h>

#include <stdexcept>

namespace camera_lens {
namespace {

// The focal length first: the engine refuses one of 0 or less with its own
// exception, before anything has changed.
void apply(Ogre::Camera& camera, const checked::lens& lens)
{
    camera.setFocalLength(lens.focal_length);
    camera.setFOVy(Ogre::Radian(lens.fovy_radians));
    camera.setFrustumOffset(lens.offset_x, lens.offset_y);
}

} // namespace

checked::lens settings(const Ogre::Frustum& frustum)
{
    const Ogre::Vector2& offset = frustum.getFrustumOffset();
    return {frustum.getFOVy().valueRadians(), frustum.getAspectRatio(), frustum.getNearClipDistance(),
            frustum.getFarClipDistance(), frustum.getFocalLength(), offset.x, offset.y};
}

checked::lens with(checked::lens lens, setting which, double value)
{
    // The value is narrowed to float first, so the checks see what the engine would hold; degrees
    // become radians, e.g. 90 becomes about 1.5708.
    const auto held = static_cast<float>(value);
    switch (which) {
    case setting::field_of_view:
        lens.fovy_radians = held * Ogre::Math::fDeg2Rad;
        break;
    case setting::focal_length:
        lens.focal_length = held;
        break;
    case setting::offset_horizontal:
        lens.offset_x = held;
        break;
    case setting::offset_vertical:
        lens.offset_y = held;
        break;
    }
    return lens;
}

void check(const checked::lens& lens, const char* subject, double value)
{
    if (!checked::frustum_in_range(lens))
        throw std::runtime_error(checked::overflows_frustum(subject, value));
}

void check(const Ogre::Camera& camera, setting which, double value, const char* subject)
{
    // The lens is built from the camera's current settings with one of them replaced, and the
    // camera itself is not touched.
    check(with(settings(camera), which, value), subject, value);
}

void set(Ogre::Camera& camera, setting which, double value, const char* subject)
{
    const checked::lens lens = with(settings(camera), which, value);
    check(lens, subject, value);
    // The world check takes the camera along with the lens; apply runs only after both checks
    // pass, so a throw leaves the camera unchanged.
    if (!world_bounds::frustum_fits(camera, lens))
        throw std::runtime_error(checked::overflows_world(subject, value));
    apply(camera, lens);
}

bool set_in_world(Ogre::Camera& camera, const checked::lens& lens, const char* subject, double value)
{
    check(lens, subject, value);
    if (!world_bounds::frustum_fits(camera, lens)) {
        VRDN_WARNING << checked::overflows_world(subject, value);
        return false;
    }
    apply(camera, lens);
    return true;
}

bool set_in_world(Ogre::Camera& camera, setting which, double value, const char* subject)
{
    // Builds the lens from the camera's current settings with `which` at `value`, then follows the
    // same path as the lens overload.
    return set_in_world(camera, with(settings(camera), which, value), subject, value);
}

} // namespace camera_lens
