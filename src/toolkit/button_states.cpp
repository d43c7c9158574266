// The button's states: hover, press and click, enabling and locking, and
// what its borders panel shows in each state, with the press sound and the
// hover tick.

#include "toolkit/button.h"

#include "toolkit/manager.h"
#include "toolkit/materials.h"
#include "toolkit/sound.h"

#include <OGRE/Overlay/OgreOverlayContainer.h>

namespace Toolkit {

namespace {

constexpr const char* hover_tick = "64_hover_tick";

void play(const std::string& name)
{
    if (play_sound)
        play_sound(name, sound_loops, sound_priority);
}

} // namespace

const Button::look& Button::look_of(bool locked, bool pressed, bool hovered)
{
    // By (locked, pressed, hovered); a pressed button shows nothing while the
    // pointer is away from it.
    static constexpr look table[] = {
        /* -  -  - */ {nullptr, false},
        /* -  -  h */ {&Button::hover_material, true},
        /* -  p  - */ {nullptr, false},
        /* -  p  h */ {&Button::pressed_material, false},
        /* l  -  - */ {&Button::selected_material, false},
        /* l  -  h */ {&Button::selected_hover_material, true},
        /* l  p  - */ {nullptr, false},
        /* l  p  h */ {&Button::pressed_material, false},
    };
    return table[(locked ? 4 : 0) + (pressed ? 2 : 0) + (hovered ? 1 : 0)];
}

void Button::change_hover(bool hovered)
{
    if (!manager.mouse_down)
        is_pressed = false;
    else if (hovered && is_pressed)
        // Pressed again only when the pointer comes back during the same press.
        is_pressed = manager.press_count == press_stamp;
    is_hovered = hovered;
    update_material();
}

void Button::change_pressed(bool pressed_now)
{
    if (pressed_now) {
        is_pressed = true;
        press_stamp = manager.press_count;
        if (!sfx_name.empty())
            play(sfx_name);
    } else {
        if (is_pressed) {
            click_signal.emit();
            just_clicked = true;
        }
        is_pressed = false;
    }
    update_material();
    just_clicked = false;
}

void Button::update_material()
{
    const look& shown = look_of(locked, is_pressed, is_hovered);
    if (!shown.material) {
        hide_borders();
        return;
    }
    if (!borders->isVisible())
        borders->show();
    if (shown.tick && !no_rollover_sfx && !just_clicked)
        play(hover_tick);
    assign_material(borders, (this->*shown.material)->getName());
}

void Button::enable(bool value)
{
    enabled = value;
    if (hidden)
        return;
    if (!value) {
        show_borders(inactive_material);
        block(true);
        return;
    }
    // A locked button keeps its selected look, also when it is shown again
    // (showing locks, then enables).
    if (locked) {
        show_borders(selected_material);
    } else {
        assign_material(borders, hover_material->getName());
        borders->hide();
    }
    block(false);
}

void Button::lock(bool value)
{
    locked = value;
    if (hidden)
        return;
    if (value)
        show_borders(selected_material);
    else if (enabled)
        hide_borders();
    else
        assign_material(borders, inactive_material->getName());
}

void Button::show_borders(const Ogre::MaterialPtr& material)
{
    if (!borders->isVisible())
        borders->show();
    assign_material(borders, material->getName());
}

void Button::hide_borders()
{
    if (borders->isVisible())
        borders->hide();
}

} // namespace Toolkit
