#ifndef VRDN_TOOLKIT_WIDGET_H
#define VRDN_TOOLKIT_WIDGET_H

#include "toolkit/position.h"

#include <sigc++/sigc++.h>

#include <cstdint>
#include <string>

namespace Ogre {
class Overlay;
class OverlayContainer;
} // namespace Ogre

namespace OIS {
class KeyEvent;
}

namespace Toolkit {

class Manager;

// The base of every widget kind: one overlay container element named
// "<manager name>/<widget name>_<handle>", its anchored position and its size
// as fractions of the render-target height, the flags that scripts and the
// manager read and set, and the signals through which the manager reports
// removal, pointer and key events. Not copyable.
class Widget {
public:
    // Makes the element (not sized, not placed); kinds size it with
    // `calc_size` at the end of their construction.
    Widget(Manager& manager, const std::string& name, position_t x, position_t y, double w, double h);
    virtual ~Widget() = 0;
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    virtual void set_x(double left);
    virtual void set_y(double top);
    virtual void set_xpos(position_t position);
    virtual void set_ypos(position_t position);
    virtual void set_vw(double w);
    virtual void set_vh(double h);
    virtual void enable(bool value);
    virtual void lock(bool value);
    virtual void set_material_name(std::string material_name);
    virtual std::string get_material_name();
    virtual void set_icon_name(std::string icon_name);
    virtual std::string get_icon_name();
    virtual void set_glow_name(std::string glow_name);
    virtual std::string get_glow_name();
    virtual void enable_text(bool value);
    // Gives every descendant of the container the pixel size.
    virtual void resize(unsigned width, unsigned height, Ogre::OverlayContainer* target);
    // Hiding also blocks the widget's own handlers; showing unblocks them and
    // lets the kind redraw its locked and enabled state.
    virtual void make_hidden(bool value);
    // Places the element from `x` and `y`; with `unscaled` the offsets are
    // reference pixels whatever the render-target height. Here and in
    // `set_x` and `set_y`, a place beyond the farthest (bounds.h) is clamped,
    // with a warning.
    virtual void calc_pos(bool unscaled);
    // The debug description's base text.
    virtual std::string get_specification();

    // Sets the element's pixel size from `vw` and `vh`, a zero one taken from
    // the pixel size or else from the material's texture; with `recompute`
    // the pixel size becomes the authority for `vw` and `vh` again. A size
    // beyond the largest widget (bounds.h) is clamped there, with a warning.
    void calc_size(bool recompute);
    bool has_tooltip() const;
    // Blocks or unblocks the widget's own handlers; the signals still fire
    // for everyone else.
    void block(bool value);
    // Fades the container's material and those of its descendant containers:
    // 0 opaque, 1 fully transparent. Materials change in place.
    void set_transparency(Ogre::OverlayContainer* target, double value);
    // "clone/<element name>_<random in [0, 1]>_<suffix>".
    std::string clone_material_name(const std::string& suffix) const;
    // Removes the materials of every descendant element of the container.
    void material_cull(Ogre::OverlayContainer* target);

    static std::uint64_t next_handle;

    Manager& manager;
    Ogre::OverlayContainer* container = nullptr;
    Ogre::Overlay* layer = nullptr;
    std::uint64_t handle;
    position_t x;
    position_t y;
    double vw;
    double vh;
    std::string type = "widget";
    // Starts as "widget", which is what scripts read back for a new widget.
    std::string cursor_type = "widget";
    std::string tooltip_text;
    double tooltip_delay = 0.5;
    std::uint32_t pixel_width = 0;
    std::uint32_t pixel_height = 0;
    bool enabled = true;
    bool blocked = false;
    bool locked = false;
    bool resize_children = false;
    bool hidden = false;
    bool interceptor = true;
    std::string sfx_name;
    std::uint64_t script_handle = 0;

    // The kind's own handlers, connected to the signals below.
    sigc::connection pressed_connection;
    sigc::connection released_connection;
    sigc::connection entered_connection;
    sigc::connection left_connection;
    sigc::connection key_connection;

    sigc::signal<void> removed;
    sigc::signal<void> pressed;
    sigc::signal<void> released;
    sigc::signal<void> entered;
    sigc::signal<void> left;
    sigc::signal<void, const OIS::KeyEvent&> key;

private:
    void block_handlers(bool value);
};

} // namespace Toolkit

#endif
