#ifndef VRDN_OS_X11_CURSOR_H
#define VRDN_OS_X11_CURSOR_H

#include <boost/filesystem/path.hpp>

#include "os/x11/x11_types.h"

#include <string>

namespace os {

// Sets the window's cursor from NAME.cur in the folder `cursors` of the
// package data folder, loading the file on every call. A name must be plain
// (letters, digits, "_" and "-"). Failures are logged and leave the window's
// cursor as it was; only a failure to find the executable's path throws.
// Nothing is kept: the window holds its cursor, which goes with the window
// (or its display connection).
void set_custom_cursor(display_handle display, window_handle window, std::string name);

// The same with the cursor files taken from `folder`.
void set_custom_cursor(display_handle display, window_handle window, const boost::filesystem::path& folder, std::string name);

} // namespace os

#endif
