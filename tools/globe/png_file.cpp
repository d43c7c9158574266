/*
 * Turns values into bytes and writes images through libpng's simplified API.
 */
#include "globe/png_file.h"

#include <png.h>

#include <algorithm>

namespace globe_tool {

std::uint8_t byte(double value)
{
    // The +0.5 rounds to nearest: 0.5 × 255 = 127.5 becomes 128.
    return static_cast<std::uint8_t>(std::clamp(value, 0.0, 1.0) * 255.0 + 0.5);
}

bool write_png(const std::string& path, const image& picture)
{
    // The table is indexed by the channel count, from 1 to 4.
    static const png_uint_32 formats[] = {0, PNG_FORMAT_GRAY, PNG_FORMAT_GA, PNG_FORMAT_RGB, PNG_FORMAT_RGBA};
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = picture.width;
    png.height = picture.height;
    png.format = formats[picture.channels];
    // A row stride of 0 means the rows are packed without padding.
    const bool written = png_image_write_to_file(&png, path.c_str(), 0, picture.pixels.data(), 0, nullptr) != 0;
    png_image_free(&png);
    return written;
}

} // namespace globe_tool
