#include "frontend/shell/window/ogre_config.h"
#include "os/read_file.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <iostream>

namespace {

Ogre::ConfigOption option(const char* name, const char* current, Ogre::StringVector values)
{
    Ogre::ConfigOption made;
    made.name = name;
    made.currentValue = current;
    made.possibleValues = std::move(values);
    made.immutable = false;
    return made;
}

// The options as OpenGL offers them (modes without a colour depth).
Ogre::ConfigOptionMap gl_options(Ogre::StringVector modes)
{
    Ogre::ConfigOptionMap options;
    options["Video Mode"] = option("Video Mode", modes.empty() ? "800 x 600" : modes.back().c_str(), modes);
    options["Full Screen"] = option("Full Screen", "No", {"No", "Yes"});
    options["FSAA"] = option("FSAA", "0", {"0", "4"});
    options["VSync"] = option("VSync", "No", {"No", "Yes"});
    return options;
}

} // namespace

TEST(OgreConfig, DefaultModeIsTheScreensOrTheFirstWideEnough)
{
    struct Case {
        Ogre::StringVector modes;
        os::video_mode screen;
        const char* expected;
    };
    const Case cases[] = {
        // The screen's size in 32-bit colour; the last of two such modes wins.
        {{"800 x 600 @ 32-bit colour", "1920 x 1080 @ 16-bit colour", "1920 x 1080 @ 32-bit colour",
          "1280 x 1024 @ 32-bit colour"},
         {1920, 1080}, "1920 x 1080 @ 32-bit colour"},
        {{"1920 x 1080 @ 32-bit colour", "1920 x 1080 @ 32-bit colour (60 Hz)"}, {1920, 1080},
         "1920 x 1080 @ 32-bit colour (60 Hz)"},
        // No depth in the list: the size alone decides.
        {{"800 x 600", "1024 x 768", "1600 x 1200"}, {1600, 1200}, "1600 x 1200"},
        // The screen's size is not offered, or too narrow: the first mode at least 1024 wide.
        {{"800 x 600", "1024 x 768", "1280 x 1024"}, {1366, 768}, "1024 x 768"},
        {{"800 x 600", "1023 x 768", "1280 x 1024"}, {800, 600}, "1280 x 1024"},
        // Every mode too narrow: the current one stands.
        {{"640 x 480", "800 x 600"}, {800, 600}, "800 x 600"},
    };
    for (const Case& c : cases) {
        Ogre::ConfigOptionMap options = gl_options(c.modes);
        apply_config_defaults(options, c.screen);
        const Ogre::ConfigOption& mode = options["Video Mode"];
        EXPECT_EQ(mode.currentValue, c.expected);
        for (const Ogre::String& value : mode.possibleValues)
            EXPECT_GE(os::get_config_resolution(value).first, 1024u) << value;
    }
}

TEST(OgreConfig, DefaultsOfTheOtherOptions)
{
    Ogre::ConfigOptionMap options = gl_options({"1024 x 768"});
    options["Floating-point mode"] = option("Floating-point mode", "Fastest", {"Fastest", "Consistent"});
    apply_config_defaults(options, {1024, 768});
    EXPECT_EQ(options["Full Screen"].currentValue, "Yes");
    EXPECT_FALSE(options["Full Screen"].immutable);
    EXPECT_EQ(options["VSync"].currentValue, "Yes");
    EXPECT_TRUE(options["VSync"].immutable);
    EXPECT_EQ(options["Floating-point mode"].currentValue, "Consistent");
    EXPECT_TRUE(options["Floating-point mode"].immutable);
    EXPECT_EQ(options["FSAA"].currentValue, "0");
    // A render system without some of the options is left without them.
    EXPECT_EQ(gl_options({}).count("Floating-point mode"), 0u);
}

