/*
 * Applies each eased value to one camera property chosen by its name. Field-of-view values are
 * range-checked here before camera_lens sets them, and frustum offsets go straight to camera_lens.
 */
#include "interpolation/camera_controller.h"

#include "core/checked_numbers.h"
#include "core/logging.h"
#include "scene/camera_lens.h"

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
        camera_lens::set(*camera, camera_lens::setting::field_of_view, value, "field of view");
        return;
    }
    const bool horizontal = property == "frustum_h";
    // Any name other than the three known ones reaches the warning below and leaves the camera
    // unchanged.
    if (!horizontal && property != "frustum_v") {
        VRDN_WARNING << "Bad property [" << property << "] in CameraController!";
        return;
    }
    VRDN_WARNING << (horizontal ? "update frustum.h:" : "update frustum.v:") << value;
    // Only the chosen component is passed: "frustum_v" with 0.25 sets the vertical offset to 0.25.
    camera_lens::set(*camera,
                     horizontal ? camera_lens::setting::offset_horizontal : camera_lens::setting::offset_vertical,
                     value, "frustum offset");
}

} // namespace Interpolation
