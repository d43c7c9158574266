#ifndef VRDN_TOOLS_GLOBE_PNG_FILE_H
#define VRDN_TOOLS_GLOBE_PNG_FILE_H

#include <cstdint>
#include <string>
#include <vector>

namespace globe_tool {

// An 8-bit image, row by row from the top, `channels` bytes a pixel: 1 grey,
// 2 grey and alpha, 3 RGB, 4 RGBA.
struct image {
    unsigned width = 0;
    unsigned height = 0;
    unsigned channels = 0;
    std::vector<std::uint8_t> pixels;

    image(unsigned width, unsigned height, unsigned channels)
        : width(width), height(height), channels(channels), pixels(std::size_t(width) * height * channels)
    {
    }
    std::uint8_t* at(unsigned x, unsigned y) { return &pixels[(std::size_t(y) * width + x) * channels]; }
};

// A value in [0, 1] as a byte (clamped).
std::uint8_t byte(double value);

// Writes the image as a PNG file; false when it cannot.
bool write_png(const std::string& path, const image& picture);

} // namespace globe_tool

#endif
