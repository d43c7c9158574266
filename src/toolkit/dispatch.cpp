// Input dispatch: picking the widget under the pointer, hover, presses,
// keys, and the end of a widget's tooltip.

#include "toolkit/manager.h"

#include "core/logging.h"
#include "core/timer.h"
#include "toolkit/detail/lookups.h"
#include "toolkit/text_area.h"
#include "toolkit/text_entry.h"
#include "toolkit/widget.h"

#include <OGRE/OgreRenderTarget.h>
#include <OGRE/Overlay/OgreOverlay.h>
#include <OGRE/Overlay/OgreOverlayContainer.h>
#include <OIS/OISKeyboard.h>

#include <algorithm>
#include <exception>

namespace Toolkit {

namespace {

// Runs what an event triggers; a failure becomes a warning line, so that
// input never ends the program.
template <class Action>
void guarded(const char* function, Action&& action)
{
    try {
        action();
    } catch (const std::exception& e) {
        logging::message(std::clog, logging::base_name(__FILE__), __LINE__, function) << e;
    }
}

} // namespace

Widget* Manager::get_widget_at_coords(unsigned x, unsigned y)
{
    const unsigned width = render_target.getWidth(), height = render_target.getHeight();
    if (x > width || y > height)
        return nullptr;
    // The pointer at (x, y) is over the pixel whose top-left corner is
    // there; x = width and y = height, on the far side of the last column
    // and row, are over that column and row. The rasteriser draws a pixel of
    // an element when the pixel's centre lies inside it; a centre that lies
    // on an edge two elements share goes to the one right of a vertical edge
    // and to the one above a horizontal edge, or below it on a render
    // texture, which is drawn upside down. The overlay counts both edges of
    // an element as inside, so the pick asks a hair's breadth from the
    // centre towards the element that draws it: 1/1024 of a pixel, less than
    // the rasteriser's sub-pixel step (1/256) and more than the rounding of
    // the overlay's fractions.
    constexpr double hair = 1.0 / 1024;
    const auto fraction = [](unsigned at, unsigned extent, double nudge) {
        return float((std::min(at, extent - 1) + 0.5 + nudge) / extent);
    };
    const float fx = fraction(x, width, hair);
    const float fy = fraction(y, height, render_target.requiresTextureFlipping() ? hair : -hair);
    for (auto entry = layers.rbegin(); entry != layers.rend(); ++entry) {
        Ogre::Overlay* overlay = entry->second;
        if (!overlay->isVisible())
            continue;
        Widget* widget = detail::widget_of(overlay->findElementAt(fx, fy));
        // A widget that does not intercept, and any text area, lets the
        // pointer through to the layers below, and still covers the widgets
        // of its own layer.
        if (widget && widget->interceptor && !dynamic_cast<TextArea*>(widget))
            return widget;
    }
    return nullptr;
}

bool Manager::dispatch_mouse_moved(unsigned x, unsigned y)
{
    mouse_x = x;
    mouse_y = y;
    Widget* widget = get_widget_at_coords(x, y);
    if (!widget) {
        if (current_widget) {
            leave_current_widget();
            current_widget = nullptr;
        }
        return consume;
    }
    if (widget == current_widget) {
        if (tooltips_enabled && tooltip_area)
            guarded(__func__, [this, x, y] { create_tooltip(x, y, false); });
        return consume;
    }
    if (current_widget)
        leave_current_widget();
    guarded(__func__, [widget] { widget->entered.emit(); });
    current_widget = widget;
    if (tooltips_enabled && widget->has_tooltip())
        guarded(__func__, [this, widget, x, y] { start_tooltip(widget, x, y); });
    return true;
}

bool Manager::dispatch_mouse_pressed(unsigned x, unsigned y)
{
    ++press_count;
    mouse_down = true;
    return pointer_button(x, y, &Widget::pressed, "default_pressed");
}

bool Manager::dispatch_mouse_released(unsigned x, unsigned y)
{
    mouse_down = false;
    return pointer_button(x, y, &Widget::released, "default");
}

bool Manager::pointer_button(unsigned x, unsigned y, sigc::signal<void> Widget::*signal, const char* cursor)
{
    mouse_x = x;
    mouse_y = y;
    if (current_widget) {
        Widget* widget = current_widget;
        guarded(__func__, [widget, signal] { (widget->*signal).emit(); });
        kill_tooltip(true);
        return true;
    }
    if (cursor_function)
        guarded(__func__, [this, cursor] { cursor_function(cursor); });
    return consume;
}

bool Manager::dispatch_mouse_wheeled(unsigned)
{
    return consume;
}

bool Manager::dispatch_key_pressed(const OIS::KeyEvent& event)
{
    VRDN_WARNING << "ping!";
    bool consumed = false;
    if (event.key == OIS::KC_F12) {
        guarded(__func__, [this] { screenshot(); });
        consumed = true;
    }
    if (event.key == OIS::KC_RETURN) {
        if (current_widget) {
            Widget* widget = current_widget;
            guarded(__func__, [widget] { widget->released.emit(); });
            consumed = true;
        }
    } else if (focused_entry) {
        // Every other key, F12 after its screenshot, reaches the focused entry.
        TextEntry* entry = focused_entry;
        guarded(__func__, [entry, &event] { entry->key.emit(event); });
        consumed = true;
    }
    return consumed;
}

bool Manager::dispatch_key_released(const OIS::KeyEvent&)
{
    return false;
}

void Manager::clear_current_widget()
{
    if (!current_widget)
        return;
    leave_current_widget();
    current_widget = nullptr;
}

void Manager::leave_current_widget()
{
    Widget* widget = current_widget;
    guarded("dispatch_mouse_moved", [widget] { widget->left.emit(); });
    kill_tooltip(true);
}

void Manager::kill_tooltip(bool destroy)
{
    stop_tooltip_timer();
    if (destroy)
        drop_tooltip();
}

void Manager::stop_tooltip_timer()
{
    tooltip_connection.disconnect();
    tooltip_timer.reset();
    spent_timer.reset();
}

void Manager::drop_tooltip()
{
    if (!tooltip_area)
        return;
    tooltip_area.reset();
    timer_armed = true;
}

} // namespace Toolkit
