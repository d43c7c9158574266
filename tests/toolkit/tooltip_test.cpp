// Tooltips: made hidden when the pointer enters a widget, shown by the frame
// after the widget's delay, moved with the pointer, placed inside the target.

#include "toolkit_support.h"

#include "toolkit/text_area.h"

#include "support/test_support.h"

#include <OGRE/Overlay/OgreOverlay.h>
#include <OGRE/Overlay/OgreOverlayManager.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using toolkit_test::on_layer;
using toolkit_test::on_screen;
using toolkit_test::Probe;
using toolkit_test::Screen;

namespace {

// A screen with a widget A (a tooltip of no delay) at (100, 100) and a widget
// B (no tooltip) at (400, 100), both 200 reference pixels large.
struct Hover : Screen {
    // The members `a` and `b` are made before this body runs, and after the manager in the base.
    // Only `a` gets a tooltip. Both go on layer 0, and one frame lets the overlay system measure
    // against the window.
    explicit Hover(unsigned height = 1200) : Screen(height)
    {
        a->tooltip_text = "{white}a tip";
        a->tooltip_delay = 0;
        for (Probe* probe : {a.get(), b.get()})
            manager.add(probe, 0);
        toolkit_test::render(manager.render_target);
    }

    std::unique_ptr<Probe> make(double x, double y)
    {
        // Reference pixels become fractions of 1200: a size of 200 becomes 200/1200. On the
        // 1200-high window, A covers 100 to 300 on both axes and B covers 400 to 600 across, so
        // (150, 150) is inside A, (450, 150) is inside B and (1000, 1000) is in neither.
        return std::make_unique<Probe>(manager, 200.0 / 1200, 200.0 / 1200, "", on_screen(0, 0, x / 1200),
                                       on_screen(0, 0, y / 1200));
    }

    // "none", "hidden" or "shown".
    std::string tooltip() const
    {
        if (!manager.tooltip_area)
            return "none";
        return manager.tooltip_area->hidden ? "hidden" : "shown";
    }

    std::unique_ptr<Probe> a = make(100, 100);
    std::unique_ptr<Probe> b = make(400, 100);
};

} // namespace

