#ifndef VRDN_TOOLKIT_TEXT_ENTRY_H
#define VRDN_TOOLKIT_TEXT_ENTRY_H

#include "toolkit/owned_clone.h"
#include "toolkit/widget.h"

#include <OGRE/OgreMaterial.h>
#include <OGRE/OgreTexture.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Ogre {
class OverlayElement;
}

namespace OIS {
class KeyEvent;
}

namespace timer {
class IdleTimer;
}

namespace Toolkit {

// A box into which the player types a short marked-up text, with a blinking
// "{card_text}_" cursor. The text is drawn by the manager's text engine into
// a texture of its own after every key and every change of text, and the
// box takes the text's size (lines wrap at the requested width). A leading
// run of style tags is a protected prefix that the cursor never enters and
// the keys never erase. The newest entry holds the keyboard focus until it
// is destroyed; clicks do not move it. Positions are bytes. A key costs what
// the entry shows, however long the text, but for moving the text after the
// cursor when it types or erases a byte before the end.
class TextEntry : public Widget {
public:
    // `material` is the box material cloned for the text and for the cursor;
    // `max_length` 0 sets no limit; `key_entry` takes only letters (upper-cased),
    // digits and "-". The new entry takes the keyboard focus.
    TextEntry(Manager& manager, const std::string& name, position_t x, position_t y, double w, double h,
              const std::string& material, const std::string& text, unsigned font_size, unsigned max_length,
              bool key_entry, bool hidden);
    ~TextEntry() override;

    // Replaces the text and puts the cursor at its end.
    void set_text(std::string new_text);
    // Puts the cursor at `position`, kept between the protected prefix's end
    // (`prefix_end`) and the end of the text.
    void adjust_cursor(unsigned position);
    // One key press: types a character at the cursor or edits the text;
    // every key ends with a redraw.
    void typed(const OIS::KeyEvent& event);
    // Draws the text into a fresh clone, sizes the box and places the cursor.
    void draw();
    // Shows the hidden cursor or hides the shown one, and restarts the blink.
    void update_blink();
    // A click does not move the keyboard focus.
    void update_focus();
    std::string get_specification() override;

    // The byte index just past the leading run of style tags: past the first
    // "}", then past each tag that starts right there and is closed. Lies
    // between 0 and the text's length.
    static std::uint32_t protected_prefix_end(const std::string& text);

    std::uint32_t font_size;
    double box_width;
    std::uint32_t cursor_pos = 0;
    // protected_prefix_end of the text, kept as the keys change the text.
    std::uint32_t prefix_end = 0;
    std::uint32_t max_length;
    bool is_key_entry;
    std::string base_material;
    std::string text;
    owned_material material;
    owned_texture texture;
    Ogre::OverlayElement* cursor_panel = nullptr;
    owned_material cursor_material;
    owned_texture cursor_texture;
    std::shared_ptr<timer::IdleTimer> blink_timer;

private:
    // Types `c` at the cursor unless a rule refuses it.
    void insert(unsigned char c, unsigned code);
    // Backspace, Delete, Home, End, Left and Right; other keys do nothing.
    void edit(int key);
    // Erases the byte at `at`, at or past the prefix's end.
    void erase(std::uint32_t at);
};

} // namespace Toolkit

#endif
