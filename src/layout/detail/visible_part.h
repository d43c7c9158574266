#ifndef VRDN_LAYOUT_DETAIL_VISIBLE_PART_H
#define VRDN_LAYOUT_DETAIL_VISIBLE_PART_H

#include "layout/area.h"

#include <cstdint>

namespace Ogre {
class PixelBox;
} // namespace Ogre

namespace Layout {
namespace detail {

// Where the text of one call can show, and so how far it is laid out: a
// drawing call's area within its pixel box, a measuring call's first
// `max_measured_size` pixels either way (no texture is larger). Text beyond
// it is not laid out: no glyph of it is looked up, rendered or kept.
class VisiblePart {
public:
    VisiblePart(const area_data& area, const Ogre::PixelBox* box, bool no_wrap);

    // Pen positions on a line (from the area's left edge) at or past which a
    // glyph cannot show.
    std::uint32_t shown_right = 0;
    // Pen positions at or past which a line lays nothing more out: when
    // wrapping, at least the area's width, so that any word of some width
    // after such a pen starts a new line.
    std::uint32_t right = 0;

    // Whether a glyph that rises up to `rise` pixels above the baseline row
    // `baseline` can reach above the bottom edge. Rows only grow from line to
    // line, so once no glyph of a line can, none of a later line can.
    bool shows(std::int64_t baseline, std::int64_t rise) const { return baseline - rise < bottom; }

private:
    std::int64_t bottom = 0;
};

} // namespace detail
} // namespace Layout

#endif
