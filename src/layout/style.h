#ifndef VRDN_LAYOUT_STYLE_H
#define VRDN_LAYOUT_STYLE_H

#include <OgreColourValue.h>

#include <cstdint>
#include <optional>
#include <string>

namespace Layout {

// One named style of the mark-up. An absent field keeps what the styles
// below it on the style stack give; "default" sets every field, so a merged
// style always has all six.
struct style_data {
    std::optional<Ogre::ColourValue> colour;
    std::optional<std::string> font;          // a family name of the font table
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> outline;              // a black emboldened copy under every glyph
    std::optional<std::uint32_t> outline_width; // outline thickness and glyph offset, in pixels

    // Lays the present fields of `over` on top of this style.
    void merge(const style_data& over);
};

// The four files of one font family, relative to the font folder ("/" between
// folder parts).
struct font_data {
    std::string regular;
    std::string bold;
    std::string italic;
    std::string bold_italic;

    // The slot for a style's weight and slant.
    const std::string& slot(bool bold, bool italic) const;
};

} // namespace Layout

#endif
