// Text areas: measured once, drawn once into a private clone, never picked.

#include "toolkit_support.h"

#include "toolkit/bounds.h"
#include "toolkit/materials.h"
#include "toolkit/text_area.h"

#include "support/long_prose.h"
#include "support/test_support.h"

#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreTextureManager.h>
#include <OGRE/Overlay/OgreOverlayManager.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

using toolkit_test::on_screen;
using toolkit_test::Probe;
using toolkit_test::Screen;

namespace {

// Long enough to need more than one line in a 200-pixel box and to pass 100 pixels on one line;
// the checks at the end of MeasuredTextGivesTheSize confirm both, so the cases below really wrap
// or overflow.
const char* const sentence = "the quick brown fox jumps over the lazy dog";

// What the text engine alone measures for a text in a box of reference pixels.
Layout::area_data measure(Toolkit::Manager& manager, const std::string& text, unsigned width, unsigned height,
                          bool no_wrap)
{
    // Uses font size 24, the size text_area gives each TextArea, so what this returns and what the
    // widget ends up with come from the same layout of the same text.
    return manager.engine.draw_text(text, 24, {0, 0, width, height}, nullptr, true, no_wrap);
}

// A text area on layer 0 at the top-left corner, its box given in reference pixels.
std::unique_ptr<Toolkit::TextArea> text_area(Toolkit::Manager& manager, const std::string& text, double width,
                                             double height, bool no_wrap, bool hidden = false,
                                             const std::string& material = "ui/auto/Box_Black")
{
    // Both coordinates are the on_screen value of the corner; the reference-pixel box is divided
    // by 1200 to give the fractions TextArea takes, so 200 pixels become 200/1200.
    const Toolkit::position_t x = on_screen(0, 0), y = on_screen(0, 0);
    auto area = std::make_unique<Toolkit::TextArea>(manager, "label", x, y, width / 1200, height / 1200, text, 24,
                                                    material, no_wrap, hidden);
    // The widget joins layer 0 while the unique_ptr keeps it; resetting the pointer destroys it
    // and takes it out of the manager again, as DestructionRemovesTheClonesQuietly counts.
    manager.add(area.get(), 0);
    return area;
}

} // namespace

// The size follows the measured text, whatever box was asked for, on every
// render-target height.
TEST(TextAreaSize, MeasuredTextGivesTheSize)
{
    struct Case {
        const char* label;
        double width, height;
        bool no_wrap;
    };
    // The expected size of each case comes from measure, never from the requested box: the box
    // only decides where lines wrap.
    const Case cases[] = {
        {"wrapped at the requested width", 200, 400, false},
        {"more lines than the box holds grow taller", 200, 10, false},
        {"no-wrap grows wider", 100, 40, true},
        {"a roomy box shrinks to the text", 1400, 400, false},
    };
    // Runs at the 1200-pixel reference height and at half of it, to show that vw and vh stay in
    // reference units while the container's own size scales.
    for (const unsigned screen_height : {1200u, 600u}) {
        Screen screen(screen_height);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.label) + " at " + std::to_string(screen_height));
            const Layout::area_data measured =
                measure(screen.manager, sentence, unsigned(c.width), unsigned(c.height), c.no_wrap);
            auto area = text_area(screen.manager, sentence, c.width, c.height, c.no_wrap);
            // Worked at 600: scale is 0.5, so a measured width of 300 gives a container 150 wide
            // and vw = 300 * 0.5 / 600 = 0.25, which is 300 / 1200.
            const float scale = float(screen_height) / 1200.0f;
            // Exact equality holds only because the expression repeats the single-precision steps
            // (measure times scale over height, then widened); the EXPECT_NEAR lines check the
            // same values against the plain reference fraction.
            EXPECT_EQ(area->vw, double(float(measured.width) * scale / float(screen_height)));
            EXPECT_EQ(area->vh, double(float(measured.height) * scale / float(screen_height)));
            EXPECT_NEAR(area->vw, measured.width / 1200.0, 1e-6);
            EXPECT_NEAR(area->vh, measured.height / 1200.0, 1e-6);
            EXPECT_NEAR(area->container->getWidth(), measured.width * scale, 1e-3);
            EXPECT_NEAR(area->container->getHeight(), measured.height * scale, 1e-3);
            // One texel per reference pixel.
            EXPECT_EQ(area->texture->getWidth(), measured.width);
            // The texture follows the measured size in reference pixels at both heights, so its
            // size does not depend on the render target.
            EXPECT_EQ(area->texture->getHeight(), measured.height);
            // The container shows the area's own material rather than the base one named at
            // construction.
            EXPECT_EQ(area->container->getMaterialName(), area->material->getName());
        }
    }
    Screen screen;
    // A 2000-pixel box without wrapping holds the sentence on one line, giving the height of a
    // single line to compare against.
    const Layout::area_data one_line = measure(screen.manager, sentence, 2000, 100, true);
    EXPECT_LE(measure(screen.manager, sentence, 200, 400, false).width, 200u);
    EXPECT_GT(measure(screen.manager, sentence, 200, 400, false).height, one_line.height);
    EXPECT_GT(measure(screen.manager, sentence, 100, 40, true).width, 100u);
}

