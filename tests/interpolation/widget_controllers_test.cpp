// The widget position and size controllers on the interface manager without
// a window.

#include "headless_screen.h"

#include "coro/sched.h"
#include "interpolation/manager.h"
#include "interpolation/widget_controllers.h"
#include "support/orbit_camera.h"
#include "support/test_support.h"
#include "toolkit/container.h"

#include <OGRE/Overlay/OgreOverlay.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using interpolation_test::HeadlessScreen;
using interpolation_test::Panel;

namespace {

// A controller of the panel's element, linear from `from` to `to` over one
// second from time 0.
template <class Kind>
std::shared_ptr<Kind> animation(Toolkit::Manager& manager, const Toolkit::Widget& widget, int axis, double from,
                                double to)
{
    // The arguments after the axis are duration 1.0, then start 0.0. The interpolator is replaced
    // after construction, so the test alone chooses the curve.
    auto made = std::make_shared<Kind>(manager, widget.container->getName(), static_cast<Interpolation::axes>(axis),
                                       1.0, 0.0);
    made->interpolator = Interpolation::Manager::create_interpolator("linear", from, to);
    return made;
}

} // namespace

// The cases imply a 1600 by 1200 target. For x, 0 to 0.25 is 0.125 half way, which is 200 pixels,
// then 400 at the end. For y, 0 to 0.5 gives 300 and 600 from 1200. Width and height both scale by
// the height, so width 0.3 is 360 and height 0.2 is 240. Each case starts from the interpolated
// value, not the panel's own place, which is why x half way is 200 though the panel starts at 100.
TEST(WidgetControllers, PositionsAreFractionsOfTheTargetAndSizesOfItsHeight)
{
    struct Case {
        const char* what;
        std::function<std::shared_ptr<Interpolation::Controller>(Toolkit::Manager&, const Toolkit::Widget&)> make;
        // left, top, width and height in pixels half way and at the end.
        double half[4];
        double end[4];
    };
    using Interpolation::WidgetPositionController;
    using Interpolation::WidgetScaleController;
    const Case cases[] = {
        {"x", [](auto& m, auto& w) { return animation<WidgetPositionController>(m, w, 0, 0.0, 0.25); },
         {200, 300, 120, 120}, {400, 300, 120, 120}},
        {"y", [](auto& m, auto& w) { return animation<WidgetPositionController>(m, w, 1, 0.0, 0.5); },
         {100, 300, 120, 120}, {100, 600, 120, 120}},
        {"w", [](auto& m, auto& w) { return animation<WidgetScaleController>(m, w, 0, 0.1, 0.5); },
         {100, 300, 360, 120}, {100, 300, 600, 120}},
        {"h", [](auto& m, auto& w) { return animation<WidgetScaleController>(m, w, 1, 0.1, 0.3); },
         {100, 300, 120, 240}, {100, 300, 120, 360}},
    };
    // A fresh screen and panel per case keeps one case's moves out of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessScreen screen;
        Panel panel(screen.manager, 100, 300, 120);
        screen.manager.add(&panel, 0);
        const auto controller = c.make(screen.manager, panel);
        const auto place = [&panel] {
            const Ogre::OverlayContainer& element = *panel.container;
            return std::vector<double>{element.getLeft(), element.getTop(), element.getWidth(), element.getHeight()};
        };
        // update reports false before the end and true at start plus duration, 1.0.
        EXPECT_FALSE(controller->update(0.5));
        EXPECT_EQ(place(), std::vector<double>(std::begin(c.half), std::end(c.half)));
        EXPECT_TRUE(controller->update(1.0));
        EXPECT_EQ(place(), std::vector<double>(std::begin(c.end), std::end(c.end)));
    }
}

