#ifndef VRDN_TOOLKIT_BUTTON_H
#define VRDN_TOOLKIT_BUTTON_H

#include "toolkit/flip_state.h"
#include "toolkit/owned_clone.h"
#include "toolkit/widget.h"

#include <OGRE/OgreMaterial.h>
#include <OGRE/OgreTexture.h>
#include <sigc++/sigc++.h>

#include <cstdint>
#include <string>

namespace Ogre {
class OverlayElement;
}

namespace Toolkit {

// The clickable widget. Its element holds a stack of panels: a background
// showing the base material with a borders panel over it that shows the
// state material (hovered, pressed, selected, selected and hovered, disabled)
// or nothing, a foreground holding the icon and the caption, and a special
// layer holding the glow. The state materials are the family name F (the
// border material, or else the base material) with the suffixes "_hover",
// "_selected", "_pressed", "_selected_hover" and "_inactive". Every material
// shown is the button's own clone, made once by construction or a setter, so
// that a state change only shows, hides or reassigns the borders panel.
// A press plays the button's sound, a hover the tick "64_hover_tick", and a
// release that ends a press on the button emits one click.
class Button : public Widget {
public:
    // `fg` is not used: the foreground carries no material of the button's.
    // `hidden` is applied last; `auto_size` ends construction with
    // `calc_size`. A non-empty `icon` or `text` makes its panel.
    Button(Manager& manager, const std::string& name, position_t x, position_t y, double w, double h,
           const std::string& base, const std::string& fg, const std::string& border, const std::string& icon,
           bool no_pressed, bool no_selected_hover, bool hidden, bool auto_size, flip_state flip,
           flip_state flip_icon, std::string text, std::uint32_t font_size, const std::string& sfx,
           bool no_rollover_sfx);
    ~Button() override;

    // Disabled shows the inactive look and blocks the button's own handlers.
    void enable(bool value) override;
    // Locked (a toggle that stays on) shows the selected look.
    void lock(bool value) override;
    // A new base material, which is also the family of the state materials
    // from now on.
    void set_material_name(std::string material_name) override;
    // The icon name.
    std::string get_material_name() override;
    // An empty name hides the icon, a later one shows it again.
    void set_icon_name(std::string icon_name) override;
    // An empty name hides the glow.
    void set_glow_name(std::string glow_name) override;
    std::string get_glow_name() override;
    std::string get_specification() override;

    // The pointer entered (true) or left (false) the button.
    virtual void change_hover(bool hovered);
    // A mouse button went down (true) or came up (false) on the button.
    void change_pressed(bool pressed);
    // Shows the borders panel with the material of the current state, or
    // hides it.
    void update_material();
    // Draws a new centred caption, at half the font size when asked; an
    // empty text keeps the old caption.
    void set_text(std::string text, bool half_size);
    // Removes from the rendering engine the clones of each group asked for:
    // the six state clones, the icon, the caption with its texture, the glow.
    void reset_materials(bool states, bool icon, bool caption, bool glow);

    bool is_hovered = false;
    bool is_pressed = false;
    bool no_pressed;
    bool no_selected_hover;
    std::string normal_name;
    std::string inactive_name;
    std::string selected_name;
    std::string pressed_name;
    std::string hover_name;
    std::string selected_hover_name;
    std::string icon_name;
    std::string glow_name;
    bool auto_size;
    flip_state flip;
    flip_state flip_icon;
    std::string caption;
    std::uint32_t font_size;
    bool no_rollover_sfx;
    // Set only while the material update after a click runs: no tick then.
    bool just_clicked = false;

    Ogre::OverlayContainer* background = nullptr;
    Ogre::OverlayContainer* borders = nullptr;
    Ogre::OverlayContainer* foreground = nullptr;
    Ogre::OverlayContainer* special = nullptr;
    Ogre::OverlayElement* glow_panel = nullptr;
    Ogre::OverlayElement* icon_panel = nullptr;
    Ogre::OverlayElement* caption_overlay = nullptr;

    owned_material normal_material;
    owned_material inactive_material;
    owned_material selected_material;
    owned_material pressed_material;
    owned_material hover_material;
    owned_material selected_hover_material;
    owned_material icon_material;
    owned_material caption_material;
    owned_material glow_material;
    owned_texture caption_texture;

    // The manager's press count at the button's last press: a pointer that
    // comes back during that same press shows the button pressed again.
    std::uint32_t press_stamp = 0;
    sigc::signal<void> click_signal;

    // What the borders panel shows in one state: the material (none: the
    // panel is hidden) and whether the hover tick plays.
    struct look {
        owned_material Button::*material;
        bool tick;
    };
    static const look& look_of(bool locked, bool pressed, bool hovered);

private:
    // Everything after the members: states, panels, icon, caption, size.
    void build(const std::string& base, const std::string& border, bool hidden);
    // The six state names from the family and the base, and their clones.
    void make_states(const std::string& family, const std::string& base);
    // A clone of the material of the button's own, flipped.
    Ogre::MaterialPtr clone_of(const std::string& material_name, flip_state clone_flip) const;
    // The icon panel with a fresh clone of `icon_name`, the size of its
    // texture, on the foreground.
    void make_icon_panel();
    // Shows the borders panel with the material.
    void show_borders(const Ogre::MaterialPtr& material);
    void hide_borders();
    // Draws `caption` at the pixel size into a fresh texture of the button's
    // pixel size and shows it on the caption panel, made on first use.
    void draw_caption(std::uint32_t pixel_size);
};

} // namespace Toolkit

#endif
