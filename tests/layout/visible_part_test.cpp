// Text past what a call can show is not laid out: a long text costs what its
// visible part costs, and what shows is the same as if all of it were laid out.

#include "layout/detail/font_rise.h"
#include "layout/detail/glyph_lookups.h"
#include "layout/detail/tables.h"
#include "layout_support.h"
#include "support/long_prose.h"
#include "support/test_support.h"

#include <utf8cpp/utf8.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

namespace {

// Glyphs looked up by `work`.
template <class Work>
std::uint64_t lookups_of(Work&& work)
{
    const std::uint64_t before = Layout::detail::glyph_lookups();
    work();
    return Layout::detail::glyph_lookups() - before;
}

std::string utf8_of(std::uint32_t code_point)
{
    std::string text;
    utf8::append(code_point, std::back_inserter(text));
    return text;
}

class VisiblePartTest : public ::testing::Test {
protected:
    VisiblePartTest() : engine(font_folder()) {}

    // Draws into a canvas of the given size; the glyphs it looked up.
    std::uint64_t draw(Canvas& canvas, const std::string& text, std::uint32_t pixel_size,
                       const Layout::area_data& area, bool no_wrap)
    {
        return lookups_of([&] { engine.draw_text(text, pixel_size, area, canvas.box(), no_wrap); });
    }

    Layout::Engine engine;
    ClogCapture log; // the fonts' loading lines
};

struct LongTextCase {
    const char* label;
    std::uint32_t pixel_size;
    std::size_t line_every;
    bool blanks;
    bool no_wrap;
    Layout::area_data area;
    // Drawing into a canvas of this size; {0, 0}: measuring.
    std::uint32_t canvas_width, canvas_height;
};

} // namespace

// 8 KiB of text and 1 MiB of text that starts with it, in the same area, where
// the 8 KiB already run past what shows: both look up the same glyphs, measure
// the same and draw the same pixels.
TEST_F(VisiblePartTest, ALongTextCostsWhatItsVisibleStartCosts)
{
    const LongTextCase cases[] = {
        {"wrapped, measured past the largest height", 26, 0, true, false, {0, 0, 400, 300}, 0, 0},
        {"wrapped, drawn", 26, 0, true, false, {0, 0, 400, 300}, 400, 300},
        {"wrapped, drawn into a box smaller than the area", 26, 0, true, false, {10, 5, 400, 300}, 300, 200},
        {"one long word, measured", 26, 0, false, false, {0, 0, 400, 300}, 0, 0},
        {"one long word, drawn", 26, 0, false, false, {0, 0, 400, 300}, 400, 300},
        {"one long word at the largest size, drawn", Layout::max_pixel_size, 0, false, false, {0, 0, 800, 3600},
         800, 3600},
        {"long lines without wrapping, measured", 100, 200, true, true, {0, 0, 400, 300}, 0, 0},
        {"long lines without wrapping, drawn", 26, 600, true, true, {0, 0, 400, 300}, 400, 300},
        {"one line without wrapping, drawn", 26, 0, true, true, {0, 0, 400, 300}, 400, 300},
        {"one word without wrapping, measured", 26, 0, false, true, {0, 0, 400, 300}, 0, 0},
    };
    for (const LongTextCase& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string start = long_prose(8 << 10, c.line_every, c.blanks);
        const std::string whole = long_prose(1 << 20, c.line_every, c.blanks);
        ASSERT_EQ(whole.compare(0, start.size(), start), 0);
        std::uint64_t start_cost = 0, whole_cost = 0;
        if (c.canvas_width == 0) {
            Layout::area_data start_size, whole_size;
            start_cost = lookups_of([&] { start_size = measure(engine, start, c.pixel_size, c.area, c.no_wrap); });
            whole_cost = lookups_of([&] { whole_size = measure(engine, whole, c.pixel_size, c.area, c.no_wrap); });
            EXPECT_EQ(whole_size, start_size);
            // Past the largest size measured, at least that size.
            EXPECT_GE(std::max(whole_size.width, whole_size.height), Layout::max_measured_size);
        } else {
            Canvas start_canvas(c.canvas_width, c.canvas_height), whole_canvas(c.canvas_width, c.canvas_height);
            start_cost = draw(start_canvas, start, c.pixel_size, c.area, c.no_wrap);
            whole_cost = draw(whole_canvas, whole, c.pixel_size, c.area, c.no_wrap);
            EXPECT_TRUE(start_canvas.same_pixels(whole_canvas));
            EXPECT_GT(whole_canvas.ink().width, 0u);
        }
        EXPECT_EQ(whole_cost, start_cost);
        EXPECT_GT(start_cost, 0u);
        EXPECT_LT(start_cost, start.size());
    }
}

