#ifndef VRDN_LAYOUT_DETAIL_FONT_RISE_H
#define VRDN_LAYOUT_DETAIL_FONT_RISE_H

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>

namespace Layout {
namespace detail {

// How far above its baseline a glyph of one face can reach, read from the
// face as it opens: the top of its bounding box, or its ascender where that
// is higher, in font units.
struct font_rise {
    static font_rise of(const FT_FaceRec& face);

    // In whole pixels at a pixel size, with room for hinting and the pixel
    // grid; a face without outlines, whose font units say nothing of its
    // bitmaps, has no bound.
    std::int64_t pixels(std::uint32_t pixel_size) const;

    FT_Long top = 0;
    FT_UShort units_per_em = 0;
};

} // namespace detail
} // namespace Layout

#endif
