/*
 * Reads Num Lock from the X keyboard extension's named indicator, and reports Ctrl from whichever
 * OIS keyboard was last registered in a file-level pointer.
 */
#include "os/x11/keys.h"

#include <OIS/OISKeyboard.h>
#include <X11/XKBlib.h>

namespace os {
namespace {

const OIS::Keyboard* tracked_keyboard = nullptr;

} // namespace

bool get_numlock_state(display_handle display)
{
    Bool lit = False;
    const Atom indicator = XInternAtom(display, "Num Lock", False);
    // A failed query counts as unlit.
    if (!XkbGetNamedIndicator(display, indicator, nullptr, &lit, nullptr, nullptr))
        return false;
    return lit;
}

void track_keyboard(const OIS::Keyboard* keyboard)
{
    tracked_keyboard = keyboard;
}

bool get_ctrl_state()
{
    return tracked_keyboard && tracked_keyboard->isModifierDown(OIS::Keyboard::Ctrl);
}

} // namespace os
