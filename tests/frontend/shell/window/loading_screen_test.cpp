/*
 * Checks the loading screen's layout: the throbber sits 58 pixels in from the bottom-right corner,
 * and the logo is centred.
 */
#include "frontend/shell/window/loading_screen.h"

#include <gtest/gtest.h>

TEST(LoadingScreen, LayoutOnTheReferenceWindow)
{
    const loading_layout at_1600 = layout_loading_screen(1600, 1200);
    EXPECT_EQ(at_1600.throbber_left, 1542u);
    EXPECT_EQ(at_1600.throbber_top, 1142u);
    EXPECT_EQ(at_1600.throbber_size, 58u);
    EXPECT_EQ(at_1600.logo_left, 544u);
    EXPECT_EQ(at_1600.logo_top, 344u);
    EXPECT_EQ(at_1600.logo_size, 512u);

    // The logo follows the height, truncated; each half is an integer division.
    const loading_layout at_1024 = layout_loading_screen(1024, 768);
    // 512 scaled by 768/1200 is 327.68, truncated to 327; its half, 163, is taken off the centre
    // 512 and 384.
    EXPECT_EQ(at_1024.logo_size, 327u);
    EXPECT_EQ(at_1024.logo_left, 512u - 163u);
    EXPECT_EQ(at_1024.logo_top, 384u - 163u);
    // 1024 - 58: the throbber keeps its 58-pixel offset at the smaller size.
    EXPECT_EQ(at_1024.throbber_left, 966u);
}
