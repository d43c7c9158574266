#ifndef VRDN_LAYOUT_DETAIL_TYPESETTER_H
#define VRDN_LAYOUT_DETAIL_TYPESETTER_H

#include "layout/area.h"
#include "layout/detail/engine_state.h"
#include "layout/detail/glyph.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ogre {
class PixelBox;
} // namespace Ogre

namespace Layout {
namespace detail {

// One measuring or drawing call: lays a repaired text out word by word,
// breaking lines at blanks, after hyphens and at line feeds, and either sums
// up the size it needs or blends its glyphs into a pixel box.
class Typesetter {
public:
    // `box` null: measure only. A `pixel_size` beyond `max_pixel_size` is
    // that size.
    Typesetter(EngineState& engine, std::uint32_t pixel_size, const area_data& area, const Ogre::PixelBox* box,
               bool no_wrap);
    Typesetter(const Typesetter&) = delete;
    Typesetter& operator=(const Typesetter&) = delete;

    // Measuring: {0, 0, width, height}; drawing: the area.
    area_data run(const std::string& text);

private:
    using iterator = std::string::const_iterator;

    void set_style();
    void set_face();
    // Looks the current face up at the call's pixel size; false when FreeType
    // has no size object for it.
    bool set_size(bool first);
    std::uint32_t blank_width();
    void read_word();
    // Reads a run of tags, the first "{" in hand; false when the new face has
    // no size object.
    bool read_tags();
    // Takes the next code point as a glyph of the word; true after a hyphen.
    bool take_glyph();
    void emit_word();
    void place(const glyph_data& glyph);
    void finish();
    FT_Face current_face();

    EngineState& engine;
    const std::uint32_t pixel_size;
    const area_data area;
    const Ogre::PixelBox* const box;
    const bool no_wrap;

    iterator at;
    iterator end;
    area_data result;
    std::vector<std::string> stack;
    style_data style;
    FTC_ImageTypeRec image_type;
    bool kerning = false;
    std::uint32_t line_height = 0; // L
    std::uint32_t baseline = 0;    // B
    std::uint32_t lines = 0;
    std::uint32_t line_w = 0;
    std::uint32_t extra_h = 0;
    std::uint32_t margin = 0;
    std::vector<glyph_data> word;
    std::int64_t word_w = 0;
    FT_UInt previous = 0;
};

} // namespace detail
} // namespace Layout

#endif
