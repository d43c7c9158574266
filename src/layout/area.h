#ifndef VRDN_LAYOUT_AREA_H
#define VRDN_LAYOUT_AREA_H

#include <cstdint>

namespace Layout {

// A rectangle in texture pixels: where text is laid out and drawn, and the
// size a measuring call returns.
struct area_data {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

inline bool operator==(const area_data& a, const area_data& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

inline bool operator!=(const area_data& a, const area_data& b)
{
    return !(a == b);
}

} // namespace Layout

#endif
