/*
 * With DISPLAY unset, the screen resolution is 0 by 0, both without an argument and with a null
 * display.
 */
#include "os/x11/screen.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

TEST(Screen, NoDisplayGivesZeroByZero)
{
    ScopedFolder display("DISPLAY");
    ::unsetenv("DISPLAY");
    EXPECT_EQ(os::get_primary_screen_resolution(), os::video_mode(0, 0));
    EXPECT_EQ(os::get_primary_screen_resolution(nullptr), os::video_mode(0, 0));
}
