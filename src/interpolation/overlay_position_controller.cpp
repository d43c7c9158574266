/*
 * Moves an overlay element's left or top edge to each step's value, narrowed to float; any other
 * axis only logs.
 */
#include "interpolation/overlay_position_controller.h"

#include "core/logging.h"

#include <OGRE/Overlay/OgreOverlayElement.h>

namespace Interpolation {

OverlayPositionController::OverlayPositionController(Ogre::OverlayElement* element, axes axis, double duration,
                                                     double start)
    : Controller(duration, start), element(element), axis(axis)
{
}

void OverlayPositionController::effector(double value)
{
    switch (axis) {
    case x_axis:
        element->setLeft(static_cast<float>(value));
        return;
    case y_axis:
        element->setTop(static_cast<float>(value));
        return;
    // Any axis but 0 or 1 logs a warning on every step and leaves the element where it was.
    default:
        VRDN_WARNING << "Bad axis in OverlayPositionController!";
    }
}

} // namespace Interpolation
