#ifndef VRDN_OS_CURSOR_FILE_H
#define VRDN_OS_CURSOR_FILE_H

#include <boost/filesystem/path.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace os {

// A cursor image as Xcursor takes it: ARGB values with premultiplied alpha,
// rows top to bottom, and the hot spot.
struct cursor_image {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t xhot = 0;
    std::uint32_t yhot = 0;
    std::vector<std::uint32_t> pixels;
};

// Reads the first image of a ".cur" file's content: an uncompressed bitmap
// of 1, 4, 8, 24 or 32 bits per pixel with its transparency mask, at most 256
// by 256 pixels. Throws std::system_error (EINVAL) for anything else.
cursor_image parse_cursor(const std::string& bytes);

// Reads a ".cur" file as read_file.h opens files from outside. Throws
// std::system_error: why the file cannot be opened or read (a FIFO, a device
// or a folder: os::file_error::not_regular), or as `parse_cursor`.
cursor_image read_cursor_file(const boost::filesystem::path& path);

} // namespace os

#endif
