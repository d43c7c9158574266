#include "layout/detail/visible_part.h"

#include "layout/engine.h"

#include <OgrePixelFormat.h>

#include <algorithm>

namespace Layout {
namespace detail {

VisiblePart::VisiblePart(const area_data& area, const Ogre::PixelBox* box, bool no_wrap)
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
