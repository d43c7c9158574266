#ifndef VRDN_TOOLKIT_MANAGER_H
#define VRDN_TOOLKIT_MANAGER_H

#include "layout/engine.h"

#include <sigc++/sigc++.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ogre {
class Overlay;
class OverlayContainer;
class RenderTarget;
} // namespace Ogre

namespace OIS {
class KeyEvent;
}

namespace timer {
class IdleTimer;
}

namespace Toolkit {

// Deletes a byte array held by a shared pointer.
struct d {
    void operator()(std::uint8_t* bytes) const { delete[] bytes; }
};

class TextArea;
class TextEntry;
class Widget;

// The one interface manager: draws every widget as a 2D overlay element on
// one render target, sorted into z layers 0 to 640, finds widgets by the name
// of their element, owns the text engine and holds the pointer, focus,
// tooltip and cursor state of input dispatch. Sizes are fractions of the
// render-target height, measured on a 1600 x 1200 reference screen.
// Widgets must be destroyed before the manager. Main thread only.
class Manager {
public:
    static constexpr double magic_height = 1200.0;
    static constexpr double magic_width = 1600.0;
    static constexpr unsigned max_z = 640;

    // `name` prefixes every overlay and element name ("tk" in the program).
    // The two trailing values are accepted and have no meaning.
    Manager(Ogre::RenderTarget& render_target, const std::string& name, sigc::signal<void>& frame_signal,
            unsigned = 0, unsigned = 0);
    ~Manager();
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    // Places a constructed, sized widget on layer z, making the layer on its
    // first use, and lets the widget take its place. Throws
    // std::runtime_error for a null widget or a z above 640, changing nothing.
    void add(Widget* widget, unsigned z);
    // Takes the widget off the screen, destroys its elements and emits its
    // removed signal; the widget's destructor calls it.
    void remove(Widget* widget);
    // Destroys every descendant element of the container, deepest first; the
    // container itself stays.
    void destroy_element(Ogre::OverlayContainer* container);
    // The widget whose element has this name on the highest visible layer
    // holding one; null when none has.
    Widget* get_widget(const std::string& element_name);
    // The widget whose element has this name, shown or hidden, on a visible
    // layer or not; null when no element has the name.
    static Widget* widget_named(const std::string& element_name);
    // The names of the layer overlays in ascending z.
    std::vector<std::string> get_widget_names() const;
    // The element name of the screen root, the panel of layer 0; the layer
    // is made when no widget has made it yet.
    std::string root_name();
    // Shows or hides every layer.
    void set_visible(bool visible);
    // The render target's width and height in pixels and its colour depth in
    // bits (that of its pixel format).
    void get_render_target_metrics(unsigned& width, unsigned& height, unsigned& depth) const;

    // Input dispatch: each answers whether the toolkit consumed the event.
    // Positions are render-target pixels. A failure of what an event runs
    // (a widget's handler, the screenshot) is logged, never passed on.
    bool dispatch_mouse_moved(unsigned x, unsigned y);
    bool dispatch_mouse_pressed(unsigned x, unsigned y);
    bool dispatch_mouse_released(unsigned x, unsigned y);
    bool dispatch_mouse_wheeled(unsigned change);
    bool dispatch_key_pressed(const OIS::KeyEvent& event);
    bool dispatch_key_released(const OIS::KeyEvent& event);
    // The intercepting widget under the point on the highest visible layer
    // that has one, never a text area; null outside the target.
    Widget* get_widget_at_coords(unsigned x, unsigned y);
    // Forgets the current widget, which is told that the pointer left it.
    void clear_current_widget();
    // Makes the current widget's tooltip (with `create`, hidden on layer 640,
    // making layer 0, its anchor, when missing) and places it at the pointer,
    // moved left or up where it would leave the target.
    void create_tooltip(unsigned x, unsigned y, bool create);
    // Shows the tooltip; run by the delay timer's signal.
    void show_tooltip(bool);
    // Gives the keyboard focus to the entry; the entry that loses it is sent
    // its pressed signal.
    void demand_focus(TextEntry* entry);
    // Stops the tooltip delay; with `destroy` the tooltip goes too.
    void kill_tooltip(bool destroy);
    // Saves the target's content as "screenshot_YYYYMMDD_HHMMSS.png" in the
    // folder `screenshots` of the local application-data folder. Throws
    // std::runtime_error "bad rat" when the pixels find no memory and "bad
    // weasel" when the folder cannot be made.
    void screenshot();

    std::map<unsigned, Ogre::Overlay*> layers;
    Ogre::RenderTarget& render_target;
    std::string name;
    sigc::signal<void>& frame_signal;
    sigc::connection tooltip_connection;
    std::shared_ptr<timer::IdleTimer> tooltip_timer;
    std::shared_ptr<TextArea> tooltip_area;
    Widget* current_widget = nullptr;
    TextEntry* focused_entry = nullptr;
    std::uint32_t press_count = 0;
    bool mouse_down = false;
    bool consume = false;
    bool tooltips_enabled = true;
    bool timer_armed = true;
    std::uint32_t mouse_x = 0;
    std::uint32_t mouse_y = 0;
    std::uint32_t widget_count = 0;
    Layout::Engine engine;
    std::function<void(const std::string&)> cursor_function;
    // Reports whether Num Lock is on; the host sets it. Empty: off.
    std::function<bool()> numlock_function;

private:
    // The delay timer whose signal showed the tooltip: kept past that
    // emission, until the delay is next stopped.
    std::shared_ptr<timer::IdleTimer> spent_timer;

    Ogre::Overlay* layer(unsigned z);
    // A press or release: the current widget's signal, else the cursor.
    bool pointer_button(unsigned x, unsigned y, sigc::signal<void> Widget::*signal, const char* cursor);
    // Tells the current widget that the pointer left and ends its tooltip.
    void leave_current_widget();
    void stop_tooltip_timer();
    void drop_tooltip();
    // The hidden tooltip of a widget the pointer entered, and its delay.
    void start_tooltip(Widget* widget, unsigned x, unsigned y);
};

} // namespace Toolkit

#endif