TEST(OgreConfig, DefaultsPassTheCheck)
{
    Ogre::ConfigOptionMap options = gl_options({"800 x 600", "1600 x 1200"});
    options["Video Mode"].currentValue = "640 x 480";
    apply_config_defaults(options, {1600, 1200});
    StreamCapture err(std::cerr);
    EXPECT_TRUE(check_config(options));
    EXPECT_EQ(err.text(), "");
}

TEST(OgreConfig, DefaultsReplaceValuesThatAreNotOffered)
{
    Ogre::ConfigOptionMap options = gl_options({"1024 x 768"});
    options["FSAA"].currentValue = "99";
    options["Display Frequency"] = option("Display Frequency", "0 Hz", {"N/A"});
    options["Empty"] = option("Empty", "kept", {});
    apply_config_defaults(options, {1024, 768});
    EXPECT_EQ(options["FSAA"].currentValue, "0");
    EXPECT_EQ(options["Display Frequency"].currentValue, "N/A");
    EXPECT_EQ(options["Empty"].currentValue, "kept");
}

TEST(OgreConfig, CheckListsEveryBadOptionInNameOrder)
{
    Ogre::ConfigOptionMap options = gl_options({"1024 x 768"});
    options["VSync"].currentValue = "Maybe";
    options["FSAA"].currentValue = "99";
    StreamCapture err(std::cerr);
    EXPECT_FALSE(check_config(options));
    EXPECT_EQ(err.text(), "::: Ogre option : FSAA set to invalid value of : 99\n"
                         "::: Ogre option : VSync set to invalid value of : Maybe\n");
}

TEST(OgreConfig, WindowValuesComeFromTheOptions)
{
    Ogre::ConfigOptionMap options = gl_options({"1280 x 1024"});
    options["Full Screen"].currentValue = "Yes";
    options["FSAA"].currentValue = "4";
    Ogre::NameValuePairList params{{"border", "fixed"}, {"monitorIndex", "0"}};
    os::video_mode size;
    bool fullscreen = false;
    populate_window_vars(options, size, fullscreen, params);
    EXPECT_EQ(size, os::video_mode(1280, 1024));
    EXPECT_TRUE(fullscreen);
    EXPECT_EQ(params, (Ogre::NameValuePairList{{"border", "fixed"}, {"monitorIndex", "0"}, {"FSAA", "4"}}));

    options.erase("FSAA");
    options["Full Screen"].currentValue = "yes";
    Ogre::NameValuePairList bare;
    populate_window_vars(options, size, fullscreen, bare);
    EXPECT_FALSE(fullscreen);
    EXPECT_TRUE(bare.empty());
}

// A value that ogre.cfg could not give back as it was set is refused: what
// the engine's reader trims or skips, a line break, and a value that takes
// the file past the reader's limit; the file of the longest value taken is
// exactly at the limit.
TEST(OgreConfig, ValuesTheFileCannotGiveBackAreRefused)
{
    const std::string system = "OpenGL Rendering Subsystem";
    const Ogre::ConfigOptionMap options = gl_options({"1024 x 768"});
    // The file as the engine writes it, with FSAA empty.
    std::string file = "Render System=" + system + "\n\n[" + system + "]\n";
    for (const auto& [name, record] : options)
        file += name + "=" + (name == "FSAA" ? std::string() : record.currentValue) + "\n";
    const std::string longest(os::text_file_limit - file.size(), '4');
    const struct {
        std::string value;
        const char* refusal; // null when taken
    } cases[] = {
        {"4\nFull Screen=No", "with a line break"},
        {"4\r", "with a line break"},
        {" 4", "with blanks at its ends"},
        {"4\t", "with blanks at its ends"},
        {"=4", "starting with a separator"},
        {":4", "starting with a separator"},
        {std::string(std::size_t{1} << 20, 'x'), "past the size limit of the file"},
        {longest + "4", "past the size limit of the file"},
        {longest, nullptr},
        {"4 x=y:z#", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const char* refusal = config_value_refusal(system, options, "FSAA", c.value);
        EXPECT_STREQ(refusal, c.refusal) << c.value.substr(0, 20);
    }
}
