#ifndef VRDN_OS_X11_KEYS_H
#define VRDN_OS_X11_KEYS_H

#include "os/x11/x11_types.h"

namespace OIS {
class Keyboard;
}

namespace os {

// True while the keyboard's Num Lock indicator is lit.
bool get_numlock_state(display_handle display);

// The keyboard whose key state `get_ctrl_state` reports: the input handler's,
// as OIS tracks it (null: none, every key up). The keyboard must outlive its
// tracking.
void track_keyboard(const OIS::Keyboard* keyboard);

// True while a Ctrl key of the tracked keyboard is held down.
bool get_ctrl_state();

} // namespace os

#endif
