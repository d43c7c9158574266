#include "os/x11/window.h"

#include "os/paths.h"
#include "os/read_file.h"
#include "os/x11/detail/x_error_trap.h"

#include <X11/Xatom.h>
#include <png.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace os {
namespace {

// Larger images are refused: no window manager shows an icon that big.
constexpr png_uint_32 max_icon_size = 1024;

// The icon property's data: width, height, then one ARGB value per pixel,
// rows top to bottom, each in a long as Xlib passes 32-bit items. Empty when
// the file cannot be read.
std::vector<unsigned long> read_icon(const boost::filesystem::path& png)
{
    std::string bytes;
    if (!read_file(png, bytes))
        return {};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return {};
    if (image.width == 0 || image.height == 0 || image.width > max_icon_size || image.height > max_icon_size) {
        png_image_free(&image);
        return {};
    }
    image.format = PNG_FORMAT_BGRA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return {};

    std::vector<unsigned long> data;
    data.reserve(2 + pixels.size() / 4);
    data.push_back(image.width);
    data.push_back(image.height);
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        data.push_back(static_cast<unsigned long>(pixels[i + 3]) << 24 | static_cast<unsigned long>(pixels[i + 2]) << 16
                       | static_cast<unsigned long>(pixels[i + 1]) << 8 | pixels[i]);
    return data;
}

} // namespace

void set_window_icon(display_handle display, window_handle window)
{
    boost::filesystem::path png;
    try {
        png = paths::pkgdatadir() / "icon.png";
    } catch (const std::runtime_error&) {
        return;
    }
    set_window_icon(display, window, png);
}

void set_window_icon(display_handle display, window_handle window, const boost::filesystem::path& png)
{
    const std::vector<unsigned long> data = read_icon(png);
    if (data.empty())
        return;
    x_error_trap trap(display);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(data.data()),
                    static_cast<int>(data.size()));
}

void set_window_title(display_handle display, window_handle window, const std::string& text)
{
    XStoreName(display, window, text.c_str());
    XFlush(display);
}

} // namespace os
