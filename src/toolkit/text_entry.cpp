/*
 * Builds and redraws the text entry. Construction connects the press and key signals, starts the
 * blink timer, draws the cursor once into its own child panel, takes the keyboard focus and draws
 * the text. Each redraw throws away the text's material and texture clones and lays the text out
 * again. It then resizes the box to the text and moves the cursor panel to the width of the bytes
 * before the cursor. The keys themselves are handled in text_entry_keys.cpp.
 */
#include "toolkit/text_entry.h"

#include "core/timer.h"
#include "toolkit/bounds.h"
#include "toolkit/manager.h"
#include "toolkit/materials.h"

#include <OGRE/Overlay/OgreOverlayContainer.h>
#include <OGRE/Overlay/OgreOverlayManager.h>

#include <string_view>
#include <tuple>
#include <utility>

namespace Toolkit {

namespace {

// The cursor's text: an underscore in the card text's style.
const std::string& cursor_text()
{
    // A function-local static, built on the first call, so every draw gets the same string by
    // reference.
    static const std::string text = "{card_text}_";
    return text;
}

float screen_height(Manager& manager)
{
    unsigned width = 0, height = 0, depth = 0;
    manager.get_render_target_metrics(width, height, depth);
    return float(height);
}

} // namespace

TextEntry::TextEntry(Manager& manager, const std::string& name, position_t x, position_t y, double w, double h,
                     const std::string& material, const std::string& text, unsigned font_size, unsigned max_length,
                     bool key_entry, bool hidden)
    : Widget(manager, name, std::move(x), std::move(y), w, h), font_size(font_size), box_width(w),
      max_length(max_length), is_key_entry(key_entry), base_material(material), text(text)
{
    type = "textentry";
    // Clicks reach the empty update_focus and keys reach typed; make_hidden later blocks both
    // connections while the entry is hidden.
    pressed_connection = pressed.connect(sigc::mem_fun(*this, &TextEntry::update_focus));
    key_connection = key.connect(sigc::mem_fun(*this, &TextEntry::typed));
    // The cursor starts at the end of the text, which is never before prefix_end because that
    // index lies within the text.
    cursor_pos = static_cast<std::uint32_t>(this->text.size());
    prefix_end = protected_prefix_end(this->text);
    blink_timer = std::make_shared<timer::IdleTimer>(manager.frame_signal, 0.5);
    // Each expiry toggles the cursor and restarts the timer, so the cursor blinks at the timer's
    // period.
    blink_timer->expired.connect(sigc::mem_fun(*this, &TextEntry::update_blink));

    cursor_panel =
        Ogre::OverlayManager::getSingleton().createOverlayElement("Panel", container->getName() + "/cursor");
    container->addChild(cursor_panel);
    cursor_panel->setMetricsMode(Ogre::GMM_PIXELS);
    const float height = screen_height(manager);
    const Layout::area_data measured =
        manager.engine.draw_text(cursor_text(), font_size, {0, 0, 600, 300}, nullptr, true, false);
    std::pair<unsigned, unsigned> size{measured.width, measured.height};
    std::tie(cursor_material, cursor_texture) =
        clone_material_and_texture(base_material, cursor_panel->getName(), size, flip_none);
    manager.engine.draw_text(cursor_text(), font_size, measured, cursor_texture.get(), false, false);
    assign_material(cursor_panel, cursor_material->getName());
    // Texels scale with the render-target height: at height 600 the scale is 0.5, so a 40-texel
    // cursor is 20 pixels wide.
    const float scale = height / 1200.0f;
    cursor_panel->setDimensions(float(measured.width) * scale, float(measured.height) * scale);
    cursor_panel->setPosition(container->getLeft(), container->getTop());

    // Focus is taken before the first draw; the draw places the cursor panel, and adjust_cursor
    // then keeps the cursor within its range.
    manager.demand_focus(this);
    draw();
    adjust_cursor(cursor_pos);
    make_hidden(hidden);
}

TextEntry::~TextEntry()
{
    material.remove(__func__);
    texture.remove(__func__);
    cursor_material.remove(__func__);
    cursor_texture.remove(__func__);
    // Clearing the pointer keeps the manager from pointing at a destroyed entry.
    if (manager.focused_entry == this)
        manager.focused_entry = nullptr;
    blink_timer.reset();
}

void TextEntry::set_text(std::string new_text)
{
    text = std::move(new_text);
    cursor_pos = static_cast<std::uint32_t>(text.size());
    prefix_end = protected_prefix_end(text);
    draw();
    adjust_cursor(cursor_pos);
}

void TextEntry::draw()
{
    // The clone takes the element's name: the old one goes first.
    material.remove(nullptr);
    texture.remove(nullptr);
    const float height = screen_height(manager);
    // The width bound stays the one given at construction; the height bound is the current vh.
    const Layout::area_data box{0, 0, reference_pixels(box_width), reference_pixels(vh)};
    // Measured, drawn and measured up to the cursor: one warning for what the
    // text lacks.
    const Layout::Engine::SameText one_text(manager.engine);
    // A text larger than a texture can be is cut to what one holds.
    const Layout::area_data measured =
        texture_area(manager.engine.draw_text(text, font_size, box, nullptr, true, false));
    std::pair<unsigned, unsigned> size{measured.width, measured.height};
    std::tie(material, texture) =
        clone_material_and_texture(base_material, container->getName(), size, flip_none);
    manager.engine.draw_text(text, font_size, measured, texture.get(), false, false);
    assign_material(container, material->getName());

    const float scale = height / 1200.0f;
    const float width_pixels = float(measured.width) * scale, height_pixels = float(measured.height) * scale;
    container->setMetricsMode(Ogre::GMM_PIXELS);
    container->setDimensions(width_pixels, height_pixels);
    // The box size becomes fractions of the render-target height: 100 pixels at height 600 gives
    // vw 0.1667.
    set_vw(double(width_pixels / height));
    set_vh(double(height_pixels / height));
    // The measured size is the authority: an empty text stays zero wide
    // instead of taking the box material's width.
    pixel_width = static_cast<std::uint32_t>(width_pixels);
    pixel_height = static_cast<std::uint32_t>(height_pixels);

    // Lays out only the bytes before the cursor, within the texture's size; that width, scaled,
    // becomes the cursor panel's left inside the box.
    const Layout::area_data before_cursor = manager.engine.draw_text(
        std::string_view(text).substr(0, cursor_pos), font_size, {0, 0, size.first, size.second}, nullptr, true,
        false);
    cursor_panel->setLeft(float(before_cursor.width) * scale);
    calc_size(false);
    // Every redraw, and so every key, flips the cursor and restarts its blink period.
    update_blink();
}

void TextEntry::update_blink()
{
    if (cursor_panel->isVisible())
        cursor_panel->hide();
    else
        cursor_panel->show();
    blink_timer->reset();
}

void TextEntry::update_focus() {}

std::string TextEntry::get_specification()
{
    return "dulo.create_widget{type='text_entry'\n" + Widget::get_specification() + "text='" + text + "'\n'}\n";
}

} // namespace Toolkit
