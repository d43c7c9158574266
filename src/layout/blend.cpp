/*
 * Alpha-blends one FreeType grayscale glyph bitmap into an engine pixel box, unpacking and
 * repacking each covered pixel in the box's own format.
 */
#include "layout/detail/blend.h"

#include <OgreColourValue.h>
#include <OgrePixelFormat.h>

#include <algorithm>
#include <cstddef>

namespace Layout {
namespace detail {

void draw_glyph(std::int64_t column, std::int64_t row, const area_data& clip, const FT_Bitmap& bitmap,
                const Ogre::PixelBox& box, const Ogre::ColourValue& colour)
{
    // Only 8-bit gray bitmaps are handled; mono or colour glyphs, and negative positions, draw
    // nothing.
    if (row < 0 || column < 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || !bitmap.buffer)
        return;
    const std::int64_t right =
        std::min<std::int64_t>(std::int64_t(clip.x) + clip.width, std::int64_t(box.getWidth()));
    const std::int64_t bottom =
        std::min<std::int64_t>(std::int64_t(clip.y) + clip.height, std::int64_t(box.getHeight()));
    // Example: a 12-wide bitmap at column 95 with a right edge of 100 draws 5 columns; at or past
    // the edge the count is zero or negative and the loop skips.
    const std::int64_t columns = std::min<std::int64_t>(bitmap.width, right - column);
    const std::int64_t rows = std::min<std::int64_t>(bitmap.rows, bottom - row);

    const std::size_t pixel_bytes = Ogre::PixelUtil::getNumElemBytes(box.format);
    // The row pitch counts pixels, so it is scaled to bytes.
    const std::size_t row_bytes = box.rowPitch * pixel_bytes;
    unsigned char* const origin = box.getTopLeftFrontPixelPtr();
    const std::ptrdiff_t pitch = bitmap.pitch;
    // A negative pitch stores the bottom row first.
    const unsigned char* first = pitch < 0 ? bitmap.buffer - pitch * std::ptrdiff_t(bitmap.rows - 1) : bitmap.buffer;

    for (std::int64_t j = 0; j < rows; ++j) {
        const unsigned char* coverage = first + pitch * j;
        unsigned char* pixel = origin + std::size_t(row + j) * row_bytes + std::size_t(column) * pixel_bytes;
        for (std::int64_t i = 0; i < columns; ++i, pixel += pixel_bytes) {
            const unsigned char c = coverage[i];
            // No coverage leaves the pixel as it is.
            if (c == 0)
                continue;
            // Example: colour alpha 0.5 with coverage 255 gives a = 0.5; coverage 51 gives 0.1.
            const float a = static_cast<float>(colour.a * (c / 255.0));
            const float inv = 1.0f - a;
            // Channels the format lacks read as 1.
            Ogre::ColourValue dest(1.0f, 1.0f, 1.0f, 1.0f);
            Ogre::PixelUtil::unpackColour(&dest, box.format, pixel);
            // Alpha is blended like the colours: colour alpha 0.5 at full coverage over alpha 0
            // gives 0.5 * 0.5 = 0.25.
            const Ogre::ColourValue blended(colour.r * a + dest.r * inv, colour.g * a + dest.g * inv,
                                            colour.b * a + dest.b * inv, colour.a * a + dest.a * inv);
            Ogre::PixelUtil::packColour(blended, box.format, pixel);
        }
    }
}

} // namespace detail
} // namespace Layout
