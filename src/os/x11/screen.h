#ifndef VRDN_OS_X11_SCREEN_H
#define VRDN_OS_X11_SCREEN_H

#include "os/render_config.h"

#include "os/x11/x11_types.h"

namespace os {

// The size of the primary display's current mode: the primary output's mode
// where XRandR tells it, else the size of the default screen; 0 x 0 when
// there is no display.
video_mode get_primary_screen_resolution(display_handle display);

// The same on a connection of its own to the default display ($DISPLAY).
video_mode get_primary_screen_resolution();

} // namespace os

#endif