// A text that ends where it shows is laid out whole; cut off at any height or
// (without wrapping) any width, every pixel it still shows is drawn as in a
// box large enough for all of it: the tallest glyphs of the line under the
// bottom edge, outlines and line heights raised by other faces included.
TEST_F(VisiblePartTest, WhatShowsIsDrawnWhereverTheEdgeFalls)
{
    const std::string text = "{title}Hg\xC3\x85{} \xC3\x89lan {droid}\xE4\xB8\xAD{} \n"
                              "{gothic}W{}jy {red}\xC3\x85ngstr\xC3\xB6m{} \n{impact}{strong}Tall \xC3\x8A{}{} \n"
                              "gjpqy \xC3\x84 {card_fg}last{}";
    const std::uint32_t width = 600, height = 260;
    Canvas whole(width, height);
    const std::uint64_t whole_cost = draw(whole, text, size26, {0, 0, width, height}, true);
    ASSERT_LT(whole.ink().y + whole.ink().height, height);
    ASSERT_LT(whole.ink().x + whole.ink().width, width);
    std::uint64_t shortest_cost = whole_cost;
    for (std::uint32_t rows = 1; rows < height; ++rows) {
        Canvas cut(width, rows);
        shortest_cost = std::min(shortest_cost, draw(cut, text, size26, {0, 0, width, rows}, true));
        for (std::uint32_t y = 0; y < rows; ++y)
            for (std::uint32_t x = 0; x < width; ++x)
                ASSERT_EQ(cut.raw(x, y), whole.raw(x, y)) << rows << " rows high at " << x << "," << y;
    }
    for (std::uint32_t columns = 1; columns < width; ++columns) {
        Canvas cut(columns, height);
        draw(cut, text, size26, {0, 0, columns, height}, true);
        for (std::uint32_t y = 0; y < height; ++y)
            for (std::uint32_t x = 0; x < columns; ++x)
                ASSERT_EQ(cut.raw(x, y), whole.raw(x, y)) << columns << " columns wide at " << x << "," << y;
    }
    // The cut did stop the layout: a box one row high shows the first line.
    EXPECT_LT(shortest_cost, whole_cost);
}

// Past the edge only the tags are read: the styles they open and close hold
// for the lines after them.
TEST_F(VisiblePartTest, TagsPastTheEdgeHoldAfterIt)
{
    struct Case {
        const char* label;
        bool no_wrap;
        const char* cut_part;
    };
    const Case cases[] = {
        {"the rest of a line without wrapping", true, "xxxxxxxxx {title}xxx{red}xx"},
        {"the rest of a long word", false, "xxxxxxxxx{title}xxx{red}xx"},
    };
    const Layout::area_data area{0, 0, 200, 160};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The first line runs past the right edge by a little or by far.
        const std::string near = std::string(30, 'x') + c.cut_part + "\nab cd";
        const std::string far = std::string(100000, 'x') + c.cut_part + "\nab cd";
        Canvas near_canvas(200, 160), far_canvas(200, 160);
        const std::uint64_t near_cost = draw(near_canvas, near, size26, area, c.no_wrap);
        EXPECT_EQ(draw(far_canvas, far, size26, area, c.no_wrap), near_cost);
        EXPECT_TRUE(near_canvas.same_pixels(far_canvas));
        // Only "ab cd" can be red, in the title's black outline.
        std::uint32_t red = 0, black = 0;
        for (std::uint32_t y = 0; y < far_canvas.height; ++y)
            for (std::uint32_t x = 0; x < far_canvas.width; ++x) {
                const Ogre::ColourValue colour = far_canvas.at(x, y);
                red += colour.r > colour.g + 0.5f;
                black += colour == Ogre::ColourValue::Black;
            }
        EXPECT_GT(red, 0u);
        EXPECT_GT(black, 0u);
    }
}

