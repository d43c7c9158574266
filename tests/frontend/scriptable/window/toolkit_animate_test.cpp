// toolkit.animate on the test's clock: places, sizes, curves, delays,
// argument errors, and fades with their sound.

#include "script_screen.h"

#include "interpolation/controller.h"
#include "support/test_support.h"
#include "toolkit/sound.h"

#include <OGRE/Overlay/OgreOverlayContainer.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// An image of "test/wide" (240 x 60) at (100, 300) as `h`.
const char* const image = "h = dulo.create_widget{'image', 'pic', base = 'test/wide', "
                          "x = {0, 0, 0, 100}, y = {0, 0, 0, 300}} ";

using ToolkitAnimate = ScriptScreen;

} // namespace

// Each case builds a fresh image at (100, 300) with the clock at 0, starts one animation and sets
// the clock. It then runs one frame and checks the widget, and destroys it so the next case can
// reuse the name. Places are fractions of the 1600 x 1200 screen: x to 0.25 ends at 400, and y to
// 0.5 is 450 halfway from 300 to 600. A height on 'quadin' grows with the square of the time: 60 +
// 60 × 0.5² = 75.
TEST_F(ToolkitAnimate, AttributesCurvesAndDelays)
{
    // call is the Lua expression assigned to `animation`; time is the clock at the one frame;
    // check inspects the widget after that frame.
    struct Case {
        const char* call;
        double time;
        std::function<void(const Toolkit::Widget&)> check;
    };
    // With a 2 second delay the image holds at 100 until the clock reaches 2.0. At 2.5 it is
    // halfway through its one second: 100 + (400 − 100) × 0.5 = 250.
    const Case cases[] = {
        {"toolkit.animate(h, 'x', 0.25, 1, 0, 'linear')", 1.0,
         [](const Toolkit::Widget& w) { EXPECT_FLOAT_EQ(w.container->getLeft(), 400); }},
        {"toolkit.animate(h, 'y', 0.5, 1, 0, 'linear')", 0.5,
         [](const Toolkit::Widget& w) { EXPECT_FLOAT_EQ(w.container->getTop(), 450); }},
        {"toolkit.animate(h, 'w', 600, 1, 0, 'linear')", 1.0,
         [](const Toolkit::Widget& w) {
             // vw is the width over 1200, 600 / 1200 = 0.5, while the height keeps the texture's
             // 60.
             EXPECT_DOUBLE_EQ(w.vw, 0.5);
             EXPECT_DOUBLE_EQ(w.vh, 60.0 / 1200);
             EXPECT_EQ(w.pixel_width, 600u);
         }},
        {"toolkit.animate(h, 'h', 120, 1, 0, 'quadin')", 0.5,
         [](const Toolkit::Widget& w) { EXPECT_EQ(w.pixel_height, 75u); }},
        // The end value from the start.
        {"toolkit.animate(h, 'x', 0.25, 1, 0, 'constant')", 0.1,
         [](const Toolkit::Widget& w) { EXPECT_FLOAT_EQ(w.container->getLeft(), 400); }},
        // Back near the start at the end.
        {"toolkit.animate(h, 'x', 0.25, 1, 0, 'sine')", 1.0,
         [](const Toolkit::Widget& w) { EXPECT_NEAR(w.container->getLeft(), 100, 0.01); }},
        // Two seconds before it starts.
        {"toolkit.animate(h, 'x', 0.25, 1, 2, 'linear')", 1.5,
         [](const Toolkit::Widget& w) { EXPECT_FLOAT_EQ(w.container->getLeft(), 100); }},
        {"toolkit.animate(h, 'x', 0.25, 1, 2, 'linear')", 2.5,
         [](const Toolkit::Widget& w) { EXPECT_FLOAT_EQ(w.container->getLeft(), 250); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " at " + std::to_string(c.time));
        // An animation starts from the clock at the call, so the clock goes back to 0 before each
        // case.
        now = 0.0;
        run(std::string(image) + "animation = " + c.call);
        // A call that raised has nothing to check, so the case stops here.
        ASSERT_EQ(errors(), "");
        now = c.time;
        frame();
        c.check(widget("h"));
        run("dulo.destroy(h)");
    }
}

TEST_F(ToolkitAnimate, EachCallAnswersAFreshHandleAtOnce)
{
    run(std::string(image) + R"(first = toolkit.animate(h, "x", 0.25, 1, 0, "linear")
                                second = toolkit.animate(h, "y", 0.25, 1, 0, "linear"))");
    // Handles come back from the call itself, before any frame, and two calls in a row take
    // consecutive numbers.
    EXPECT_EQ(std::stod(global("second")), std::stod(global("first")) + 1);
}

// The cases show that the types of arguments 4, 5, 6 and 8 are reported before argument 3.
TEST_F(ToolkitAnimate, RefusedCallsBuildNothing)
{
    run(std::string(image));
    // An alpha animation swaps the widget's material, as the fade test shows, so an unchanged name
    // means no fade was set up.
    const std::string material = widget("h").container->getMaterialName();
    const std::pair<const char*, const char*> cases[] = {
        {"toolkit.animate(h)", "bad argument #2"},
        {"toolkit.animate(h, 'x', nil, nil)", "bad argument #4"},
        {"toolkit.animate(h, 'x', nil, 1, nil)", "bad argument #5"},
        {"toolkit.animate(h, 'x', nil, 1, 0, nil)", "bad argument #6"},
        {"toolkit.animate(h, 'x', nil, 1, 0, 'linear', nil, {})", "bad argument #8"},
        {"toolkit.animate(h, 'x', nil, 1, 0, 'linear')", "bad argument #3"},
        {"toolkit.animate(h, 'alpha', 1, 1, 0, 'linear')", "bad argument #7"},
        {"toolkit.animate(h, 'X', 1, 1, 0, 'linear')", "Invalid attribute X"},
        {"toolkit.animate(h, 'x', 1, 1, 0, 'Linear')", "Invalid interpolator name: Linear"},
        {"toolkit.animate(h, 'alpha', 1, 1, 0, 'Linear', 0, 'sfx')", "Invalid interpolator name: Linear"},
        {"toolkit.animate(h, 'x', 1, 1, 0, 'spherical')", "Invalid interpolator name: spherical"},
    };
    for (const auto& [call, message] : cases) {
        SCOPED_TRACE(call);
        // The counter is read before each call: a refused call must not use up a handle.
        const std::uint64_t handles = Interpolation::Controller::next_handle;
        const std::string raised = error_of(call);
        EXPECT_NE(raised.find(message), std::string::npos) << raised;
        EXPECT_EQ(Interpolation::Controller::next_handle, handles);
        EXPECT_EQ(widget("h").container->getMaterialName(), material);
    }
    // Argument 7 is read for "alpha" only; argument 8 may be a number.
    EXPECT_EQ(error_of("toolkit.animate(h, 'x', 1, 1, 0, 'linear', {}, 5)"), "ok");
    EXPECT_EQ(errors(), "");
}

// The group moves to 0.25 × 1600 = 400 and carries h along, and h's own offset of 100 puts it at
// 500.
TEST_F(ToolkitAnimate, AContainerTakesItsChildrenAndAGoneWidgetEndsItsAnimation)
{
    run(std::string(image) + R"(
        group = dulo.create_widget{"container", "group", w = 400, h = 400, x = {0}, y = {0}}
        toolkit.add_to_container(group, {h})
        toolkit.animate(group, "x", 0.25, 1, 0, "linear"))");
    now = 1.0;
    frame();
    EXPECT_FLOAT_EQ(widget("group").container->getLeft(), 400);
    EXPECT_FLOAT_EQ(widget("h").container->getLeft(), 500);
    // This animation starts at clock 1.0 with a 1 second delay, so it has not begun when h is
    // destroyed.
    run("toolkit.animate(h, 'y', 0.5, 1, 1, 'linear') dulo.destroy(h)");
    // The capture is made before the frames so that the controller's log line about the destroyed
    // widget is caught.
    ClogCapture clog;
    // 2.5 falls within the animation's run, from 2.0 to 3.0, so the frames reach the controller of
    // the destroyed widget.
    now = 2.5;
    frame();
    frame();
    EXPECT_NE(clog.text().find("invalid controller, killing id controller:"), std::string::npos) << clog.text();
    EXPECT_EQ(errors(), "");
}

// play_sound is swapped for a recorder of name, loops and priority. The saved player is put back
// after the last frame, so later tests get it again.
TEST_F(ToolkitAnimate, AFadeOutEndsHiddenWithTheWidgetsSound)
{
    std::vector<std::tuple<std::string, int, double>> sounds;
    const Toolkit::sound_player saved = Toolkit::play_sound;
    Toolkit::play_sound = [&sounds](const std::string& name, int loops, double priority) {
        sounds.emplace_back(name, loops, priority);
    };
    run(std::string(image) + "toolkit.set_sfx_name(h, 'click')");
    Toolkit::Widget& faded = widget("h");
    const std::string own = faded.container->getMaterialName();
    // Argument 7, required for 'alpha', is 0 here, and 'sfx' as argument 8 makes the widget's own
    // sound play.
    run("toolkit.animate(h, 'alpha', 1, 1, 0, 'linear', 0, 'sfx')");
    // While the fade runs, the widget shows a material other than its own.
    EXPECT_NE(faded.container->getMaterialName(), own);
    now = 0.5;
    frame();
    EXPECT_TRUE(faded.container->isVisible());
    now = 1.0;
    frame();
    Toolkit::play_sound = saved;
    // At the end the element is hidden, yet the widget's hidden flag stays false and its first
    // material is back.
    EXPECT_FALSE(faded.container->isVisible());
    EXPECT_FALSE(faded.hidden);
    EXPECT_EQ(faded.container->getMaterialName(), own);
    // Exactly one sound was played: the widget's 'click', with 1 loop and priority 5.
    EXPECT_EQ(sounds, (std::vector<std::tuple<std::string, int, double>>{{"click", 1, 5.0}}));
    EXPECT_EQ(errors(), "");
}
