#include "os/x11/cursor.h"

#include "os/cursor_file.h"
#include "os/paths.h"
#include "os/x11/detail/x_error_trap.h"

#include "core/logging.h"

#include <X11/Xcursor/Xcursor.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <memory>
#include <system_error>

namespace os {
namespace {

bool is_plain_name(const std::string& name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

// Makes an X cursor of the image; None when the server refuses it, with the
// error in `error`.
Cursor load_cursor(Display* display, const cursor_image& image, int& error)
{
    const std::unique_ptr<XcursorImage, decltype(&XcursorImageDestroy)> pixels(
        XcursorImageCreate(static_cast<int>(image.width), static_cast<int>(image.height)), XcursorImageDestroy);
    if (!pixels) {
        error = ENOMEM;
        return None;
    }
    pixels->xhot = image.xhot;
    pixels->yhot = image.yhot;
    std::copy(image.pixels.begin(), image.pixels.end(), pixels->pixels);

    x_error_trap trap(display);
    const Cursor cursor = XcursorImageLoadCursor(display, pixels.get());
    error = trap.sync();
    if (cursor == None || error != 0) {
        if (cursor != None)
            XFreeCursor(display, cursor);
        error = error != 0 ? error : EINVAL;
        return None;
    }
    return cursor;
}

} // namespace

void set_custom_cursor(display_handle display, window_handle window, std::string name)
{
    set_custom_cursor(display, window, paths::pkgdatadir() / "cursors", std::move(name));
}

void set_custom_cursor(display_handle display, window_handle window, const boost::filesystem::path& folder, std::string name)
{
    // A name that is not plain could reach outside the cursor folder.
    if (!is_plain_name(name)) {
        VRDN_WARNING << "failed to load custom mouse cusor: " << EINVAL;
        return;
    }
    cursor_image image;
    try {
        image = read_cursor_file(folder / (name + ".cur"));
    } catch (const std::system_error& error) {
        VRDN_WARNING << "failed to load custom mouse cusor: " << error.code().value();
        return;
    }
    int error = 0;
    const Cursor cursor = load_cursor(display, image, error);
    if (cursor == None) {
        VRDN_WARNING << "failed to load custom mouse cusor: " << error;
        return;
    }

    // The window keeps the cursor in the server for as long as it shows it,
    // so the id is freed at once: nothing outlives the call, whatever becomes
    // of the window or its display connection afterwards.
    x_error_trap trap(display);
    XDefineCursor(display, window, cursor);
    XFreeCursor(display, cursor);
    error = trap.sync();
    if (error != 0)
        VRDN_WARNING << "failed to set custom mouse cursor: " << error;
}

} // namespace os