// Each case builds a new Hover and enters A at (150, 150). It checks that a hidden tooltip is made
// on layer "tk/640" as one more widget, with a timer. If `shown_first` is set, one frame shows it.
// Then the event runs and the tooltip's state is compared.
TEST(TooltipLife, EventsAfterEnteringAWidget)
{
    struct Case {
        const char* event;
        bool shown_first;
        std::function<void(Hover&)> run;
        const char* tooltip;
    };
    // Captures the coordinates by value, so each case holds a move to its own point. (160, 170)
    // stays inside A.
    auto move = [](unsigned x, unsigned y) { return [x, y](Hover& h) { h.manager.dispatch_mouse_moved(x, y); }; };
    const Case cases[] = {
        {"a frame", false, [](Hover& h) { h.frame_signal.emit(); }, "shown"},
        {"moving within", false, move(160, 170), "hidden"},
        {"moving within", true, move(160, 170), "shown"},
        {"a press", false, [](Hover& h) { h.manager.dispatch_mouse_pressed(150, 150); }, "none"},
        {"a press", true, [](Hover& h) { h.manager.dispatch_mouse_pressed(150, 150); }, "none"},
        {"a release", true, [](Hover& h) { h.manager.dispatch_mouse_released(150, 150); }, "none"},
        {"leaving for empty screen", false, move(1000, 1000), "none"},
        {"leaving for another widget", true, move(450, 150), "none"},
        {"clear_current_widget", true, [](Hover& h) { h.manager.clear_current_widget(); }, "none"},
        {"kill_tooltip(true)", false, [](Hover& h) { h.manager.kill_tooltip(true); }, "none"},
        {"kill_tooltip(true)", true, [](Hover& h) { h.manager.kill_tooltip(true); }, "none"},
        {"kill_tooltip(false) and a frame", false,
         [](Hover& h) {
             h.manager.kill_tooltip(false);
             h.frame_signal.emit();
         },
         "hidden"},
        {"kill_tooltip(false) and a press", false,
         [](Hover& h) {
             h.manager.kill_tooltip(false);
             h.manager.dispatch_mouse_pressed(150, 150);
         },
         "none"},
        {"kill_tooltip(false) and leaving", false,
         [](Hover& h) {
             h.manager.kill_tooltip(false);
             h.manager.dispatch_mouse_moved(1000, 1000);
         },
         "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event) + (c.shown_first ? " when shown" : " when hidden"));
        Hover h;
        // The count before entering, so the tooltip's single extra widget can be checked.
        const std::uint32_t count = h.manager.widget_count;
        EXPECT_TRUE(h.manager.dispatch_mouse_moved(150, 150));
        ASSERT_EQ(h.tooltip(), "hidden");
        EXPECT_EQ(h.manager.tooltip_area->layer->getName(), "tk/640");
        EXPECT_EQ(h.manager.widget_count, count + 1);
        EXPECT_NE(h.manager.tooltip_timer, nullptr);
        if (c.shown_first) {
            h.frame_signal.emit();
            ASSERT_EQ(h.tooltip(), "shown");
        }
        c.run(h);
        EXPECT_EQ(h.tooltip(), c.tooltip);
        // The delay runs only while the tooltip waits to be shown.
        EXPECT_EQ(h.manager.tooltip_timer != nullptr, h.tooltip() == std::string("hidden") &&
                                                          std::string(c.event) == "moving within");
        // The tooltip counts as one widget for as long as it exists.
        EXPECT_EQ(h.manager.widget_count, count + (h.tooltip() == std::string("none") ? 0 : 1));
        // Once shown, further frames change nothing.
        h.frame_signal.emit();
        if (std::string(c.tooltip) == "shown") {
            EXPECT_EQ(h.tooltip(), "shown");
        }
    }
}

// With tooltips disabled or an empty text, entering A still makes it the current widget but
// creates no tooltip, no timer and no extra widget. A later frame leaves it that way.
TEST(TooltipLife, NoTooltipAndNoTimer)
{
    struct Case {
        const char* label;
        std::function<void(Hover&)> set_up;
    };
    const Case cases[] = {
        {"tooltips disabled", [](Hover& h) { h.manager.tooltips_enabled = false; }},
        {"an empty text", [](Hover& h) { h.a->tooltip_text.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Hover h;
        c.set_up(h);
        const std::uint32_t count = h.manager.widget_count;
        EXPECT_TRUE(h.manager.dispatch_mouse_moved(150, 150));
        EXPECT_EQ(h.manager.current_widget, h.a.get());
        EXPECT_EQ(h.tooltip(), "none");
        EXPECT_EQ(h.manager.tooltip_timer, nullptr);
        EXPECT_EQ(h.manager.widget_count, count);
        h.frame_signal.emit();
        EXPECT_EQ(h.tooltip(), "none");
    }
}

TEST(TooltipLife, TheDelayMustPassFirst)
{
    Hover h;
    // With a nonzero delay, the frame that follows entering does not show the tooltip, and the
    // timer keeps waiting.
    h.a->tooltip_delay = 1000;
    h.manager.dispatch_mouse_moved(150, 150);
    h.frame_signal.emit();
    EXPECT_EQ(h.tooltip(), "hidden");
    EXPECT_NE(h.manager.tooltip_timer, nullptr);
}

TEST(TooltipLife, ShowsTheTextUnchanged)
{
    Hover h;
    h.manager.dispatch_mouse_moved(150, 150);
    const Toolkit::TextArea& tip = *h.manager.tooltip_area;
    EXPECT_EQ(tip.text, "{white}a tip");
    EXPECT_EQ(tip.base_material, "ui/auto/Box_Black");
    // The height is a fraction of the 1200-pixel window. It equals the height the text engine
    // measures for the same text at size 24, in an 800 by 48 box, divided by 1200.
    EXPECT_NEAR(tip.vh, h.manager.engine.draw_text("{white}a tip", 24, {0, 0, 800, 48}, nullptr, true, true).height /
                            1200.0,
                1e-6);
    // `rfind(prefix, 0) == 0` holds only if the name starts with "tk/tooltip_".
    EXPECT_EQ(tip.container->getName().rfind("tk/tooltip_", 0), 0u) << tip.container->getName();
}

// The tooltip is a text area: a style its text lacks is named once for it.
TEST(TooltipLife, AnUnknownStyleIsNamedOnce)
{
    Hover h;
    // 16384 unknown tags. The capture starts before entering, so it holds everything the tooltip's
    // text area logs.
    h.a->tooltip_text = toolkit_test::unknown_tags(16384);
    ClogCapture log;
    h.manager.dispatch_mouse_moved(150, 150);
    ASSERT_NE(h.manager.tooltip_area, nullptr);
    EXPECT_EQ(count_of(log.text(), "Cannot find style :: nosuch : defaulting to first style in map\n"), 1u)
        << log.text();
}

// The tooltip's top-left corner sits at the pointer, left of it by its width
// and 32 pixels where it would reach the right edge, above it by its height
// and 64 pixels where it would reach the bottom: exact pixels on a 1024x768
// target, whether the pointer entered there or moved there.
TEST(TooltipPlacement, StaysInsideTheTarget)
{
    struct Case {
        unsigned x, y;
        bool left_of_pointer, above_pointer;
    };
    // On the 1024x768 target, {900, 500} goes left of the pointer, at 900 - width - 32, and stays
    // at 500 down. {1024, 768} sits at the far corner and goes both left and above.
    const Case cases[] = {
        {900, 500, true, false},
        {100, 740, false, true},
        {1000, 760, true, true},
        {100, 100, false, false},
        {1024, 768, true, true},
    };
    for (const bool entering : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + (entering ? " entering" : " moving"));
            Screen screen(768);
            // In reference units scaled by the 768 height, 1600/1200 by 1 is 1024 by 768, so this
            // widget covers the whole target and every case point is inside it.
            Probe everywhere(screen.manager, 1600.0 / 1200, 1.0);
            everywhere.tooltip_text = "a tip of some length";
            screen.manager.add(&everywhere, 0);
            toolkit_test::render(screen.manager.render_target);
            if (!entering)
                screen.manager.dispatch_mouse_moved(1, 1);
            screen.manager.dispatch_mouse_moved(c.x, c.y);
            ASSERT_NE(screen.manager.tooltip_area, nullptr);
            const Toolkit::TextArea& tip = *screen.manager.tooltip_area;
            // `vw` and `vh` are fractions of the target height; times 768 they give pixels.
            const double width = tip.vw * 768, height = tip.vh * 768;
            // This keeps 900 - width - 32 positive, so the left-hand placement stays on the
            // target.
            ASSERT_LT(width, 900 - 32);
            const double left = c.left_of_pointer ? c.x - width - 32 : c.x;
            const double top = c.above_pointer ? c.y - height - 64 : c.y;
            EXPECT_FLOAT_EQ(tip.container->getLeft(), float(left));
            EXPECT_FLOAT_EQ(tip.container->getTop(), float(top));
        }
    }
}

// A tooltip anchors at the panel of layer 0, made for it when no widget is
// on layer 0.
TEST(TooltipLayers, WidgetsOfLayerFiveAlone)
{
    Screen screen;
    // A quarter of the 1200 height, 300 pixels, placed at the top-left corner of layer 5.
    Probe high(screen.manager, 0.25, 0.25, "", on_layer(5), on_layer(5));
    high.tooltip_text = "high tip";
    high.tooltip_delay = 0;
    screen.manager.add(&high, 5);
    toolkit_test::render(screen.manager.render_target);
    ASSERT_FALSE(Ogre::OverlayManager::getSingleton().hasOverlayElement("tk/0"));
    ClogCapture log;
    EXPECT_TRUE(screen.manager.dispatch_mouse_moved(10, 20));
    ASSERT_NE(screen.manager.tooltip_area, nullptr);
    screen.frame_signal.emit();
    EXPECT_FALSE(screen.manager.tooltip_area->hidden);
    EXPECT_FLOAT_EQ(screen.manager.tooltip_area->container->getLeft(), 10.0f);
    EXPECT_FLOAT_EQ(screen.manager.tooltip_area->container->getTop(), 20.0f);
    EXPECT_EQ(log.text().find("(dispatch_mouse_moved)"), std::string::npos) << log.text();
    // The anchor's layer takes no pointer.
    EXPECT_EQ(screen.manager.get_widget_at_coords(1500, 1100), nullptr);
}

// The manager and the timer let go of the tooltip in an order that the
// sanitizers find clean.
TEST(TooltipLifetime, ManagerDestroyedWithATooltip)
{
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        auto h = std::make_unique<Hover>();
        h->manager.dispatch_mouse_moved(150, 150);
        if (shown)
            h->frame_signal.emit();
        // The widgets go first, then the manager with its tooltip and any timer. This runs for
        // both the hidden and the shown tooltip.
        h->a.reset();
        h->b.reset();
        ClogCapture log;
        h.reset();
        EXPECT_EQ(log.text(), "");
    }
}

TEST(TooltipLifetime, TheTimerOutlivesItsOwnSignal)
{
    Hover h;
    h.manager.dispatch_mouse_moved(150, 150);
    h.frame_signal.emit();
    EXPECT_EQ(h.tooltip(), "shown");
    // After showing, the timer is gone, and the three later frames emit the signal without it.
    EXPECT_EQ(h.manager.tooltip_timer, nullptr);
    for (int frame = 0; frame < 3; ++frame)
        h.frame_signal.emit();
    // A new hover starts a new delay.
    h.manager.dispatch_mouse_moved(1000, 1000);
    h.manager.dispatch_mouse_moved(150, 150);
    EXPECT_EQ(h.tooltip(), "hidden");
    h.frame_signal.emit();
    EXPECT_EQ(h.tooltip(), "shown");
}
