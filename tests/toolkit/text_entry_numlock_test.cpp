// The keypad of a text entry under the display's Num Lock, read through the
// platform layer.

#include "text_entry_support.h"

#include "os/x11/keys.h"

#include <OGRE/OgreRenderTarget.h>

#include <gtest/gtest.h>

// Last: the X headers define names (None, Bool, Screen) that others use.
#include <X11/XKBlib.h>
#include <X11/keysym.h>

using toolkit_test::place_entry;
using toolkit_test::press;

namespace {

// Locks or unlocks Num Lock on the window's display.
void lock_numlock(Display* display, unsigned mask, bool on)
{
    XkbLockModifiers(display, XkbUseCoreKbd, mask, on ? mask : 0);
    XSync(display, False);
}

} // namespace

TEST(TextEntryNumLock, TheKeypadFollowsTheDisplaysNumLock)
{
    toolkit_test::Screen screen;
    Display* display = nullptr;
    screen.manager.render_target.getCustomAttribute("XDISPLAY", &display);
    ASSERT_NE(display, nullptr);
    const unsigned mask = XkbKeysymToModifiers(display, XK_Num_Lock);
    if (mask == 0)
        GTEST_SKIP() << "the keyboard map has no Num Lock";
    screen.manager.numlock_function = [display] { return os::get_numlock_state(display); };
    auto entry = place_entry(screen.manager, "");

    lock_numlock(display, mask, true);
    EXPECT_TRUE(os::get_numlock_state(display));
    entry->typed(press(OIS::KC_NUMPAD7));
    EXPECT_EQ(entry->text, "7");

    lock_numlock(display, mask, false);
    EXPECT_FALSE(os::get_numlock_state(display));
    entry->typed(press(OIS::KC_NUMPAD7));
    EXPECT_EQ(entry->text, "7");
}
