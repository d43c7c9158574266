#include "layout_support.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

bool same(const Ogre::ColourValue& a, const Ogre::ColourValue& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

class Draw : public ::testing::Test {
protected:
    Draw() : engine(font_folder()), regular("Vollkorn/Vollkorn.otf", size26) {}

    Layout::Engine engine;
    ReferenceFace regular;
};

} // namespace

// "Alert" in red, then " done" in the default black, on one line.
TEST_F(Draw, StyledRunsKeepTheirColours)
{
    Canvas canvas(400, 60);
    const Layout::area_data area{0, 0, 400, 60};
    EXPECT_EQ(engine.draw_text("{red}Alert{} done", size26, area, canvas.box(), false), area);
    std::uint32_t last_red = 0, first_dark = canvas.width, full_red = 0, full_black = 0;
    for (std::uint32_t y = 0; y < canvas.height; ++y)
        for (std::uint32_t x = 0; x < canvas.width; ++x) {
            if (!canvas.changed(x, y))
                continue;
            const Ogre::ColourValue c = canvas.at(x, y);
            // Blended over white: red keeps r at 1, black keeps r = g = b.
            if (c.r == 1.0f && c.g == c.b && c.g < 1.0f) {
                last_red = std::max(last_red, x);
                full_red += same(c, Ogre::ColourValue::Red);
            } else {
                ASSERT_TRUE(c.r == c.g && c.g == c.b) << x << "," << y;
                first_dark = std::min(first_dark, x);
                full_black += same(c, Ogre::ColourValue::Black);
            }
        }
    EXPECT_GT(full_red, 0u);
    EXPECT_GT(full_black, 0u);
    EXPECT_LT(last_red, first_dark);
    EXPECT_GE(first_dark, regular.advance("Alert"));
}

TEST_F(Draw, UnknownStyleDrawsInTheFirstStylesColour)
{
    Canvas canvas(100, 60);
    engine.draw_text("{nosuchstyle}x", size26, {0, 0, 100, 60}, canvas.box(), false);
    float darkest = 1.0f;
    for (std::uint32_t y = 0; y < canvas.height; ++y)
        for (std::uint32_t x = 0; x < canvas.width; ++x) {
            const Ogre::ColourValue c = canvas.at(x, y);
            EXPECT_EQ(c.g, c.b);
            darkest = std::min(darkest, c.r);
        }
    EXPECT_NEAR(darkest, 0.5f, 1.0f / 255);
}

// "a-b" in an area narrower than itself: "a-" on the first line, "b" below it
// at the left edge.
TEST_F(Draw, LineBreaksAfterAHyphen)
{
    const std::uint32_t width = regular.advance("a-");
    const std::uint32_t L = regular.line_height();
    Canvas one(100, 100), two(100, 100), b(100, 100);
    engine.draw_text("a-b", size26, {0, 0, width, 100}, one.box(), false);
    engine.draw_text("a-", size26, {0, 0, width, 100}, two.box(), false);
    engine.draw_text("\nb", size26, {0, 0, width, 100}, b.box(), false);
    for (std::uint32_t y = 0; y < one.height; ++y)
        for (std::uint32_t x = 0; x < one.width; ++x) {
            ASSERT_FALSE(two.changed(x, y) && b.changed(x, y));
            ASSERT_EQ(one.raw(x, y), two.changed(x, y) ? two.raw(x, y) : b.raw(x, y)) << x << "," << y;
        }
    EXPECT_GT(b.ink().y, L);
}

// With no_wrap the text stays on one line and is cut at the area's right edge.
TEST_F(Draw, NoWrapClipsAtTheRightEdge)
{
    const std::string text = "a long line of words";
    Canvas clipped(300, 60), full(300, 60);
    engine.draw_text(text, size26, {0, 0, 40, 60}, clipped.box(), true);
    engine.draw_text(text, size26, {0, 0, 300, 60}, full.box(), true);
    for (std::uint32_t y = 0; y < clipped.height; ++y)
        for (std::uint32_t x = 0; x < clipped.width; ++x)
            if (x < 40) {
                ASSERT_EQ(clipped.raw(x, y), full.raw(x, y)) << x << "," << y;
            } else {
                ASSERT_FALSE(clipped.changed(x, y)) << x << "," << y;
            }
    EXPECT_GT(clipped.ink().width, 0u);
}

