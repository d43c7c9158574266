// The button's caption: centred in a texture of the button's size, drawn by
// the text engine, at half size when asked.

#include "button_support.h"

#include "support/test_support.h"
#include "toolkit/detail/caption_area.h"

#include <OGRE/OgreTextureManager.h>

#include <gtest/gtest.h>

#include <algorithm>

using toolkit_test::ButtonArgs;
using toolkit_test::ButtonDesk;
using toolkit_test::Screen;

namespace {

// The smallest rectangle holding every pixel of the texture that is not
// transparent; width 0 when there is none.
Layout::area_data inked(const Ogre::TexturePtr& texture)
{
    // Pixels come row by row, so index i lies at x = i % width and y = i / width. Alpha below 0.05
    // counts as empty, and right and bottom stay one past the last inked pixel: a lone pixel at
    // (3, 2) gives {3, 2, 1, 1}.
    const std::vector<Ogre::ColourValue> pixels = read_pixels(texture);
    const unsigned width = texture->getWidth();
    unsigned left = width, top = texture->getHeight(), right = 0, bottom = 0;
    bool any = false;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i].a < 0.05f)
            continue;
        const unsigned x = unsigned(i % width), y = unsigned(i / width);
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + 1);
        bottom = std::max(bottom, y + 1);
        any = true;
    }
    return any ? Layout::area_data{left, top, right - left, bottom - top} : Layout::area_data{};
}

// Edges may touch: an inner area equal to the outer one counts as inside.
bool inside(const Layout::area_data& inner, const Layout::area_data& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

} // namespace

TEST(ButtonCaptionArea, CentredWithHalvesRoundedDownAndNeverAboveTheCorner)
{
    struct Case {
        unsigned width, height;
        Layout::area_data measured;
        unsigned left, top;
    };
    // Each half is rounded down before subtracting. For 200 by 50 holding 101 by 21, 100 − 50 = 50
    // and 25 − 10 = 15. When a half of the text exceeds the button's half, that side is 0: for 100
    // by 20 holding 40 by 31, the left is 50 − 20 = 30 and the top is 0.
    const Case cases[] = {
        {200, 50, {0, 0, 100, 20}, 50, 15},
        {201, 51, {0, 0, 100, 20}, 50, 15},
        {200, 50, {0, 0, 101, 21}, 50, 15},
        {200, 50, {0, 0, 200, 50}, 0, 0},
        // Larger than the button: at the left and top edges, not wrapped
        // around below zero.
        {100, 20, {0, 0, 150, 30}, 0, 0},
        {100, 20, {0, 0, 150, 10}, 0, 5},
        {100, 20, {0, 0, 40, 31}, 30, 0},
        {0, 0, {0, 0, 10, 10}, 0, 0},
    };
    for (const Case& c : cases) {
        const Layout::area_data area = Toolkit::detail::centred_caption(c.width, c.height, c.measured);
        EXPECT_EQ(area, (Layout::area_data{c.left, c.top, c.measured.width, c.measured.height}))
            << c.width << " x " << c.height << ", " << c.measured.width << " x " << c.measured.height;
    }
}

TEST(ButtonCaption, DrawnCentredIntoATextureOfTheButtonsSize)
{
    ButtonArgs args;
    args.text = "OK";
    ButtonDesk desk(args);
    const Toolkit::Button& button = *desk.button;
    EXPECT_EQ(button.caption, "OK");
    ASSERT_TRUE(button.caption_texture);
    EXPECT_EQ(button.caption_texture->getWidth(), 128u);
    EXPECT_EQ(button.caption_texture->getHeight(), 40u);
    EXPECT_EQ(button.caption_overlay->getMaterialName(), button.caption_material->getName());
    // Measures "OK" at size 20 in the button's 128 by 40 area without drawing, to get the area the
    // caption should be centred in.
    const Layout::area_data measured = desk.manager.engine.draw_text("OK", 20, {0, 0, 128, 40}, nullptr, true, false);
    const Layout::area_data area = Toolkit::detail::centred_caption(128, 40, measured);
    const Layout::area_data ink = inked(button.caption_texture);
    ASSERT_GT(ink.width, 0u);
    // Every inked pixel must fall within the centred area.
    EXPECT_TRUE(inside(ink, area)) << ink.x << "," << ink.y << " " << ink.width << "x" << ink.height;
}