// Every glyph of every font file of the table, mapped to a character or not,
// lies within the rise the engine reads from its face.
TEST(FontRise, BoundsEveryGlyphOfItsFace)
{
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    const std::unique_ptr<FT_LibraryRec_, FT_Error (*)(FT_Library)> owned(library, FT_Done_FreeType);
    for (const auto& family : Layout::detail::font_table())
        for (const std::string* file : {&family.second.regular, &family.second.bold, &family.second.italic,
                                        &family.second.bold_italic}) {
            SCOPED_TRACE(*file);
            FT_Face face = nullptr;
            ASSERT_EQ(FT_New_Face(library, (font_folder() / *file).c_str(), 0, &face), 0);
            const Layout::detail::font_rise rise = Layout::detail::font_rise::of(*face);
            EXPECT_EQ(rise.units_per_em, face->units_per_EM);
            FT_Pos highest = 0;
            for (FT_Long index = 0; index < face->num_glyphs; ++index)
                highest = std::max(highest, glyph_top(face, FT_UInt(index)));
            EXPECT_GT(highest, 0);
            EXPECT_LE(highest, rise.top);
            FT_Done_Face(face);
        }
}

// A line whose tallest glyph reaches just above the bottom edge is laid out
// and drawn, though its baseline lies far below that edge and the line
// starts in a lower face: the allowance of each face the styles reach.
TEST_F(VisiblePartTest, ALineWhoseTallestGlyphJustShowsIsDrawn)
{
    // The tags that reach each file the styles use.
    const std::pair<const char*, const char*> faces[] = {
        {"", "Vollkorn/Vollkorn.otf"},
        {"{strong}", "Vollkorn/Vollkorn-Bold.otf"},
        {"{em}", "Vollkorn/Vollkorn-Italic.otf"},
        {"{strong}{em}", "Vollkorn/Vollkorn-BoldItalic.otf"},
        {"{droid}", "DroidFonts/DroidSansFallback.ttf"},
        {"{card_fg}", "DroidFonts/DroidSans-Bold.ttf"},
        {"{dejamono}", "DejaVuSansMono.ttf"},
        {"{card_title}", "MutantA/MutantA-MediumOblique.ttf"},
        {"{gothic}", "League_Gothic.otf"},
        {"{menu}", "cheboygan/Cheboyga.ttf"},
    };
    const std::uint32_t width = 300, height = 400;
    for (const auto& face : faces) {
        const std::uint32_t tallest = ReferenceFace(face.second, size26).tallest_character();
        for (const std::uint32_t pixel_size : {12u, 26u, 60u}) {
            SCOPED_TRACE(std::string(face.second) + " at " + std::to_string(pixel_size));
            // The first line is empty; the second starts in the default face.
            const std::string text = "\nx " + std::string(face.first) + utf8_of(tallest);
            Canvas whole(width, height);
            draw(whole, text, pixel_size, {0, 0, width, height}, false);
            const Layout::area_data ink = whole.ink();
            // The glyph stands on the baseline: a cut one row below its top
            // leaves the baseline well below the edge.
            ASSERT_GT(ink.height, 3u);
            for (std::uint32_t rows = ink.y + 1; rows <= ink.y + 3; ++rows) {
                Canvas cut(width, rows);
                draw(cut, text, pixel_size, {0, 0, width, rows}, false);
                for (std::uint32_t y = 0; y < rows; ++y)
                    for (std::uint32_t x = 0; x < width; ++x)
                        ASSERT_EQ(cut.raw(x, y), whole.raw(x, y)) << rows << " rows high at " << x << "," << y;
            }
        }
    }
}
