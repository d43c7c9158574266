#ifndef VRDN_INTERPOLATION_OVERLAY_POSITION_CONTROLLER_H
#define VRDN_INTERPOLATION_OVERLAY_POSITION_CONTROLLER_H

#include "interpolation/controller.h"

namespace Ogre {
class OverlayElement;
}

namespace Interpolation {

// Moves a bare overlay element along one axis: axis 0 sets its left edge,
// axis 1 its top edge, in the element's own metrics. The element is not
// owned; its user keeps it alive for as long as the animation can run.
class OverlayPositionController final : public Controller {
public:
    OverlayPositionController(Ogre::OverlayElement* element, axes axis, double duration, double start);
    void effector(double value) override;

private:
    Ogre::OverlayElement* element;
    axes axis;
};

} // namespace Interpolation

#endif
