// Sizes, places and font sizes of the right type that the toolkit cannot draw
// as scripts give them: NaN and infinite sizes and negative font sizes are
// refused and change nothing; sizes, places (given or computed from finite
// anchors) and font sizes beyond what the engine draws are clamped, each with
// one warning; captions and texts on such widgets draw into textures of a
// bounded size, and the window goes on rendering.

#include "script_screen.h"

#include "support/test_support.h"
#include "toolkit/button.h"
#include "toolkit/text_area.h"

#include <OGRE/OgreTexture.h>
#include <OGRE/Overlay/OgreOverlayContainer.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using WidgetBounds = ScriptScreen;

const char* const picture = "pic = dulo.create_widget{'image', 'pic', base = 'test/wide', x = {0}, y = {0}} ";
const char* const button =
    "b = dulo.create_widget{'button', 'b', base = 'ui/auto/button', text = 'Go', font_size = 20, x = {0}, y = {0}} ";

// The widget's size as `get_size` reads it: "<w> <h>".
const char* const read_size = " local size = toolkit.get_size(h) got = string.format('%g %g', size.w, size.h)";

} // namespace

TEST_F(WidgetBounds, RefusedSizesAndFontSizesChangeNothing)
{
    struct Case {
        const char* call;
        bool system_call;
        const char* message;
    };
    const Case cases[] = {
        {"toolkit.set_size(pic, 0/0, 80)", false, "toolkit.set_size: w is not a finite number: nan"},
        {"toolkit.set_size(pic, 80, math.huge)", false, "toolkit.set_size: h is not a finite number: inf"},
        {"toolkit.set_size(pic, -1e39)", false, "toolkit.set_size: w is not a finite number: -1e+39"},
        {"dulo.create_widget{'image', 'i', base = 'test/wide', w = 0/0, x = {0}, y = {0}}", true,
         "CreateWidgetCall: w is not a finite number: nan"},
        {"dulo.create_widget{'image', 'i', base = 'test/wide', h = -math.huge, x = {0}, y = {0}}", true,
         "CreateWidgetCall: h is not a finite number: -inf"},
        {"dulo.create_widget{'text', 't', text = 'Hi', size = -1, x = {0}, y = {0}}", true,
         "CreateWidgetCall: size is negative: -1"},
        {"dulo.create_widget{'text_entry', 'e', text = 'Hi', size = -0.5, w = 300, h = 40, x = {0}, y = {0}}", true,
         "CreateWidgetCall: size is negative: -0.5"},
        {"dulo.create_widget{'button', 'b', base = 'ui/auto/button', text = 'Go', font_size = 0/0, x = {0}, y = {0}}",
         true, "CreateWidgetCall: font_size is not a finite number: nan"},
    };
    run(picture);
    const std::string sized = "h = pic" + std::string(read_size);
    run(sized);
    ASSERT_EQ(global("got"), "240 60");
    std::size_t reported = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        const std::uint32_t count = screen.manager.widget_count;
        if (c.system_call) {
            run(c.call);
            EXPECT_EQ(errors().find("Task Error: " + std::string(c.message) + "\n", reported), reported) << errors();
        } else {
            EXPECT_EQ(error_of(c.call), "[string \"test\"]:1: " + std::string(c.message));
        }
        reported = errors().size();
        EXPECT_EQ(screen.manager.widget_count, count);
        run(sized);
        EXPECT_EQ(global("got"), "240 60");
    }
}

