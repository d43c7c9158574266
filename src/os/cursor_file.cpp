/*
 * Decodes the first image of a .cur file into premultiplied ARGB rows, top to bottom, for Xcursor.
 * parse_cursor checks the file header and first directory entry, then passes the image's byte
 * range to bitmap. bitmap validates the image header and works out where the palette, the colour
 * rows and the AND mask lie. Every read goes through byte_range, which throws EINVAL as soon as an
 * offset passes the end of its range.
 */
#include "os/cursor_file.h"

#include "os/read_file.h"

#include <cerrno>
#include <system_error>

namespace os {
namespace {

// Limits the width and the image height; the stored height may be twice this, since it also covers
// the mask.
constexpr std::uint32_t max_side = 256;
constexpr std::uint32_t max_palette = 256;
constexpr std::size_t max_file_size = 4 * 1024 * 1024;

[[noreturn]] void malformed(const char* what)
{
    throw std::system_error(EINVAL, std::generic_category(), what);
}

// Little-endian reads inside one range of the file; a read beyond it means
// the file is malformed.
class byte_range {
public:
    byte_range(const std::string& bytes, std::size_t begin, std::size_t end)
        : bytes(bytes), begin(begin), end(end)
    {
    }

    std::size_t size() const { return end - begin; }

    // The check is against this range, not the whole string, so a read stays inside [begin, end).
    std::uint32_t u8(std::size_t at) const
    {
        if (at >= size())
            malformed("truncated cursor file");
        return static_cast<unsigned char>(bytes[begin + at]);
    }
    // Little-endian: the bytes 0x34 0x12 give 0x1234.
    std::uint32_t u16(std::size_t at) const { return u8(at) | u8(at + 1) << 8; }
    std::uint32_t u32(std::size_t at) const { return u16(at) | u16(at + 2) << 16; }

private:
    const std::string& bytes;
    std::size_t begin;
    std::size_t end;
};

std::uint32_t premultiplied(std::uint32_t blue, std::uint32_t green, std::uint32_t red, std::uint32_t alpha)
{
    // Rounds to the nearest value: channel 200 at alpha 128 gives (25600 + 127) / 255 = 100; at
    // alpha 255 a channel is unchanged.
    const auto scale = [alpha](std::uint32_t channel) { return (channel * alpha + 127) / 255; };
    return alpha << 24 | scale(red) << 16 | scale(green) << 8 | scale(blue);
}

// The device-independent bitmap of one cursor image.
class bitmap {
public:
    explicit bitmap(const byte_range& dib)
        : dib(dib)
    {
        // Header fields: size at 0, width at 4, height at 8, planes at 12, bit count at 14,
        // compression at 16.
        const std::uint32_t header = dib.u32(0);
        const auto stored_width = static_cast<std::int32_t>(dib.u32(4));
        const auto stored_height = static_cast<std::int32_t>(dib.u32(8));
        bits = dib.u16(14);
        // An embedded PNG image fails here: its signature is no header size.
        if (header < 40 || header > dib.size() || dib.u16(12) != 1 || dib.u32(16) != 0)
            malformed("unsupported cursor image");
        // The stored height counts the colour rows and the mask rows together, so it must be even:
        // a 32x32 cursor stores 64.
        if (stored_width <= 0 || stored_height <= 0 || stored_height % 2 != 0
            || static_cast<std::uint32_t>(stored_width) > max_side
            || static_cast<std::uint32_t>(stored_height) / 2 > max_side)
            malformed("bad cursor size");
        if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
            malformed("unsupported colour depth");
        width = static_cast<std::uint32_t>(stored_width);
        height = static_cast<std::uint32_t>(stored_height) / 2;

        const std::uint32_t colours_used = dib.u32(32);
        // A zero colour count on a paletted image means the full palette (8 bits gives 256). At 24
        // or 32 bits the count is taken as stored and capped below.
        palette_size = bits <= 8 && colours_used == 0 ? 1u << bits : colours_used;
        if (palette_size > max_palette || (bits <= 8 && palette_size > 1u << bits))
            malformed("bad palette size");
        palette_at = header;
        pixels_at = palette_at + 4 * palette_size;
        // Each row is padded to a multiple of 4 bytes: width 10 at 4 bits is 40 bits, and (40 +
        // 31) / 32 * 4 = 8 bytes.
        row_bytes = (width * bits + 31) / 32 * 4;
        // The AND mask follows the colour rows at one bit per pixel, also padded to 4 bytes: width
        // 10 gives 4 bytes a row.
        mask_at = pixels_at + row_bytes * height;
        mask_row_bytes = (width + 31) / 32 * 4;
    }

