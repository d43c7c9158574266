#ifndef VRDN_TOOLKIT_DETAIL_CAPTION_AREA_H
#define VRDN_TOOLKIT_DETAIL_CAPTION_AREA_H

#include "layout/area.h"

#include <cstdint>

namespace Toolkit::detail {

// Where a caption of the measured size goes in a texture of width x height
// pixels: centred, each half rounded down before the subtraction; a caption
// wider (taller) than the texture starts at the left (top) edge and is
// clipped at the other.
inline Layout::area_data centred_caption(std::uint32_t width, std::uint32_t height, const Layout::area_data& measured)
{
    const auto offset = [](std::uint32_t room, std::uint32_t need) {
        return room / 2 >= need / 2 ? room / 2 - need / 2 : 0u;
    };
    return {offset(width, measured.width), offset(height, measured.height), measured.width, measured.height};
}

} // namespace Toolkit::detail

#endif
