#ifndef VRDN_LAYOUT_DETAIL_GLYPH_H
#define VRDN_LAYOUT_DETAIL_GLYPH_H

#include "layout/style.h"

#include <ft2build.h>
#include FT_GLYPH_H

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

// One glyph of the word being laid out: its index, the merged style in force
// for it (every field present), its 8-bit coverage bitmap and, for outlined
// styles, a second copy of that bitmap to embolden into the outline.
struct glyph_data {
    FT_UInt index = 0;
    style_data style;
    GlyphPtr bitmap;
    GlyphPtr outline_bitmap;
};

} // namespace detail
} // namespace Layout

#endif
