// Widget sizes and positions: fractions of the render-target height, anchored
// on the screen root or on other widgets, on targets of different heights.

#include "toolkit_support.h"

#include "support/sized_target.h"
#include "support/test_support.h"

#include <OGRE/Overlay/OgreOverlayContainer.h>
#include <OGRE/Overlay/OgreOverlayManager.h>

#include <gtest/gtest.h>

using toolkit_test::on_screen;
using toolkit_test::Probe;
using toolkit_test::Screen;

namespace {

class Geometry : public ::testing::TestWithParam<unsigned> {};

} // namespace

TEST_P(Geometry, SizeAndPositionScaleWithTheHeight)
{
    const unsigned height = GetParam();
    // Reference pixels are 1/1200 of the target's height, so at 768 high the scale is 0.64 and 600
    // reference pixels come to 384 pixels. Widths are fractions of the height too, not of the
    // width, so 0.5 wide is 384 pixels at that height.
    const double scale = height / 1200.0;
    Screen screen(height);
    const unsigned width = screen.manager.render_target.getWidth();

    // Each case gives a placement, the flag passed to calc_pos, and the container's expected left,
    // top, width and height in pixels.
    struct Case {
        const char* what;
        Toolkit::position_t x, y;
        double w, h;
        bool unscaled;
        double left, top, pixel_w, pixel_h;
    };
    // In the unscaled case the offsets land at 100 and 50 pixels on every height, as if the target
    // were 1200 high. In the last case, anchors of 1 put the widget's right and bottom edges on
    // the screen's.
    const Case cases[] = {
        {"size", on_screen(0, 0), on_screen(0, 0), 0.5, 0.25, false, 0, 0, 600 * scale, 300 * scale},
        {"offsets", on_screen(0, 0, 100 / 1200.0), on_screen(0, 0, 50 / 1200.0), 0.1, 0.1, false, 100 * scale,
         50 * scale, 120 * scale, 120 * scale},
        {"unscaled offsets", on_screen(0, 0, 100 / 1200.0), on_screen(0, 0, 50 / 1200.0), 0.1, 0.1, true, 100, 50,
         120 * scale, 120 * scale},
        {"right and bottom edges", on_screen(1, 1), on_screen(1, 1), 0.5, 0.25, false, width - 600 * scale,
         height - 300 * scale, 600 * scale, 300 * scale},
    };
    // Layer 0 gets a widget before the cases go on layer 1. The description test below shows
    // on_screen positions naming tk/0, the layer-0 panel, as their reference.
    Probe root(screen.manager, 0.01, 0.01);
    screen.manager.add(&root, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Probe probe(screen.manager, c.w, c.h, "", c.x, c.y);
        screen.manager.add(&probe, 1);
        // Placing again with the case's flag is what separates the scaled and unscaled cases.
        probe.calc_pos(c.unscaled);
        // The integer sizes are truncated while the container keeps the fraction. At 768 high, 0.1
        // gives pixel_width 76 but a container 76.8 wide.
        EXPECT_EQ(probe.pixel_width, unsigned(c.pixel_w));
        EXPECT_EQ(probe.pixel_height, unsigned(c.pixel_h));
        EXPECT_NEAR(probe.container->getWidth(), c.pixel_w, 1e-3);
        EXPECT_NEAR(probe.container->getHeight(), c.pixel_h, 1e-3);
        // One pixel of slack allows the position to round either way.
        EXPECT_NEAR(probe.container->getLeft(), c.left, 1.0);
        EXPECT_NEAR(probe.container->getTop(), c.top, 1.0);
    }

    // Centred on the screen.
    Probe centred(screen.manager, 0.5, 0.25, "", on_screen(0.5, 0.5), on_screen(0.5, 0.5));
    screen.manager.add(&centred, 1);
    // The centre is checked against the truncated pixel_width, hence the half-pixel tolerance.
    EXPECT_NEAR(centred.container->getLeft() + centred.pixel_width / 2.0, width / 2.0, 0.5);
    EXPECT_NEAR(centred.container->getTop() + centred.pixel_height / 2.0, height / 2.0, 0.5);

    // Anchored on another widget: its right edge, 10 reference pixels on.
    const Toolkit::position_t beside{0, centred.container->getName(), 1, 10 / 1200.0};
    // Anchor 0 on the widget and 1 on the reference put this widget's left edge on the centred
    // widget's right edge. The 10 reference pixels make 6.4 pixels at 768 high.
    Probe next(screen.manager, 0.1, 0.1, "", beside, on_screen(0, 0));
    screen.manager.add(&next, 1);
    EXPECT_NEAR(next.container->getLeft(), centred.container->getLeft() + centred.pixel_width + 10 * scale, 1e-3);

    // A zero width comes from the texture, the height stays.
    Probe textured(screen.manager, 0, 0.1, "test/wide");
    // A zero width takes the texture's 240 pixels at any height. vw then becomes 240/height, which
    // is 0.4 at 600 high, while the height stays 0.1 of the target.
    EXPECT_EQ(textured.pixel_width, 240u);
    EXPECT_DOUBLE_EQ(textured.vw, 240.0 / height);
    EXPECT_DOUBLE_EQ(textured.vh, 0.1);
    EXPECT_EQ(textured.pixel_height, unsigned(0.1 * height));
}

// At 768 high, most sizes fall between whole pixels, which checks the truncation.
INSTANTIATE_TEST_SUITE_P(Heights, Geometry, ::testing::Values(1200u, 600u, 768u));

