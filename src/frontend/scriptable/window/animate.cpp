// toolkit.animate: a timed change of a widget's place, size or
// transparency, handed to the animation manager.

#include "frontend/scriptable/window/detail/module_functions.h"

#include "core/logging.h"
#include "luaR/lua_params.h"
#include "frontend/scriptable/window/detail/handle_arguments.h"
#include "frontend/scriptable/window/detail/toolkit_upvalues.h"
#include "frontend/scriptable/window/detail/widget_places.h"
#include "interpolation/manager.h"
#include "interpolation/scalar_curves.h"
#include "interpolation/widget_controllers.h"
#include "interpolation/widget_material_controller.h"
#include "toolkit/bounds.h"
#include "toolkit/manager.h"
#include "toolkit/widget.h"

#include <OGRE/Overlay/OgreOverlayContainer.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace Scriptable::toolkit_functions {

namespace {

enum class change { place, size, fade };

// The attributes scripts animate: what changes, along which axis.
struct attribute {
    const char* name;
    change what;
    Interpolation::axes axis;
};

constexpr attribute attributes[] = {
    {"x", change::place, Interpolation::x_axis}, {"y", change::place, Interpolation::y_axis},
    {"w", change::size, Interpolation::x_axis},  {"h", change::size, Interpolation::y_axis},
    {"alpha", change::fade, Interpolation::x_axis},
};

const attribute* find_attribute(const std::string& name)
{
    for (const attribute& row : attributes)
        if (name == row.name)
            return &row;
    return nullptr;
}

// The end of a place or size within what the toolkit draws (toolkit/bounds.h):
// beyond `largest` either way, the nearest end, with one warning here rather
// than one from the widget at every step.
double bounded_target(double target, double largest)
{
    if (std::fabs(target) <= largest)
        return target;
    const double bounded = std::clamp(target, -largest, largest);
    VRDN_WARNING << "toolkit.animate: target " << target << " taken as " << bounded;
    return bounded;
}

// The largest place a widget's edge may reach along the axis, as a fraction
// of the render target's width or height.
double largest_place(Toolkit::Manager& manager, bool horizontal)
{
    unsigned width = 0, height = 0, depth = 0;
    manager.get_render_target_metrics(width, height, depth);
    return Toolkit::max_place / (horizontal ? width : height);
}

} // namespace

// h, attribute, target, duration, delay, curve [, from] [, end tag]: the
// animation's handle. "x" and "y" are fractions of the render target's
// width and height, "w" and "h" reference pixels, "alpha" a transparency
// from `from` (0 opaque, 1 invisible); the end tag "sfx" ends a fade with
// the widget's sound. Every argument is checked, in the order below, before
// anything is built, so a refused call changes nothing; the numbers must be
// finite as floats. A place or size beyond what the toolkit draws is clamped.
int animate(lua_State* L)
{
    Toolkit::Widget& widget = detail::get_widget(L, 1);
    const std::string attribute_name = luaR::checked_string(L, 2);
    const double duration = luaR::finite(L, luaL_checknumber(L, 4), "toolkit.animate: duration");
    const double delay = luaR::finite(L, luaL_checknumber(L, 5), "toolkit.animate: delay");
    const std::string curve_name = luaR::checked_string(L, 6);
    const std::string end_tag = lua_isnoneornil(L, 8) ? "" : luaR::checked_string(L, 8);
    Interpolation::Manager& animations = toolkit_upvalues::animations(L);
    const std::string name = widget.container->getName();
    const double start = animations.now() + delay;
    const double target = luaR::finite(L, luaL_checknumber(L, 3), "toolkit.animate: target");

    const attribute* row = find_attribute(attribute_name);
    if (!row)
        luaR::error(L, "Invalid attribute " + logging::bounded(attribute_name));
    const bool horizontal = row->axis == Interpolation::x_axis;
    double from = 0.0;
    double to = target;
    switch (row->what) {
    case change::place: {
        const detail::place place = detail::place_of(widget);
        from = horizontal ? place.x : place.y;
        to = bounded_target(target, largest_place(widget.manager, horizontal));
        break;
    }
    case change::size:
        from = horizontal ? widget.vw : widget.vh;
        to = bounded_target(target, Toolkit::max_extent) / Toolkit::Manager::magic_height;
        break;
    case change::fade:
        from = luaR::finite(L, luaL_checknumber(L, 7), "toolkit.animate: from");
        break;
    }
    std::shared_ptr<Interpolation::Interpolator> curve = Interpolation::scalar_curve(curve_name, from, to);
    if (!curve)
        luaR::error(L, "Invalid interpolator name: " + logging::bounded(curve_name));

    Toolkit::Manager& manager = toolkit_upvalues::interface_manager(L);
    std::shared_ptr<Interpolation::Controller> controller;
    switch (row->what) {
    case change::place:
        controller = std::make_shared<Interpolation::WidgetPositionController>(manager, name, row->axis, duration, start);
        break;
    case change::size:
        controller = std::make_shared<Interpolation::WidgetScaleController>(manager, name, row->axis, duration, start);
        break;
    case change::fade:
        controller =
            std::make_shared<Interpolation::WidgetMaterialController>(manager, name, 0, duration, start, end_tag);
        break;
    }
    controller->interpolator = std::move(curve);
    animations.add(controller);
    lua_pushnumber(L, static_cast<lua_Number>(controller->handle));
    return 1;
}

} // namespace Scriptable::toolkit_functions