    // The pixel at (x, y), y counted from the top, as premultiplied ARGB.
    std::uint32_t pixel(std::uint32_t x, std::uint32_t y, bool alpha_channel) const
    {
        // Rows are stored bottom-up, so row y from the top is stored row height - 1 - y.
        const std::size_t row = pixels_at + std::size_t{row_bytes} * (height - 1 - y);
        std::uint32_t blue;
        std::uint32_t green;
        std::uint32_t red;
        std::uint32_t alpha = 255;
        if (bits >= 24) {
            const std::size_t at = row + std::size_t{x} * (bits / 8);
            blue = dib.u8(at);
            green = dib.u8(at + 1);
            red = dib.u8(at + 2);
            if (alpha_channel)
                alpha = dib.u8(at + 3);
        } else {
            const std::uint32_t first_bit = x * bits;
            // Pixels are packed from the high bit: at 4 bits, x = 3 starts at bit 12, which is
            // byte 1 with shift 8 - 4 - 4 = 0, the low nibble.
            const std::uint32_t shift = 8 - bits - first_bit % 8;
            const std::uint32_t index = dib.u8(row + first_bit / 8) >> shift & ((1u << bits) - 1);
            // A palette smaller than the depth allows leaves some indices with no entry.
            if (index >= palette_size)
                malformed("bad palette index");
            const std::size_t entry = palette_at + 4 * std::size_t{index};
            blue = dib.u8(entry);
            green = dib.u8(entry + 1);
            red = dib.u8(entry + 2);
        }
        // Without an alpha channel the mask decides: a set bit makes the pixel transparent, and
        // premultiplying then scales its colour to 0.
        if (!alpha_channel && masked(x, y))
            alpha = 0;
        return premultiplied(blue, green, red, alpha);
    }

    // True when a 32-bit image carries its transparency in its alpha bytes;
    // images whose alpha bytes are all zero use the mask, as older files do.
    bool has_alpha_channel() const
    {
        // Only a 32-bit image has alpha bytes; the scan stops at the first non-zero one, so the
        // row order does not matter.
        if (bits != 32)
            return false;
        for (std::uint32_t y = 0; y < height; ++y)
            for (std::uint32_t x = 0; x < width; ++x)
                if (dib.u8(pixels_at + std::size_t{row_bytes} * y + 4 * std::size_t{x} + 3) != 0)
                    return true;
        return false;
    }

    std::uint32_t width = 0;
    std::uint32_t height = 0;

private:
    bool masked(std::uint32_t x, std::uint32_t y) const
    {
        const std::size_t row = mask_at + std::size_t{mask_row_bytes} * (height - 1 - y);
        // Mask bits are also packed from the high bit: x = 9 is byte 1, shift 7 - 1 = 6.
        return (dib.u8(row + x / 8) >> (7 - x % 8) & 1) != 0;
    }

    // This is a reference: the byte_range must outlive the bitmap, as it does in parse_cursor.
    const byte_range& dib;
    std::uint32_t bits = 0;
    std::uint32_t palette_size = 0;
    std::size_t palette_at = 0;
    std::size_t pixels_at = 0;
    std::uint32_t row_bytes = 0;
    std::size_t mask_at = 0;
    std::uint32_t mask_row_bytes = 0;
};

} // namespace

cursor_image parse_cursor(const std::string& bytes)
{
    const byte_range file(bytes, 0, bytes.size());
    // The header needs reserved word 0, type 2 and a non-zero image count. Only the first
    // directory entry, at byte 6, is read.
    if (file.u16(0) != 0 || file.u16(2) != 2 || file.u16(4) == 0)
        malformed("not a cursor file");
    const std::uint32_t length = file.u32(14);
    const std::uint32_t offset = file.u32(18);
    // The check is written as length > size - offset so that offset + length cannot overflow.
    if (offset > bytes.size() || length > bytes.size() - offset)
        malformed("cursor image outside the file");
    const byte_range dib(bytes, offset, offset + length);
    const bitmap image(dib);

    cursor_image result;
    result.width = image.width;
    result.height = image.height;
    // In a cursor's directory entry, the fields at 10 and 12 hold the hot spot.
    result.xhot = file.u16(10);
    result.yhot = file.u16(12);
    if (result.xhot >= result.width || result.yhot >= result.height)
        malformed("hot spot outside the cursor");
    // This is decided once for the whole image, so every pixel takes its transparency from the
    // same source.
    const bool alpha_channel = image.has_alpha_channel();
    result.pixels.reserve(std::size_t{image.width} * image.height);
    for (std::uint32_t y = 0; y < image.height; ++y)
        for (std::uint32_t x = 0; x < image.width; ++x)
            result.pixels.push_back(image.pixel(x, y, alpha_channel));
    return result;
}

cursor_image read_cursor_file(const boost::filesystem::path& path)
{
    std::string bytes;
    const file_read got = read_file(path, bytes, max_file_size);
    // A file over 4 MiB is reported as malformed input, not as a read error.
    if (got.outcome == file_read::too_large)
        malformed("cursor file too large");
    // Any other failure carries read_file's error code, with the path as the message.
    if (!got)
        throw std::system_error(got.problem, path.string());
    return parse_cursor(bytes);
}

} // namespace os