// Axis 2 is neither of the two handled axes. Each update logs one warning, so updating mid way and
// past the end must leave two copies of the line, while the panel's left and pixel width stay as
// made.
TEST(WidgetControllers, OtherAxesWarnOnEveryStepAndChangeNothing)
{
    HeadlessScreen screen;
    Panel panel(screen.manager, 100, 300, 120);
    screen.manager.add(&panel, 0);
    for (const auto& [controller, message] :
         {std::make_pair(std::static_pointer_cast<Interpolation::Controller>(
                             animation<Interpolation::WidgetPositionController>(screen.manager, panel, 2, 0, 1)),
                         "Bad axis in WidgetPositionController!"),
          std::make_pair(std::static_pointer_cast<Interpolation::Controller>(
                             animation<Interpolation::WidgetScaleController>(screen.manager, panel, 2, 0, 1)),
                         "Bad axis in WidgetScaleController!")}) {
        ClogCapture clog;
        controller->update(0.5);
        controller->update(2.0);
        const std::string line = std::string("(effector)\t") + message + "\n";
        const std::string text = clog.text();
        const std::size_t first = text.find(line);
        ASSERT_NE(first, std::string::npos) << text;
        // The second search starts after the first match, so it succeeds only if the line was
        // logged twice.
        EXPECT_NE(text.find(line, first + 1), std::string::npos) << "a line for the step and one for the end";
        EXPECT_FLOAT_EQ(panel.container->getLeft(), 100);
        EXPECT_EQ(panel.pixel_width, 120u);
    }
}

// The panel is lost after one step, either by destroying it or by hiding its layer. At 0.25 the 0
// to 0.5 curve is at 0.125, which puts left at 200. The next update finds no usable element and
// marks the controller invalid without moving anything. The manager's kill message, carrying the
// controller's handle, is checked after one more update.
TEST(WidgetControllers, AWidgetThatCannotBeFoundEndsItsAnimation)
{
    for (const bool removed : {true, false}) {
        SCOPED_TRACE(removed ? "removed" : "layer hidden");
        HeadlessScreen screen;
        Coro::Sched sched;
        double now = 0.0;
        TestOrbitCamera orbit(screen.root.get());
        Interpolation::Manager animations(sched, screen.root.get(), orbit.get(), [&now] { return now; });
        auto panel = std::make_unique<Panel>(screen.manager, 100, 300, 120);
        screen.manager.add(panel.get(), 0);
        const auto controller = animation<Interpolation::WidgetPositionController>(screen.manager, *panel, 0, 0, 0.5);
        animations.add(controller);
        now = 0.25;
        animations.update();
        EXPECT_FLOAT_EQ(panel->container->getLeft(), 200);
        if (removed)
            panel.reset();
        else
            panel->layer->hide();
        ClogCapture clog;
        now = 0.5;
        animations.update();
        EXPECT_FALSE(controller->valid);
        animations.update();
        EXPECT_NE(clog.text().find("invalid controller, killing id controller:" + std::to_string(controller->handle)),
                  std::string::npos)
            << clog.text();
        // Only the hidden-layer case still has a panel to inspect.
        if (panel) {
            EXPECT_FLOAT_EQ(panel->container->getLeft(), 200);
        }
    }
}

// Moving the container moves the elements added to it. At the end the group's left is 0.25 of
// 1600, which is 400, and the child's left goes from 150 to 450 while its top stays 150.
TEST(WidgetControllers, AContainerTakesItsChildrenAlong)
{
    HeadlessScreen screen;
    const Toolkit::position_t left{0, screen.manager.root_name(), 0, 100 / Toolkit::Manager::magic_height};
    Toolkit::Container group(screen.manager, "group", left, left, 0.5, 0.5, false);
    Panel child(screen.manager, 150, 150, 50);
    screen.manager.add(&group, 0);
    screen.manager.add(&child, 0);
    // The child is joined by element name, after both are added to the manager.
    group.add(child.container->getName());
    const auto slide = animation<Interpolation::WidgetPositionController>(screen.manager, group, 0, 0, 0.25);
    slide->update(1.0);
    EXPECT_FLOAT_EQ(group.container->getLeft(), 400);
    EXPECT_FLOAT_EQ(child.container->getLeft(), 450);
    EXPECT_FLOAT_EQ(child.container->getTop(), 150);
}
