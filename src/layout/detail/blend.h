#ifndef VRDN_LAYOUT_DETAIL_BLEND_H
#define VRDN_LAYOUT_DETAIL_BLEND_H

#include "layout/area.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>

namespace Ogre {
class ColourValue;
class PixelBox;
} // namespace Ogre

namespace Layout {
namespace detail {

// Blends an 8-bit coverage bitmap in `colour` into `box`, its first pixel at
// `column`, `row` of the box. Pixels right of or below `clip` are skipped (its
// left and top edges do not clip), and so is everything outside the box; a
// bitmap whose top row lies above row 0 is not drawn at all.
void draw_glyph(std::int64_t column, std::int64_t row, const area_data& clip, const FT_Bitmap& bitmap,
                const Ogre::PixelBox& box, const Ogre::ColourValue& colour);

} // namespace detail
} // namespace Layout

#endif
