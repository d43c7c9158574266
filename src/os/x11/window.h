#ifndef VRDN_OS_X11_WINDOW_H
#define VRDN_OS_X11_WINDOW_H

#include <boost/filesystem/path.hpp>

#include "os/x11/x11_types.h"

#include <string>

namespace os {

// Sets the window's icon (_NET_WM_ICON) from "icon.png" of the package data
// folder. Silent on failure.
void set_window_icon(display_handle display, window_handle window);

// Sets the window's icon from a PNG file. Silent on failure.
void set_window_icon(display_handle display, window_handle window, const boost::filesystem::path& png);

// Sets the window's caption text.
void set_window_title(display_handle display, window_handle window, const std::string& text);

} // namespace os

#endif
