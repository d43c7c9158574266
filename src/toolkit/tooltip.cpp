// Tooltips: the text area that shows the hovered widget's tooltip text at
// the pointer once the widget's delay has passed.

#include "toolkit/manager.h"

#include "core/timer.h"
#include "toolkit/text_area.h"

#include <OGRE/OgreRenderTarget.h>
#include <OGRE/Overlay/OgreOverlay.h>

namespace Toolkit {

namespace {

// The tooltip's text box, in reference pixels.
constexpr double tooltip_width = 800.0;
constexpr double tooltip_height = 48.0;
constexpr unsigned tooltip_font_size = 24;
const char* const tooltip_material = "ui/auto/Box_Black";
// How far the tooltip keeps from the pointer where it moves to its left or
// above it, in pixels.
constexpr double left_gap = 32.0;
constexpr double upper_gap = 64.0;

} // namespace

void Manager::start_tooltip(Widget* widget, unsigned x, unsigned y)
{
    create_tooltip(x, y, true);
    tooltip_timer = std::make_shared<timer::IdleTimer>(frame_signal, widget->tooltip_delay);
    tooltip_connection = tooltip_timer->expired.connect(sigc::bind(sigc::mem_fun(*this, &Manager::show_tooltip), true));
}

void Manager::create_tooltip(unsigned x, unsigned y, bool create)
{
    if (!current_widget)
        return;
    const unsigned width = render_target.getWidth(), height = render_target.getHeight();
    const std::string anchor = root_name();
    position_t x_position{0, anchor, 0, x / magic_height};
    position_t y_position{0, anchor, 0, y / magic_height};
    if (create) {
        auto area = std::make_shared<TextArea>(*this, "tooltip", x_position, y_position, tooltip_width / magic_height,
                                               tooltip_height / magic_height, current_widget->tooltip_text,
                                               tooltip_font_size, tooltip_material, true, true);
        tooltip_area = area;
        add(area.get(), max_z);
    } else if (!tooltip_area) {
        return;
    }
    const double tooltip_pixel_width = tooltip_area->vw * height;
    const double tooltip_pixel_height = tooltip_area->vh * height;
    if (x + tooltip_pixel_width >= width)
        x_position.ro = (x - tooltip_pixel_width - left_gap) / magic_height;
    if (y + tooltip_pixel_height >= height)
        y_position.ro = (y - tooltip_pixel_height - upper_gap) / magic_height;
    tooltip_area->set_xpos(x_position);
    tooltip_area->set_ypos(y_position);
    tooltip_area->calc_pos(true);
    if (create)
        stop_tooltip_timer();
}

void Manager::show_tooltip(bool)
{
    if (!tooltips_enabled || !tooltip_area)
        return;
    if (timer_armed) {
        tooltip_connection.disconnect();
        // This runs inside the timer's own signal: the timer stays alive
        // until that emission has returned.
        spent_timer = std::move(tooltip_timer);
        timer_armed = false;
    }
    tooltip_area->make_hidden(false);
}

} // namespace Toolkit
