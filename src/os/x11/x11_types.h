#ifndef VRDN_OS_X11_X11_TYPES_H
#define VRDN_OS_X11_X11_TYPES_H

// The X types the window services take, named without including Xlib, whose
// macros (None, Bool, Status, ...) clash with names of other libraries.
struct _XDisplay;

namespace os {

// Xlib's Display*.
using display_handle = ::_XDisplay*;
// Xlib's Window.
using window_handle = unsigned long;

} // namespace os

#endif
