#include "layout/detail/font_rise.h"

#include <algorithm>
#include <limits>

namespace Layout {
namespace detail {

namespace {

// Hinting may lift a glyph's top by a pixel, and its bitmap starts on the
// next whole row.
constexpr std::int64_t grid_rise = 2;

} // namespace

font_rise font_rise::of(const FT_FaceRec& face)
{
    if (!(face.face_flags & FT_FACE_FLAG_SCALABLE))
        return {};
    return {std::max<FT_Long>(face.bbox.yMax, face.ascender), face.units_per_EM};
}

std::int64_t font_rise::pixels(std::uint32_t pixel_size) const
{
    if (units_per_em == 0)
        return std::numeric_limits<std::int64_t>::max() / 2;
    // Rounded up; a negative top rounds towards zero, which is higher still.
    return (std::int64_t(top) * pixel_size + units_per_em - 1) / units_per_em + grid_rise;
}

} // namespace detail
} // namespace Layout
