#ifndef VRDN_LAYOUT_DETAIL_GLYPH_H
#define VRDN_LAYOUT_DETAIL_GLYPH_H

#include "layout/style.h"

#include <ft2build.h>
#include FT_CACHE_H
#include FT_GLYPH_H

#include <cstdint>
#include <memory>

namespace Layout {
namespace detail {

struct GlyphRelease {
    void operator()(FT_Glyph glyph) const { FT_Done_Glyph(glyph); }
};

// A private glyph image of one drawing call, freed with FreeType's release.
using GlyphPtr = std::unique_ptr<FT_GlyphRec, GlyphRelease>;

inline FT_BitmapGlyph as_bitmap(const GlyphPtr& glyph)
{
    return reinterpret_cast<FT_BitmapGlyph>(glyph.get());
}

// One glyph of the word being laid out: its index, the face it comes from,
// its advance in whole pixels, how far a glyph of its face may rise above
// the baseline (font_rise, in pixels) and the merged style in force for it
// (every field present). Its image is rendered when the word is placed, and
// only where its pixels show or move the pen, so a word in hand costs a few
// bytes a glyph.
struct glyph_data {
    FT_UInt index = 0;
    FTC_FaceID face = nullptr;
    std::uint32_t advance = 0;
    std::int64_t rise = 0;
    std::shared_ptr<const style_data> style;
};

} // namespace detail
} // namespace Layout

#endif
