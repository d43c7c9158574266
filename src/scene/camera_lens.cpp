#include "scene/camera_lens.h"

#include "core/checked_numbers.h"

#include <OGRE/OgreCamera.h>

#include <stdexcept>

namespace camera_lens {
namespace {

// The camera's settings with `which` at `value`, refused when the frustum
// would not stay in range.
checked::lens checked_lens(const Ogre::Camera& camera, setting which, double value, const char* subject)
{
    const Ogre::Vector2& offset = camera.getFrustumOffset();
    checked::lens lens{camera.getFOVy().valueRadians(), camera.getAspectRatio(), camera.getNearClipDistance(),
                       camera.getFarClipDistance(), camera.getFocalLength(), offset.x, offset.y};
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
    if (!checked::frustum_in_range(lens))
        throw std::runtime_error(checked::overflows_frustum(subject, value));
    return lens;
}

} // namespace

void check(const Ogre::Camera& camera, setting which, double value, const char* subject)
{
    checked_lens(camera, which, value, subject);
}

// The focal length first: the engine refuses one of 0 or less with its own
// exception, before anything has changed.
void set(Ogre::Camera& camera, setting which, double value, const char* subject)
{
    const checked::lens lens = checked_lens(camera, which, value, subject);
    camera.setFocalLength(lens.focal_length);
    camera.setFOVy(Ogre::Radian(lens.fovy_radians));
    camera.setFrustumOffset(lens.offset_x, lens.offset_y);
}

} // namespace camera_lens