TEST_F(WidgetBounds, ValuesBeyondWhatTheToolkitDrawsAreClampedWithOneWarning)
{
    struct Case {
        const char* script;
        const char* size;
        float left;
        const char* warning;
    };
    const Case cases[] = {
        {"h = b toolkit.set_size(h, 1e12, 80)", "8192 80", 0, "width of 1e+12 reference pixels taken as 8192"},
        {"h = b toolkit.set_size(h, 80, 1e30)", "80 8192", 0, "height of 1e+30 reference pixels taken as 8192"},
        {"h = b toolkit.animate(h, 'w', 1e12, 0.5, 0, 'linear')", "8192 ", 0,
         "toolkit.animate: target 1e+12 taken as 8192"},
        {"h = b toolkit.animate(h, 'x', 1e36, 0.5, 0, 'linear')", nullptr, 1048576,
         "toolkit.animate: target 1e+36 taken as 655.36"},
        {"h = b toolkit.animate(h, 'y', -1e36, 0.5, 0, 'quadin')", nullptr, 0,
         "toolkit.animate: target -1e+36 taken as -873.813"},
        {"h = dulo.create_widget{'image', 'i', base = 'test/wide', w = 1e12, x = {0}, y = {0}}", "8192 60", 0,
         "width of 1e+12 reference pixels taken as 8192"},
        // Finite anchors whose place is not.
        {"h = b toolkit.set_position(h, {0, 0, 3e38, 0}, {0})", nullptr, 1048576,
         "left at 4.8e+41 pixels taken as 1.04858e+06"},
        {"h = dulo.create_widget{'image', 'i', base = 'test/wide', x = {-3e38, b, 1, 0}, y = {0}}", "240 60",
         1048576, "left at 7.2e+40 pixels taken as 1.04858e+06"},
        {"h = dulo.create_widget{'text', 't', text = 'Hi', size = 2000, x = {0}, y = {0}}", nullptr, 0,
         "CreateWidgetCall: size of 2000 taken as 1200"},
        {"h = dulo.create_widget{'button', 'g', base = 'ui/auto/button', text = 'Go', font_size = 100000, "
         "x = {0}, y = {0}}",
         nullptr, 0, "CreateWidgetCall: font_size of 100000 taken as 1200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        run(button);
        ASSERT_EQ(errors(), "");
        ClogCapture clog;
        run(c.script);
        for (int second = 0; second < 2; ++second) {
            now += 1.0;
            frame();
        }
        run(read_size);
        EXPECT_EQ(errors(), "");
        // Font files read for the first time write a line each.
        EXPECT_EQ(count_of(clog.text(), "logging::warning") - count_of(clog.text(), "\tnot in cache, loading: "), 1u)
            << clog.text();
        EXPECT_EQ(count_of(clog.text(), std::string(c.warning) + "\n"), 1u) << clog.text();
        if (c.size) {
            EXPECT_EQ(global("got").substr(0, std::string(c.size).size()), c.size);
        }
        EXPECT_EQ(widget("h").container->getLeft(), c.left);
        run("if h ~= b then dulo.destroy(h) end dulo.destroy(b)");
    }
    // The font sizes were taken as the largest one.
    run("h = dulo.create_widget{'text', 't', text = 'Hi', size = 1200, x = {0}, y = {0}}"
        " big = dulo.create_widget{'text', 'u', text = 'Hi', size = 5000, x = {0}, y = {0}}");
    EXPECT_EQ(widget("big").pixel_width, widget("h").pixel_width);
    EXPECT_EQ(widget("big").pixel_height, widget("h").pixel_height);
}

// The reported crash: a caption drawn into a texture of the button's pixel
// size after the button was made a trillion pixels wide.
TEST_F(WidgetBounds, ACaptionOnAHugeButtonDrawsIntoABoundedTexture)
{
    for (const char* grow : {"toolkit.set_size(b, 1e12, 80)", "toolkit.animate(b, 'w', 1e12, 0.1, 0, 'linear')"}) {
        SCOPED_TRACE(grow);
        run(std::string(button) + grow);
        now += 1.0;
        frame();
        run("toolkit.set_text(b, '{white}Hello')");
        frame();
        EXPECT_EQ(errors(), "");
        const auto& caption = dynamic_cast<Toolkit::Button&>(widget("b")).caption_texture;
        ASSERT_TRUE(caption);
        EXPECT_EQ(caption->getWidth(), 4096u);
        EXPECT_LE(caption->getHeight(), 4096u);
        run("dulo.destroy(b)");
    }
}

// A text far wider than a texture holds, at a font size beyond the largest:
// drawn at the largest size into a texture no larger than the largest side,
// which the widget shows one texel per reference pixel.
TEST_F(WidgetBounds, ALargeTextDrawsIntoATextureNoLargerThanTheWidget)
{
    run("h = dulo.create_widget{'text', 't', text = '{white}Hello world', size = 2000, nowrap = true, "
        "x = {0}, y = {0}}");
    frame();
    EXPECT_EQ(errors(), "");
    const Layout::area_data measured =
        screen.manager.engine.draw_text("{white}Hello world", 1200, {0, 0, 0, 0}, nullptr, true, true);
    ASSERT_GT(measured.width, 4096u);
    const auto& text = dynamic_cast<Toolkit::TextArea&>(widget("h"));
    EXPECT_EQ(text.texture->getWidth(), 4096u);
    EXPECT_EQ(text.texture->getHeight(), measured.height);
    EXPECT_NEAR(text.container->getWidth(), 4096.0f, 0.01f);
}
