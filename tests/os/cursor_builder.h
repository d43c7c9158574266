#ifndef VRDN_TESTS_OS_CURSOR_BUILDER_H
#define VRDN_TESTS_OS_CURSOR_BUILDER_H

#include <cstdint>
#include <string>
#include <vector>

// One cursor image to be written as a ".cur" file. `values` holds, top row
// first, each pixel's palette index (1, 4 and 8 bits) or its 0xAARRGGBB
// colour (24 and 32 bits); `transparent` holds the mask bits, top row first.
struct CursorLayout {
    std::uint32_t width = 2;
    std::uint32_t height = 2;
    std::uint32_t bits = 32;
    std::uint16_t xhot = 0;
    std::uint16_t yhot = 0;
    std::vector<std::uint32_t> palette;
    std::vector<std::uint32_t> values;
    std::vector<bool> transparent;
};

inline void put16(std::string& out, std::uint32_t value)
{
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>(value >> 8 & 0xff);
}

inline void put32(std::string& out, std::uint32_t value)
{
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

// The bytes of a ".cur" file holding the image, written as the format has it:
// directory, one entry, bitmap header, palette, colour rows and mask rows
// bottom to top, each row padded to four bytes.
inline std::string make_cursor(const CursorLayout& layout)
{
    std::string image;
    put32(image, 40);
    put32(image, layout.width);
    put32(image, layout.height * 2);
    put16(image, 1);
    put16(image, layout.bits);
    for (int field = 0; field < 4; ++field)
        put32(image, 0);
    put32(image, static_cast<std::uint32_t>(layout.palette.size()));
    put32(image, 0);
    for (const std::uint32_t colour : layout.palette)
        put32(image, colour);

    const std::uint32_t row_bytes = (layout.width * layout.bits + 31) / 32 * 4;
    const std::uint32_t mask_row_bytes = (layout.width + 31) / 32 * 4;
    for (std::uint32_t y = layout.height; y-- > 0;) {
        std::string row(row_bytes, '\0');
        for (std::uint32_t x = 0; x < layout.width; ++x) {
            const std::uint32_t value = layout.values[y * layout.width + x];
            if (layout.bits >= 24) {
                for (std::uint32_t byte = 0; byte < layout.bits / 8; ++byte)
                    row[x * layout.bits / 8 + byte] = static_cast<char>(value >> (8 * byte) & 0xff);
            } else {
                const std::uint32_t first_bit = x * layout.bits;
                row[first_bit / 8] = static_cast<char>(static_cast<unsigned char>(row[first_bit / 8])
                                                       | value << (8 - layout.bits - first_bit % 8));
            }
        }
        image += row;
    }
    for (std::uint32_t y = layout.height; y-- > 0;) {
        std::string row(mask_row_bytes, '\0');
        for (std::uint32_t x = 0; x < layout.width; ++x)
            if (!layout.transparent.empty() && layout.transparent[y * layout.width + x])
                row[x / 8] = static_cast<char>(static_cast<unsigned char>(row[x / 8]) | 0x80 >> (x % 8));
        image += row;
    }

    std::string file;
    put16(file, 0);
    put16(file, 2);
    put16(file, 1);
    file += static_cast<char>(layout.width & 0xff);
    file += static_cast<char>(layout.height & 0xff);
    file += '\0';
    file += '\0';
    put16(file, layout.xhot);
    put16(file, layout.yhot);
    put32(file, static_cast<std::uint32_t>(image.size()));
    put32(file, 22);
    return file + image;
}

#endif
