#ifndef VRDN_TESTS_TOOLKIT_TEXT_ENTRY_SUPPORT_H
#define VRDN_TESTS_TOOLKIT_TEXT_ENTRY_SUPPORT_H

// Text entries on layer 0 of the window, and the key events sent to them.

#include "toolkit_support.h"

#include "toolkit/text_entry.h"

#include <OIS/OISKeyboard.h>

#include <memory>
#include <string>

namespace toolkit_test {

// A key press; `text` is the character code (0: the key gives no character).
inline OIS::KeyEvent press(OIS::KeyCode key, unsigned text = 0)
{
    return OIS::KeyEvent(nullptr, key, text);
}

struct EntrySettings {
    unsigned max_length = 0;
    bool key_entry = false;
    double width = 400.0 / 1200;
};

// A placed entry at the screen's top-left corner, with font size 24 on
// "ui/auto/clear".
inline std::unique_ptr<Toolkit::TextEntry> place_entry(Toolkit::Manager& manager, const std::string& text,
                                                       EntrySettings settings = {})
{
    auto entry = std::make_unique<Toolkit::TextEntry>(manager, "entry", on_screen(0, 0), on_screen(0, 0),
                                                      settings.width, 40.0 / 1200, "ui/auto/clear", text, 24,
                                                      settings.max_length, settings.key_entry, false);
    manager.add(entry.get(), 0);
    return entry;
}

} // namespace toolkit_test

#endif
