/*
 * Checks the os functions that read render settings from config text. Video mode strings become a
 * width and height, and text that cannot be parsed gives 1024 by 768 plus a logged warning. Full
 * screen is on only for the exact text "Yes". The option and plug-in names are fixed strings.
 */
#include "os/render_config.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

TEST(RenderConfig, VideoModeTexts)
{
    struct Case {
        const char* text;
        os::video_mode mode;
        bool warns;
    };
    // Spaces around x and @ are optional, and a trailing space is accepted. "800 x 600 @" fails
    // because nothing follows the @, yet "1920 x 1080" parses without any @.
    const Case cases[] = {
        {"800 x 600 @ 16-bit colour", {800, 600}, false},
        {"1024 x 768 @ 32-bit colour", {1024, 768}, false},
        {"1280x720@32", {1280, 720}, false},
        {"1920 x 1080", {1920, 1080}, false},
        {"1920 x 1080 ", {1920, 1080}, false},
        {"", {1024, 768}, true},
        {"800 x", {1024, 768}, true},
        {"800 x 600 @", {1024, 768}, true},
        {"wide x tall", {1024, 768}, true},
    };
    for (const Case& c : cases) {
        ClogCapture log;
        EXPECT_EQ(os::get_config_resolution(c.text), c.mode) << c.text;
        const std::string warning = std::string("Could not parse video mode string '") + c.text + "'\n";
        if (c.warns) {
            // The warning must appear after a "(get_config_resolution)\t" prefix; a successful
            // parse must log nothing at all.
            EXPECT_NE(log.text().find("(get_config_resolution)\t" + warning), std::string::npos) << log.text();
        } else {
            EXPECT_EQ(log.text(), "") << c.text;
        }
    }
}

TEST(RenderConfig, FullScreenOnlyForYes)
{
    EXPECT_TRUE(os::get_config_fullscreen("Yes"));
    // The comparison is exact: case and a trailing space both make it false.
    for (const char* value : {"yes", "YES", "No", "", "Yes "})
        EXPECT_FALSE(os::get_config_fullscreen(value)) << value;
}

TEST(RenderConfig, OptionAndPlugInNames)
{
    EXPECT_EQ(os::get_config_resolution_string(), "Video Mode");
    EXPECT_EQ(os::get_config_fullscreen_string(), "Full Screen");
    EXPECT_EQ(os::ogre_rendersystem_name(), "RenderSystem_GL");
}
