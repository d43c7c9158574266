#include "interpolation/camera_controller.h"

#include "core/checked_numbers.h"
#include "core/logging.h"

#include <OGRE/OgreCamera.h>

#include <stdexcept>
#include <utility>

namespace Interpolation {

CameraController::CameraController(Ogre::Camera* camera, std::string property, double duration, double start)
    : Controller(duration, start), camera(camera), property(std::move(property))
{
}

void CameraController::effector(double value)
{
    if (property == "fovy") {
        if (!checked::field_of_view(value))
            throw std::runtime_error(checked::not_a_field_of_view("field of view", value));
        camera->setFOVy(Ogre::Radian(static_cast<Ogre::Real>(value) * Ogre::Math::fDeg2Rad));
        return;
    }
    const bool horizontal = property == "frustum_h";
    if (!horizontal && property != "frustum_v") {
        VRDN_WARNING << "Bad property [" << property << "] in CameraController!";
        return;
    }
    VRDN_WARNING << (horizontal ? "update frustum.h:" : "update frustum.v:") << value;
    Ogre::Vector2 offset = camera->getFrustumOffset();
    offset[horizontal ? 0 : 1] = static_cast<Ogre::Real>(value);
    camera->setFrustumOffset(offset);
}

} // namespace Interpolation
