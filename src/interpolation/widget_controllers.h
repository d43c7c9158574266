#ifndef VRDN_INTERPOLATION_WIDGET_CONTROLLERS_H
#define VRDN_INTERPOLATION_WIDGET_CONTROLLERS_H

#include "interpolation/controller.h"

#include <string>

namespace Toolkit {
class Manager;
class Widget;
} // namespace Toolkit

namespace Interpolation {

// An animation of one toolkit widget, which it keeps by its element's name
// and looks up on every step: a widget that has gone, or whose layer is
// hidden, ends the animation.
class WidgetController : public Controller {
protected:
    WidgetController(Toolkit::Manager& manager, std::string name, double duration, double start);

    // The widget with its element; null, with `valid` cleared, when there is none.
    Toolkit::Widget* find_widget();

    Toolkit::Manager& manager;
    const std::string name;
};

// A widget controller that works along one axis: 0 (x, width) or 1 (y,
// height); any other logs a warning on every step and changes nothing.
class WidgetAxisController : public WidgetController {
public:
    WidgetAxisController(Toolkit::Manager& manager, std::string name, axes axis, double duration, double start);

protected:
    const axes axis;
};

// Moves a widget along one axis: the value is a fraction of the render
// target's width (axis 0) or height (axis 1), handed to the widget in pixels,
// so that a container takes its children along.
class WidgetPositionController final : public WidgetAxisController {
public:
    using WidgetAxisController::WidgetAxisController;
    void effector(double value) override;
};

// Sizes a widget along one axis: the value is its width (axis 0) or height
// (axis 1) as a fraction of the render target's height, applied at once.
class WidgetScaleController final : public WidgetAxisController {
public:
    using WidgetAxisController::WidgetAxisController;
    void effector(double value) override;
};

} // namespace Interpolation

#endif