// Text is laid out only as far as a texture reaches: 1 MiB of text makes the
// widget that its first 8 KiB make when those already fill the texture.
TEST(TextAreaSize, ALongTextIsAsLargeAsTheStartThatFillsItsTexture)
{
    struct Case {
        const char* label;
        double box_width;
        bool no_wrap;
        std::size_t line_every;
    };
    const Case cases[] = {
        {"wrapped in the box", 400, false, 0},
        {"short lines without wrapping", 1600, true, 40},
    };
    Screen screen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // 8 << 10 is 8192 bytes and 1 << 20 is 1048576; both areas sit in the same box, so equal
        // sizes mean layout stopped once the texture was full.
        auto start = text_area(screen.manager, long_prose(8 << 10, c.line_every), c.box_width, 1200,
                               c.no_wrap);
        auto whole = text_area(screen.manager, long_prose(1 << 20, c.line_every), c.box_width, 1200,
                               c.no_wrap);
        // Precondition of the comparison: the 8 KiB start alone already reaches max_texture_size,
        // otherwise equal sizes would not show that anything was cut.
        EXPECT_EQ(start->texture->getHeight(), Toolkit::max_texture_size);
        EXPECT_EQ(whole->texture->getWidth(), start->texture->getWidth());
        EXPECT_EQ(whole->texture->getHeight(), start->texture->getHeight());
        EXPECT_EQ(whole->vw, start->vw);
        EXPECT_EQ(whole->vh, start->vh);
    }
}

TEST(TextAreaSize, EmptyTextIsZeroWide)
{
    Screen screen;
    const Layout::area_data measured = measure(screen.manager, "", 200, 100, false);
    // The empty text measures zero wide, so every zero below comes from the measure rather than
    // from the 200-pixel box.
    ASSERT_EQ(measured.width, 0u);
    auto area = text_area(screen.manager, "", 200, 100, false);
    EXPECT_EQ(area->vw, 0.0);
    // pixel_width stays 0 even though the texture itself, as the next lines show, is not zero
    // wide.
    EXPECT_EQ(area->pixel_width, 0u);
    EXPECT_EQ(area->container->getWidth(), 0.0f);
    EXPECT_NEAR(area->vh, measured.height / 1200.0, 1e-6);
    // The texture copy took the base material's width for the missing one.
    EXPECT_EQ(area->texture->getWidth(), Toolkit::get_texture("ui/auto/Box_Black")->getWidth());
}

TEST(TextAreaDraw, TheTextIsDrawnOverTheBox)
{
    Screen screen;
    auto area = text_area(screen.manager, "{white}Hi", 200, 100, false);
    EXPECT_EQ(area->type, "textarea");
    EXPECT_EQ(area->text, "{white}Hi");
    EXPECT_EQ(area->base_material, "ui/auto/Box_Black");
    // Takes the largest red value read back from the area's texture; above 0.9 means the white
    // glyphs reached it over the base material.
    float brightest = 0;
    for (const Ogre::ColourValue& colour : read_pixels(area->texture))
        brightest = std::max(brightest, colour.r);
    EXPECT_GT(brightest, 0.9f);
}