TEST(ButtonCaption, ACaptionLargerThanTheButtonIsDrawnFromTheCorner)
{
    ButtonArgs args;
    args.text = "WWWWWWWWWW";
    args.font_size = 30;
    ButtonDesk desk(args);
    const Layout::area_data measured =
        desk.manager.engine.draw_text(args.text, 30, {0, 0, 128, 40}, nullptr, true, false);
    // Wider and taller than the button, so centred_caption puts the caption at 0, 0.
    ASSERT_GT(measured.width, 128u);
    ASSERT_GT(measured.height, 40u);
    // The text engine puts the first baseline a line's height below the
    // area's top: the glyphs show only when the area starts at the top.
    const Layout::area_data ink = inked(desk.button->caption_texture);
    ASSERT_GT(ink.width, 0u) << measured.width << " x " << measured.height;
    EXPECT_LT(ink.x, 5u);
}

TEST(ButtonCaption, HalfSizeDrawsAtHalfTheFontSizeRoundedDown)
{
    // With set_half, the button starts on another caption and then gets "Go" at half size, so half
    // is the only difference from a direct "Go".
    const auto caption_pixels = [](std::uint32_t font_size, bool set_half) {
        ButtonArgs args;
        args.font_size = font_size;
        args.text = set_half ? "Wait" : "Go";
        ButtonDesk desk(args);
        if (set_half)
            desk.button->set_text("Go", true);
        EXPECT_EQ(desk.button->caption, "Go");
        return read_pixels(desk.button->caption_texture);
    };
    // Half of 25 rounds down to 12, so the halved caption matches size 12 and differs from 13 and
    // 25.
    const std::vector<Ogre::ColourValue> halved = caption_pixels(25, true);
    EXPECT_TRUE(halved == caption_pixels(12, false));
    EXPECT_FALSE(halved == caption_pixels(25, false));
    EXPECT_FALSE(halved == caption_pixels(13, false));
}

TEST(ButtonCaption, AnEmptyTextKeepsTheOldCaption)
{
    ButtonArgs args;
    args.text = "OK";
    ButtonDesk desk(args);
    Toolkit::Button& button = *desk.button;
    const Ogre::MaterialPtr material = button.caption_material;
    const Ogre::TexturePtr texture = button.caption_texture;
    // Tried in both half modes; neither one replaces the material, the texture or the overlay's
    // material.
    for (const bool half : {false, true}) {
        button.set_text("", half);
        EXPECT_EQ(button.caption, "OK");
        EXPECT_EQ(button.caption_material, material);
        EXPECT_EQ(button.caption_texture, texture);
        EXPECT_EQ(button.caption_overlay->getMaterialName(), material->getName());
    }
}

TEST(ButtonCaption, ALaterCaptionMakesItsPanelOnce)
{
    ButtonDesk desk;
    Toolkit::Button& button = *desk.button;
    // A button made without a caption has no caption panel yet.
    EXPECT_EQ(button.caption_overlay, nullptr);
    button.set_text("One", false);
    const Ogre::OverlayElement* panel = button.caption_overlay;
    ASSERT_NE(panel, nullptr);
    // The panel takes the button's 128-pixel width.
    EXPECT_EQ(panel->getWidth(), 128.0f);
    const std::string first = button.caption_texture->getName();
    button.set_text("Two", false);
    EXPECT_EQ(button.caption_overlay, panel);
    EXPECT_EQ(button.caption, "Two");
    EXPECT_NE(button.caption_texture->getName(), first);
    // Each caption gets a new texture, and the old one is removed from the manager.
    EXPECT_FALSE(Ogre::TextureManager::getSingleton().resourceExists(first));
}

// A caption names each style it lacks once, however often it holds the tag,
// and quotes a long name short: ten captions of 16384 unknown tags and one of
// a 1 MiB tag write a line each, not megabytes.
TEST(ButtonCaption, UnknownTagsAreNamedOncePerCaptionAndShort)
{
    ButtonDesk desk;
    Toolkit::Button& button = *desk.button;
    ClogCapture log;
    for (int caption = 0; caption < 10; ++caption)
        button.set_text(toolkit_test::unknown_tags(16384), caption % 2 == 0);
    button.set_text("{" + std::string(1 << 20, 'n') + "}x", false);
    // One line per caption for the unknown tag, however many of the 16384 copies it holds: 10
    // lines.
    EXPECT_EQ(count_of(log.text(), "(draw_text)\tCannot find style :: nosuch : defaulting to first style in map\n"),
              10u);
    // The 1 MiB name (1 << 20 = 1048576 bytes) is quoted as its first byte, an ellipsis and its
    // last 128 bytes.
    EXPECT_EQ(count_of(log.text(),
                       "n\u2026" + std::string(128, 'n') + " (1048576 bytes) : defaulting to first style in map\n"),
              1u);
    // 10 lines from the repeated captions plus 1 from the long tag.
    EXPECT_EQ(count_of(log.text(), "Cannot find style"), 11u);
    // The whole log stays under 16 KiB.
    EXPECT_LT(log.text().size(), 16u << 10);
}
