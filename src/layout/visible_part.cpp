#include "layout/detail/visible_part.h"

#include "layout/engine.h"

#include <OgrePixelFormat.h>

#include <algorithm>

namespace Layout {
namespace detail {

namespace {

// No glyph of the font table rises more than twice the pixel size above its
// baseline (the tallest, in DejaVu Sans, about 1.25 times); two pixels more
// for the grid fitting.
constexpr std::int64_t max_rise_per_pixel = 2;
constexpr std::int64_t grid_rise = 2;

} // namespace

VisiblePart::VisiblePart(const area_data& area, const Ogre::PixelBox* box, std::uint32_t pixel_size, bool no_wrap)
    : rise(max_rise_per_pixel * pixel_size + grid_rise)
{
    if (box) {
        // The edges drawing clips at: the area's right and bottom, within the box.
        const std::int64_t clip_right =
            std::min<std::int64_t>(std::int64_t(area.x) + area.width, std::int64_t(box->getWidth()));
        shown_right = static_cast<std::uint32_t>(std::max<std::int64_t>(clip_right - area.x, 0));
        bottom = std::min<std::int64_t>(std::int64_t(area.y) + area.height, std::int64_t(box->getHeight()));
    } else {
        shown_right = max_measured_size;
        bottom = max_measured_size;
    }
    right = no_wrap ? shown_right : std::max(shown_right, area.width);
}

} // namespace detail
} // namespace Layout
