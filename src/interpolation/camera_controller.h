#ifndef VRDN_INTERPOLATION_CAMERA_CONTROLLER_H
#define VRDN_INTERPOLATION_CAMERA_CONTROLLER_H

#include "interpolation/controller.h"

#include <string>

namespace Ogre {
class Camera;
}

namespace Interpolation {

// Changes one property of a camera: "fovy", its vertical field of view in
// degrees (a value outside [0, 180) throws, which ends the animation);
// "frustum_h" or "frustum_v", one component of its frustum offset
// (each step logged as "update frustum.h:" or "update frustum.v:" and the
// value), the other component kept. A value with which the camera's view
// frustum would overflow, on its own or in the world's bounds (camera_lens),
// throws too. Any other property is reported on every
// step ("Bad property [...] in CameraController!") and changes nothing. The
// camera is not owned; the scene keeps it for as long as the animation runs.
class CameraController final : public Controller {
public:
    CameraController(Ogre::Camera* camera, std::string property, double duration, double start);
    void effector(double value) override;

private:
    Ogre::Camera* camera;
    std::string property;
};

} // namespace Interpolation

#endif
