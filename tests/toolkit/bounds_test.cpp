// What the toolkit draws stays within what the engine can make: widget sizes
// and places, given or computed, are clamped with one warning each, and every
// texture made from a size or a measured text holds at most the largest side.

#include "toolkit_support.h"

#include "toolkit/bounds.h"
#include "toolkit/text_area.h"

#include "support/test_support.h"

#include <OGRE/OgreTexture.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

using toolkit_test::on_screen;
using toolkit_test::Probe;
using toolkit_test::Screen;

namespace {

// "<element name>: <what>" as the warning line ends it.
std::string warned(const Toolkit::Widget& widget, const std::string& what)
{
    return widget.container->getName() + ": " + what + "\n";
}

} // namespace

TEST(WidgetBounds, SizesBeyondTheLargestAreClampedWithOneWarning)
{
    struct Case {
        double w;
        double stored_w;
        std::uint32_t pixel_width;
        const char* warning;
    };
    const double largest = 8192.0 / 1200.0;
    const Case cases[] = {
        {8192.0 / 1200.0, largest, 8192, nullptr},
        {1e12 / 1200.0, largest, 8192, "width of 1e+12 reference pixels taken as 8192"},
        {std::numeric_limits<double>::infinity(), largest, 8192, "width of inf reference pixels taken as 8192"},
        {std::nan(""), 0.0, 0, "width of nan reference pixels taken as 0"},
        // Negative sizes draw nothing, as before.
        {-1.0, -1.0, 0, nullptr},
        {-1e12 / 1200.0, -largest, 0, "width of -1e+12 reference pixels taken as -8192"},
    };
    for (const unsigned height : {1200u, 600u}) {
        Screen screen(height);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.w) + " at " + std::to_string(height));
            ClogCapture clog;
            Probe probe(screen.manager, c.w, 0.1);
            EXPECT_EQ(probe.vw, c.stored_w);
            EXPECT_EQ(probe.pixel_width, std::uint32_t(std::floor(c.pixel_width * (height / 1200.0))));
            EXPECT_EQ(probe.container->getWidth(), float(c.pixel_width * (height / 1200.0)));
            EXPECT_EQ(count_of(clog.text(), "logging::warning"), c.warning ? 1u : 0u) << clog.text();
            if (c.warning) {
                EXPECT_EQ(count_of(clog.text(), warned(probe, c.warning)), 1u) << clog.text();
            }
        }
    }
}

TEST(WidgetBounds, PlacesComputedBeyondTheFarthestAreClamped)
{
    Screen screen;
    Probe anchor(screen.manager, 0.1, 0.1);
    screen.manager.add(&anchor, 0);

    struct Case {
        const char* what;
        Toolkit::position_t x, y;
        float left, top;
        const char* warning;
    };
    const Case cases[] = {
        {"within", on_screen(0, 0, 100 / 1200.0), on_screen(0, 1), 100, 1200, nullptr},
        // Every number finite, their sum beyond the float range.
        {"far right", on_screen(0, 3e38), on_screen(0, 0), 1048576, 0, "left at 4.8e+41 pixels taken as 1.04858e+06"},
        {"far up", on_screen(0, 0), on_screen(0, 0, -3e38), 0, -1048576,
         "top at -3.6e+41 pixels taken as -1.04858e+06"},
        {"beside a widget", {-3e38, anchor.container->getName(), 0, 0}, on_screen(0, 0), 1048576, 0,
         "left at 3.6e+39 pixels taken as 1.04858e+06"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Probe probe(screen.manager, 0.01, 0.01, "", c.x, c.y);
        ClogCapture clog;
        screen.manager.add(&probe, 1);
        EXPECT_EQ(probe.container->getLeft(), c.left);
        EXPECT_EQ(probe.container->getTop(), c.top);
        EXPECT_EQ(count_of(clog.text(), "logging::warning"), c.warning ? 1u : 0u) << clog.text();
        if (c.warning) {
            EXPECT_EQ(count_of(clog.text(), warned(probe, c.warning)), 1u) << clog.text();
        }
    }

    // Moved by pixels, as animations move widgets.
    Probe moved(screen.manager, 0.01, 0.01);
    screen.manager.add(&moved, 1);
    ClogCapture clog;
    moved.set_x(1.6e39);
    moved.set_y(-std::numeric_limits<double>::infinity());
    EXPECT_EQ(moved.container->getLeft(), 1048576.0f);
    EXPECT_EQ(moved.container->getTop(), -1048576.0f);
    EXPECT_EQ(count_of(clog.text(), warned(moved, "left at 1.6e+39 pixels taken as 1.04858e+06")), 1u);
    EXPECT_EQ(count_of(clog.text(), warned(moved, "top at -inf pixels taken as -1.04858e+06")), 1u);
}

TEST(TextureBounds, CopiesHoldAtMostTheLargestSide)
{
    Screen screen;
    std::pair<unsigned, unsigned> size{100000, 16};
    const auto made = Toolkit::clone_material_and_texture("test/halves", "copy/long", size, Toolkit::flip_none);
    EXPECT_EQ(size, std::make_pair(4096u, 16u));
    EXPECT_EQ(made.second->getWidth(), 4096u);
    EXPECT_EQ(made.second->getHeight(), 16u);
    made.first->getCreator()->remove(made.first);
    made.second->getCreator()->remove(made.second);
}

// A text far larger than a texture holds: the widget shows the part a
// texture of the largest side holds, one texel per reference pixel, and the
// drawing is cut there.
TEST(TextureBounds, ATextAreaIsCutToTheLargestTexture)
{
    Screen screen;
    const std::string text = "{white}" + std::string(40, 'W');
    const Layout::area_data measured = screen.manager.engine.draw_text(text, 400, {0, 0, 100, 100}, nullptr, true, true);
    ASSERT_GT(measured.width, 4096u);
    const Toolkit::position_t x = on_screen(0, 0), y = on_screen(0, 0);
    Toolkit::TextArea area(screen.manager, "wide", x, y, 1e12, std::nan(""), text, 400, "ui/auto/clear", true, false);
    screen.manager.add(&area, 0);
    EXPECT_EQ(area.texture->getWidth(), 4096u);
    EXPECT_EQ(area.texture->getHeight(), measured.height);
    EXPECT_NEAR(area.pixel_width, 4096u, 1u);
    EXPECT_NEAR(area.pixel_height, measured.height, 1u);
    EXPECT_NEAR(area.vw, 4096 / 1200.0, 1e-6);
}