TEST(TextAreaDraw, HiddenIsAppliedLast)
{
    Screen screen;
    // The last argument asks for a hidden area at construction.
    auto area = text_area(screen.manager, "Hi", 200, 100, false, true);
    EXPECT_TRUE(area->hidden);
    // Being hidden at construction also leaves the area blocked and its container invisible.
    EXPECT_TRUE(area->blocked);
    EXPECT_FALSE(area->container->isVisible());
}

TEST(TextAreaSpecification, TypeLineNamesTextAndTheTextEndsIt)
{
    Screen screen;
    auto area = text_area(screen.manager, "Hi", 200, 100, false);
    const std::string text = area->get_specification();
    // The expected text is the type line, then the base Widget lines unchanged, then only the text
    // line and the closing, so TextArea adds nothing else.
    const std::string head = "dulo.create_widget{type='text'\n" + area->Widget::get_specification();
    EXPECT_EQ(text, head + "text='Hi'\n'}\n");
}

TEST(TextAreaLifetime, DestructionRemovesTheClonesQuietly)
{
    Screen screen;
    auto area = text_area(screen.manager, "Hi", 200, 100, false);
    const std::string material = area->material->getName(), texture = area->texture->getName();
    const std::string element = area->container->getName();
    EXPECT_TRUE(Ogre::MaterialManager::getSingleton().resourceExists(material));
    EXPECT_TRUE(Ogre::TextureManager::getSingleton().resourceExists(texture));
    const std::uint32_t count = screen.manager.widget_count;
    // The capture spans only the destruction, so an empty log means removing the clones wrote
    // nothing at all.
    ClogCapture log;
    area.reset();
    EXPECT_EQ(log.text(), "");
    EXPECT_FALSE(Ogre::MaterialManager::getSingleton().resourceExists(material));
    EXPECT_FALSE(Ogre::TextureManager::getSingleton().resourceExists(texture));
    EXPECT_FALSE(Ogre::OverlayManager::getSingleton().hasOverlayElement(element));
    // Exactly one widget fewer: the area took itself out of the manager.
    EXPECT_EQ(screen.manager.widget_count, count - 1);
}

// The pointer passes every text area, whatever its interceptor flag, to the
// widget below it.
TEST(TextAreaPicking, NeverPicked)
{
    Screen screen;
    // The root is one reference pixel on layer 0 and the button covers (10, 10) on layer 3, below
    // the text area on layer 5.
    Probe root(screen.manager, 1.0 / 1200, 1.0 / 1200);
    screen.manager.add(&root, 0);
    Probe button(screen.manager, 300.0 / 1200, 300.0 / 1200);
    screen.manager.add(&button, 3);
    const Toolkit::position_t x = on_screen(0, 0), y = on_screen(0, 0);
    Toolkit::TextArea above(screen.manager, "label", x, y, 0.25, 0.25, sentence, 24, "ui/auto/Box_Black", false,
                            false);
    screen.manager.add(&above, 5);
    // The flag is set, so the pointer passing through comes from the text area itself, not from a
    // missing interceptor flag.
    ASSERT_TRUE(above.interceptor);
    // Renders first so the overlay positions the lookups read are current.
    toolkit_test::render(screen.manager.render_target);
    EXPECT_EQ(screen.manager.get_widget_at_coords(10, 10), &button);
    screen.manager.dispatch_mouse_moved(10, 10);
    EXPECT_EQ(screen.manager.current_widget, &button);
    // Alone on the screen, a text area gives nothing.
    button.make_hidden(true);
    // Only the text area and the one-pixel root remain, and neither lies at (10, 10) for the
    // lookup, so it returns null.
    EXPECT_EQ(screen.manager.get_widget_at_coords(10, 10), nullptr);
}

// The text is measured and drawn: a style it lacks is named once.
TEST(TextAreaText, AnUnknownStyleIsNamedOnce)
{
    Screen screen;
    ClogCapture log;
    // The text comes from unknown_tags(16384); the whole construction, measuring and drawing both,
    // must still write the style's log line exactly once.
    const auto area = text_area(screen.manager, toolkit_test::unknown_tags(16384), 400, 100, false);
    EXPECT_EQ(count_of(log.text(), "Cannot find style :: nosuch : defaulting to first style in map\n"), 1u)
        << log.text();
}
