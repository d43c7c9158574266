// The text entry's keys: typing at the cursor, the editing keys, the keypad
// under Num Lock and the protected prefix of style tags.

#include "toolkit/text_entry.h"

#include "toolkit/manager.h"

#include <OIS/OISKeyboard.h>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace Toolkit {

namespace {

// What typing never inserts.
constexpr std::string_view prohibited = "[]{}()!?:;@~#<,>.$%^&*=+_|/\\\"";

// The digits of the keypad keys while Num Lock is on; keypad minus and plus
// keep their own characters.
struct keypad_digit {
    OIS::KeyCode key;
    char digit;
};
constexpr keypad_digit keypad[] = {
    {OIS::KC_NUMPAD7, '7'}, {OIS::KC_NUMPAD8, '8'}, {OIS::KC_NUMPAD9, '9'}, {OIS::KC_NUMPAD4, '4'},
    {OIS::KC_NUMPAD5, '5'}, {OIS::KC_NUMPAD6, '6'}, {OIS::KC_NUMPAD1, '1'}, {OIS::KC_NUMPAD2, '2'},
    {OIS::KC_NUMPAD3, '3'}, {OIS::KC_NUMPAD0, '0'},
};

bool is_control(unsigned char c)
{
    return c < 32 || c == 127;
}

// The prefix that ends at `end` grown by each tag that starts right there
// and holds more than "{"; one that is never closed does not join it, and
// ends the prefix there.
std::size_t past_closed_tags(const std::string& text, std::size_t end)
{
    while (end < text.size() && text[end] == '{' && text.find_first_not_of('{', end) != std::string::npos) {
        const std::size_t close = text.find('}', end);
        if (close == std::string::npos)
            break;
        end = close + 1;
    }
    return end;
}

} // namespace

std::uint32_t TextEntry::protected_prefix_end(const std::string& text)
{
    const std::size_t first = text.find('}');
    if (first == std::string::npos)
        return 0;
    return static_cast<std::uint32_t>(past_closed_tags(text, first + 1));
}

void TextEntry::adjust_cursor(unsigned position)
{
    cursor_pos = std::min<std::uint32_t>(std::max<std::uint32_t>(position, prefix_end),
                                         static_cast<std::uint32_t>(text.size()));
}

void TextEntry::erase(std::uint32_t at)
{
    text.erase(at, 1);
    // The text before the prefix's end is as it was, and the prefix stopped
    // at what lies past it; only when that goes may a tag join the prefix.
    if (prefix_end > 0 && at == prefix_end)
        prefix_end = static_cast<std::uint32_t>(past_closed_tags(text, prefix_end));
}

void TextEntry::typed(const OIS::KeyEvent& event)
{
    unsigned char c = static_cast<unsigned char>(event.text & 0xFF);
    const auto digit = std::find_if(std::begin(keypad), std::end(keypad),
                                    [&event](const keypad_digit& entry) { return entry.key == event.key; });
    if (digit != std::end(keypad) && manager.numlock_function && manager.numlock_function())
        c = static_cast<unsigned char>(digit->digit);
    if (is_control(c))
        edit(event.key);
    else
        insert(c, event.text);
    draw();
}

void TextEntry::insert(unsigned char c, unsigned code)
{
    if (max_length != 0 && text.size() >= max_length)
        return;
    if (code > 126 || prohibited.find(static_cast<char>(c)) != std::string_view::npos)
        return;
    if (is_key_entry) {
        if (!std::isalnum(c) && c != '-')
            return;
        c = static_cast<unsigned char>(std::toupper(c));
    }
    // Never "{" or "}", and at or past the prefix's end: the prefix stays.
    text.insert(cursor_pos, 1, static_cast<char>(c));
    adjust_cursor(cursor_pos + 1);
}

void TextEntry::edit(int key)
{
    switch (key) {
    case OIS::KC_BACK:
        if (cursor_pos > prefix_end) {
            adjust_cursor(cursor_pos - 1);
            if (cursor_pos < text.size())
                erase(cursor_pos);
        }
        break;
    case OIS::KC_HOME:
        adjust_cursor(0);
        break;
    case OIS::KC_LEFT:
        adjust_cursor(cursor_pos == 0 ? 0 : cursor_pos - 1);
        break;
    case OIS::KC_RIGHT:
        adjust_cursor(cursor_pos + 1);
        break;
    case OIS::KC_END:
        adjust_cursor(static_cast<unsigned>(text.size()));
        break;
    case OIS::KC_DELETE:
        if (cursor_pos < text.size())
            erase(cursor_pos);
        break;
    default:
        return;
    }
    // An erased byte may have joined a tag to the prefix: the cursor stays
    // out of it.
    adjust_cursor(cursor_pos);
}

} // namespace Toolkit
