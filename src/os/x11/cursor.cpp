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

using cursor_owner = std::shared_ptr<const Cursor>;

// The cursor set last. It is never destroyed: at exit the display may already
// be closed, and closing the connection releases the cursor anyway.
cursor_owner& current_cursor()
{
    static cursor_owner* current = new cursor_owner;
    return *current;
}

bool is_plain_name(const std::string& name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

// Makes an X cursor of the image; the owner frees it when the last copy goes.
cursor_owner load_cursor(Display* display, const cursor_image& image, int& error)
{
    const std::unique_ptr<XcursorImage, decltype(&XcursorImageDestroy)> pixels(
        XcursorImageCreate(static_cast<int>(image.width), static_cast<int>(image.height)), XcursorImageDestroy);
    if (!pixels) {
        error = ENOMEM;
        return nullptr;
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
        return nullptr;
    }
    return cursor_owner(new Cursor(cursor), [display](const Cursor* owned) {
        XFreeCursor(display, *owned);
        delete owned;
    });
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
    cursor_owner cursor = load_cursor(display, image, error);
    if (!cursor) {
        VRDN_WARNING << "failed to load custom mouse cusor: " << error;
        return;
    }

    x_error_trap trap(display);
    XDefineCursor(display, window, *cursor);
    error = trap.sync();
    if (error != 0) {
        VRDN_WARNING << "failed to set custom mouse cursor: " << error;
        return;
    }
    current_cursor() = std::move(cursor);
}

} // namespace os