TEST(GeometrySize, ZeroSizesComeFromThePixelSizeOrTheTexture)
{
    Screen screen;
    // Both from the texture.
    Probe whole(screen.manager, 0, 0, "test/wide");
    EXPECT_EQ(whole.pixel_width, 240u);
    EXPECT_EQ(whole.pixel_height, 60u);

    // From the pixel size once there is one.
    whole.vw = 0;
    whole.pixel_width = 300;
    whole.calc_size(false);
    EXPECT_DOUBLE_EQ(whole.vw, 300 / 1200.0);
    EXPECT_EQ(whole.pixel_width, 300u);

    // Recomputing makes the pixel size the authority.
    whole.pixel_width = 600;
    whole.pixel_height = 120;
    // With true, both fractions are recomputed from the pixel sizes even though vw was non-zero:
    // 600 / 1200 = 0.5 and 120 / 1200 = 0.1.
    whole.calc_size(true);
    EXPECT_DOUBLE_EQ(whole.vw, 0.5);
    EXPECT_DOUBLE_EQ(whole.vh, 0.1);
}

TEST(GeometrySize, NoTextureKeepsTheDimensionAtZero)
{
    Screen screen;
    ClogCapture log;
    // A material without a texture leaves the width at 0 and logs the material's quoted name. The
    // given height still makes 0.1 × 1200 = 120 pixels.
    Probe probe(screen.manager, 0, 0.1, "test/bare");
    EXPECT_EQ(probe.pixel_width, 0u);
    EXPECT_EQ(probe.pixel_height, 120u);
    EXPECT_DOUBLE_EQ(probe.vw, 0.0);
    EXPECT_NE(log.text().find("'test/bare'"), std::string::npos) << log.text();

    // An element without a material measures the stand-in's texture.
    Probe plain(screen.manager, 0, 0.1);
    // Without a material name the width still comes from a texture and is 64 pixels, not zero.
    EXPECT_EQ(plain.pixel_width, 64u);
}

TEST(GeometrySize, ResizingChildrenGivesEveryDescendantTheSize)
{
    Screen screen;
    Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    Probe probe(screen.manager, 0.1, 0.1);
    // The child and grandchild are pixel-metric panels, so their widths compare directly with
    // pixel sizes.
    auto* child =
        static_cast<Ogre::OverlayContainer*>(overlays.createOverlayElement("Panel", probe.container->getName() + "/c"));
    Ogre::OverlayElement* grandchild = overlays.createOverlayElement("Panel", probe.container->getName() + "/c/g");
    child->setMetricsMode(Ogre::GMM_PIXELS);
    grandchild->setMetricsMode(Ogre::GMM_PIXELS);
    child->addChild(grandchild);
    probe.container->addChild(child);

    probe.vw = 0.25;
    // 0.25 of 1200 is 300 pixels, but the child is left alone while resize_children is off.
    probe.calc_size(false);
    EXPECT_NE(child->getWidth(), 300.0f); // not asked to
    probe.resize_children = true;
    probe.vh = 0.05;
    probe.calc_size(false);
    // The grandchild gets the size too, so resizing reaches past direct children: 0.25 × 1200 =
    // 300 by 0.05 × 1200 = 60.
    for (const Ogre::OverlayElement* element : {static_cast<Ogre::OverlayElement*>(child), grandchild}) {
        EXPECT_EQ(element->getWidth(), 300.0f);
        EXPECT_EQ(element->getHeight(), 60.0f);
    }
}

TEST(GeometryLayers, APanelKeepsItsFirstSize)
{
    SizedTarget target(1600, 1200);
    sigc::signal<void> frame_signal;
    Toolkit::Manager manager(target, "tk", frame_signal);
    Probe first(manager, 0.1, 0.1), second(manager, 0.1, 0.1), third(manager, 0.1, 0.1);
    manager.add(&first, 0);
    // The target shrinks after layer 0's panel exists. Layer 0 is used again at the new size,
    // while layer 1 is first used only now.
    target.set_size(800, 600);
    manager.add(&second, 0);
    manager.add(&third, 1);
    Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    // Layer panels are named after the manager, "tk", and the layer number. A panel keeps the size
    // its target had when the panel was made.
    const Ogre::OverlayElement* panel = overlays.getOverlayElement("tk/0");
    EXPECT_EQ(panel->getWidth(), 1600.0f);
    EXPECT_EQ(panel->getHeight(), 1200.0f);
    EXPECT_EQ(panel->getLeft(), 0.0f);
    EXPECT_EQ(panel->getTop(), 0.0f);
    const Ogre::OverlayElement* later = overlays.getOverlayElement("tk/1");
    EXPECT_EQ(later->getWidth(), 800.0f);
    EXPECT_EQ(later->getHeight(), 600.0f);
}

TEST(GeometryDescription, BaseTextNamesPlaceAndSize)
{
    Screen screen;
    Probe root(screen.manager, 0.01, 0.01);
    screen.manager.add(&root, 0);
    Probe probe(screen.manager, 0.5, 0.25, "", on_screen(0.5, 0.5), on_screen(0, 0, 100 / 1200.0));
    screen.manager.add(&probe, 0);
    // The x line lists the anchor, reference, reference anchor and offset. The y offset of
    // 100/1200 prints as 0.0833333 both as ro and as the new offset.
    EXPECT_EQ(probe.get_specification(), "name='" + probe.container->getName() +
                                             "'\nx={a:0.5, r:tk/0, ra:0.5, ro:0 vs. new xoffset:0}"
                                             "\ny={a:0, r:tk/0, ra:0, ro:0.0833333 vs. new yoffset:0.0833333}"
                                             "\nw=0.5\nh=0.25\n");
}