// Drawing blends over what the surface holds; it never clears it.
TEST_F(Draw, DrawingTwiceStrengthensEdges)
{
    Canvas once(100, 60), twice(100, 60);
    engine.draw_text("ox", size26, {0, 0, 100, 60}, once.box(), false);
    engine.draw_text("ox", size26, {0, 0, 100, 60}, twice.box(), false);
    engine.draw_text("ox", size26, {0, 0, 100, 60}, twice.box(), false);
    std::uint32_t darker = 0;
    for (std::uint32_t y = 0; y < once.height; ++y)
        for (std::uint32_t x = 0; x < once.width; ++x) {
            ASSERT_LE(twice.at(x, y).r, once.at(x, y).r);
            darker += twice.at(x, y).r < once.at(x, y).r;
        }
    EXPECT_GT(darker, 0u);
}

TEST_F(Draw, DrawingNeedsATexture)
{
    EXPECT_THROW(engine.draw_text("x", size26, {0, 0, 50, 50}, nullptr, false, false), std::invalid_argument);
}

TEST_F(Draw, EmptyTextChangesNothing)
{
    Canvas canvas(50, 50);
    engine.draw_text("", size26, {0, 0, 50, 50}, canvas.box(), false);
    engine.draw_text("   \n ", size26, {0, 0, 50, 50}, canvas.box(), false);
    EXPECT_EQ(canvas.ink(), Layout::area_data{});
}

// An outlined glyph is drawn twice: a black emboldened copy, then the glyph
// in its colour half the outline width right and down.
TEST_F(Draw, OutlinedTextHasABlackOutline)
{
    Canvas canvas(200, 80, Ogre::ColourValue(0.0f, 0.0f, 1.0f, 1.0f));
    engine.draw_text("{title}Go", size26, {0, 0, 200, 80}, canvas.box(), false);
    std::uint32_t black = 0, white = 0;
    for (std::uint32_t y = 0; y < canvas.height; ++y)
        for (std::uint32_t x = 0; x < canvas.width; ++x) {
            black += same(canvas.at(x, y), Ogre::ColourValue::Black);
            white += same(canvas.at(x, y), Ogre::ColourValue::White);
        }
    EXPECT_GT(black, 0u);
    EXPECT_GT(white, 0u);
    // The first column of ink is the outline's alone: black over blue, no white.
    const Layout::area_data ink = canvas.ink();
    for (std::uint32_t y = 0; y < canvas.height; ++y) {
        EXPECT_EQ(canvas.at(ink.x, y).r, 0.0f);
        EXPECT_EQ(canvas.at(ink.x, y).g, 0.0f);
    }
}

// Whatever the text, area and outline, nothing outside the pixel box is
// written (the guard rows and spare columns of the canvas stay as they were).
TEST_F(Draw, DrawingStaysInsideThePixelBox)
{
    constexpr std::uint32_t most = std::numeric_limits<std::uint32_t>::max();
    const std::string texts[] = {
        "{title}Long outlined and wrapped words run past every edge of a small box{}",
        "{card_fg}Outlined fallback face, 2 lines\nof text \xE4\xB8\xAD\xE6\x96\x87{}",
        "{gothic}{strong}{em}tall WWWWWWWWWWWWWWWWWWWWWWWWWWWW{}{}{}\n\n\n\nlast",
        "{impact}gjpqy_|", "\xC3\xA9\xC3\x89\xC3\x85 {intro}\xC3\x85ngstr\xC3\xB6m", "{datawhite}x-y-z-w-",
    };
    const Layout::area_data areas[] = {
        {0, 0, 40, 20},       {30, 15, 1000, 1000}, {0, 0, most, most},       {most - 5, most - 5, 100, 100},
        {0, most - 30, 60, 60}, {39, 19, 1, 1},      {5, 5, 0, 0},             {100, 100, 10, 10},
    };
    ClogCapture log; // missing glyphs and line feeds inside words
    for (const std::uint32_t size : {1u, 8u, 26u, 90u})
        for (const std::string& text : texts)
            for (const Layout::area_data& area : areas)
                for (const bool no_wrap : {false, true}) {
                    Canvas canvas(40, 20);
                    engine.draw_text(text, size, area, canvas.box(), no_wrap);
                    ASSERT_TRUE(canvas.guards_intact()) << text << " at " << size << " in {" << area.x << ","
                                                        << area.y << "," << area.width << "," << area.height << "}";
                }
}
