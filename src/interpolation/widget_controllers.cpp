/*
 * Animates toolkit widgets looked up by name on every step: position as a fraction of the render
 * target, size through the widget's vw or vh followed by a size recalculation. A failed lookup
 * marks the controller invalid and skips the step.
 */
#include "interpolation/widget_controllers.h"

#include "core/logging.h"
#include "toolkit/manager.h"
#include "toolkit/widget.h"

#include <utility>

namespace Interpolation {

WidgetController::WidgetController(Toolkit::Manager& manager, std::string name, double duration, double start)
    : Controller(duration, start), manager(manager), name(std::move(name))
{
}

Toolkit::Widget* WidgetController::find_widget()
{
    Toolkit::Widget* widget = manager.get_widget(name);
    // A widget without a container has nothing to animate, so it counts as gone too.
    if (!widget || !widget->container) {
        valid = false;
        return nullptr;
    }
    return widget;
}

WidgetAxisController::WidgetAxisController(Toolkit::Manager& manager, std::string name, axes axis, double duration,
                                           double start)
    : WidgetController(manager, std::move(name), duration, start), axis(axis)
{
}

void WidgetPositionController::effector(double value)
{
    Toolkit::Widget* widget = find_widget();
    if (!widget)
        return;
    unsigned width = 0, height = 0, depth = 0;
    manager.get_render_target_metrics(width, height, depth);
    switch (axis) {
    case x_axis:
        // Example: value 0.25 on a 1920-pixel-wide target sets x to 480.
        widget->set_x(value * width);
        return;
    case y_axis:
        widget->set_y(value * height);
        return;
    default:
        VRDN_WARNING << "Bad axis in WidgetPositionController!";
    }
}

void WidgetScaleController::effector(double value)
{
    Toolkit::Widget* widget = find_widget();
    if (!widget)
        return;
    switch (axis) {
    case x_axis:
        widget->set_vw(value);
        break;
    case y_axis:
        widget->set_vh(value);
        break;
    default:
        VRDN_WARNING << "Bad axis in WidgetScaleController!";
        return;
    }
    // Reached only after a valid axis changed vw or vh; a bad axis returns before it.
    widget->calc_size(false);
}

} // namespace Interpolation
