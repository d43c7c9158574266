/*
 * Measures window captures, reading red, green and blue at bits 16, 8 and 0 of each 32-bit pixel:
 * a square patch's mean, and the pixels changed between two captures.
 */
#include "screen_measures.h"

#include <cstdint>
#include <cstdlib>

namespace {

int channel(std::uint32_t pixel, int shift)
{
    return static_cast<int>((pixel >> shift) & 0xff);
}

} // namespace

double brightness(const XProbe::image& shot, int x, int y, int size)
{
    double sum = 0;
    // There is no bounds check, so the square must lie inside the capture; size 4 at y = 10 reads
    // rows 8 to 11.
    for (int row = y - size / 2; row < y + size / 2; ++row) {
        for (int column = x - size / 2; column < x + size / 2; ++column) {
            const std::uint32_t pixel = shot.pixels[std::size_t(row) * std::size_t(shot.width) + std::size_t(column)];
            sum += channel(pixel, 16) + channel(pixel, 8) + channel(pixel, 0);
        }
    }
    return sum / (3.0 * size * size);
}

std::size_t changed_pixels(const XProbe::image& before, const XProbe::image& after, int margin)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < before.pixels.size() && i < after.pixels.size(); ++i) {
        for (const int shift : {16, 8, 0}) {
            if (std::abs(channel(before.pixels[i], shift) - channel(after.pixels[i], shift)) > margin) {
                ++count;
                // A pixel counts once, however many of its channels differ.
                break;
            }
        }
    }
    return count;
}
