#include "layout_support.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace {

// The figures of the faces the texts below use, read with plain FreeType.
class Measure : public ::testing::Test {
protected:
    Measure()
        : engine(font_folder()), regular("Vollkorn/Vollkorn.otf", size26), bold("Vollkorn/Vollkorn-Bold.otf", size26),
          title("cheboygan/Cheboyga.ttf", size26)
    {
    }

    // Height of a text in the default face with `lines` line breaks, `extra`
    // extra height on its last line and `margin` around it; the last face
    // used gives the descender, `line_height` is the tallest face's.
    static std::uint32_t height(const ReferenceFace& first, const ReferenceFace& last, std::uint32_t line_height,
                                std::uint32_t lines = 0, std::uint32_t extra = 0, std::uint32_t margin = 0)
    {
        const std::uint32_t baseline = first.line_height() + 4;
        return baseline + 4 - last.descender() + extra + line_height * lines + line_height / 6 + margin;
    }
    std::uint32_t plain_height(std::uint32_t lines = 0) const
    {
        return height(regular, regular, regular.line_height(), lines);
    }

    Layout::Engine engine;
    ReferenceFace regular;
    ReferenceFace bold;
    ReferenceFace title;
};

struct SizeCase {
    const char* text;
    std::uint32_t area_width; // 0: wide enough for one line
    std::function<std::uint32_t()> width;
    std::function<std::uint32_t()> height;
};

} // namespace

TEST_F(Measure, SizesFollowTheLayoutRules)
{
    const std::uint32_t a_hyphen = regular.advance("a-");
    const std::uint32_t title_L = std::max(regular.line_height(), title.line_height());
    const SizeCase cases[] = {
        {"", 0, [&] { return 0u; }, [&] { return plain_height(); }},
        // A blank is as wide as a "t".
        {"Hello there", 0, [&] { return regular.advance("Hello") + regular.advance("t") + regular.advance("there"); },
         [&] { return plain_height(); }},
        {"a b", 0, [&] { return regular.advance("atb"); }, [&] { return plain_height(); }},
        // Blanks indent a line.
        {"  a", 0, [&] { return regular.advance("tta"); }, [&] { return plain_height(); }},
        {"a\nb", 0, [&] { return std::max(regular.advance("a"), regular.advance("b")); },
         [&] { return plain_height(1); }},
        // Wrapped after the hyphen.
        {"a-b", a_hyphen, [&] { return std::max(a_hyphen, regular.advance("b")); }, [&] { return plain_height(1); }},
        // Wrapped at the blank, which stays on the first line.
        {"ab cd", regular.advance("abtc"),
         [&] { return std::max(regular.advance("abt"), regular.advance("cd")); }, [&] { return plain_height(1); }},
        // A word wider than the area leaves an empty first line.
        {"abcdef", regular.advance("abc"), [&] { return regular.advance("abcdef"); },
         [&] { return plain_height(1); }},
        {"{strong}x{}y", 0, [&] { return bold.advance("x") + regular.advance("y"); },
         [&] { return plain_height(); }},
        // Outlined: each glyph advances by half the outline width more, the
        // line gets three times that below it, the box that as a margin.
        {"{impact}x", 0, [&] { return regular.advance("x") + 1 + 1; },
         [&] { return height(regular, regular, regular.line_height(), 0, 3, 1); }},
        {"{title}Go", 0, [&] { return title.advance("G") + 3 + title.advance("o") + 3 + 3; },
         [&] { return height(regular, title, title_L, 0, 9, 3); }},
    };
    for (const SizeCase& c : cases) {
        const Layout::area_data area{0, 0, c.area_width ? c.area_width : 100000, 100000};
        const Layout::area_data size = measure(engine, c.text, size26, area);
        EXPECT_EQ(size.x, 0u) << c.text;
        EXPECT_EQ(size.y, 0u) << c.text;
        EXPECT_EQ(size.width, c.width()) << c.text;
        EXPECT_EQ(size.height, c.height()) << c.text;
    }
}

// A text ending with a tag is laid out as if a blank followed it.
TEST_F(Measure, TextEndingWithATagGetsABlank)
{
    EXPECT_EQ(measure(engine, "{red}x{}"), measure(engine, "{red}x{} "));
    EXPECT_GT(measure(engine, "{red}x{}").width, measure(engine, "{red}x").width);
}

// The blank right after "{}" is the font's own blank glyph inside the word:
// "Alert done" is one word, which moves whole to a new line and runs past the
// area's edge, where the plain text breaks at the blank.
TEST_F(Measure, NoBreakAfterAClosingTag)
{
    const Layout::area_data area{0, 0, regular.advance("Alert") + 2, 100000};
    const Layout::area_data styled = measure(engine, "{red}Alert{} done", size26, area);
    EXPECT_EQ(styled.width, regular.advance("Alert") + regular.advance(" ") + regular.advance("done"));
    EXPECT_EQ(styled.height, plain_height(1));
    const Layout::area_data plain = measure(engine, "Alert done", size26, area);
    EXPECT_EQ(plain.width, std::max(regular.advance("Alertt"), regular.advance("done")));
    EXPECT_EQ(plain.height, plain_height(1));
}

TEST_F(Measure, NoWrapKeepsOneLine)
{
    const Layout::area_data area{0, 0, 10, 100000};
    const Layout::area_data size = measure(engine, "a long line of words", size26, area, true);
    EXPECT_EQ(size.height, plain_height());
    EXPECT_EQ(size.width, measure(engine, "a long line of words").width);
}

// A character the face has no glyph for is named in a warning and takes no room.
TEST_F(Measure, MissingGlyphIsSkipped)
{
    ASSERT_FALSE(regular.has(0x2603));
    ClogCapture log;
    EXPECT_EQ(measure(engine, "a\xE2\x98\x83" "b"), measure(engine, "ab"));
    EXPECT_NE(log.text().find("(draw_text)\tMissing glyph_index for character : 9731\n"), std::string::npos)
        << log.text();
}

// One warning per character a call lacks, however often the text holds it:
// a long text of them writes a line, not one for each.
TEST_F(Measure, AMissingCharacterIsNamedOncePerCall)
{
    std::string text = "a";
    for (int i = 0; i < 1000; ++i)
        text += "\xE2\x98\x83 \xE2\x98\x84";
    ClogCapture log;
    measure(engine, text);
    measure(engine, text);
    EXPECT_EQ(count_of(log.text(), "Missing glyph_index for character : 9731\n"), 2u) << log.text();
    EXPECT_EQ(count_of(log.text(), "Missing glyph_index for character : 9732\n"), 2u) << log.text();
}

TEST_F(Measure, UnknownStyleFallsBackToTheFirstStyle)
{
    ClogCapture log;
    EXPECT_EQ(measure(engine, "{nosuchstyle}x"), measure(engine, "x"));
    EXPECT_NE(log.text().find("(draw_text)\tCannot find style :: nosuchstyle : defaulting to first style in map\n"),
              std::string::npos)
        << log.text();
}

// An unknown style is named once per call however often the text holds it,
// and quoted as outside values are: at most a few hundred bytes of it, its
// control characters escaped.
TEST_F(Measure, AnUnknownStyleIsNamedOncePerCallAndQuotedShort)
{
    std::string many_tags;
    for (int i = 0; i < 16384; ++i)
        many_tags += "{nosuch}";
    const std::string long_name(1 << 20, 'n');
    const struct {
        const char* label;
        std::string text;
        std::string quoted;
    } cases[] = {
        {"16384 tags of one name", many_tags + "x", "nosuch"},
        {"a name of 1 MiB", "{" + long_name + "}x",
         std::string(128, 'n') + "\u2026" + std::string(128, 'n') + " (1048576 bytes)"},
        {"a name with a line feed", "{no\nsuch}x", "no\\nsuch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ClogCapture log;
        measure(engine, c.text);
        measure(engine, c.text);
        const std::string line =
            "(draw_text)\tCannot find style :: " + c.quoted + " : defaulting to first style in map\n";
        EXPECT_EQ(count_of(log.text(), line), 2u) << log.text().substr(0, 1000);
        EXPECT_EQ(count_of(log.text(), "Cannot find style"), 2u);
    }
}

// The calls over one text (a widget measures it, draws it and measures a part
// of it) name each fault once in all; the calls after them name it again.
TEST_F(Measure, TheCallsOverOneTextNameEachFaultOnce)
{
    const std::string text = "{nosuch}a\xE2\x98\x83 b";
    const std::string style = "Cannot find style :: nosuch :", character = "Missing glyph_index for character : 9731\n";
    ClogCapture log;
    {
        const Layout::Engine::SameText one_text(engine);
        const Layout::area_data size = measure(engine, text);
        Canvas canvas(size.width, size.height);
        engine.draw_text(text, size26, size, canvas.box(), false);
        {
            const Layout::Engine::SameText nested(engine);
            measure(engine, text.substr(0, 12));
        }
        measure(engine, text);
    }
    EXPECT_EQ(count_of(log.text(), style), 1u) << log.text();
    EXPECT_EQ(count_of(log.text(), character), 1u) << log.text();
    measure(engine, text);
    EXPECT_EQ(count_of(log.text(), style), 2u) << log.text();
    EXPECT_EQ(count_of(log.text(), character), 2u) << log.text();
}

// For upright text the ink lies inside the measured box.
TEST_F(Measure, InkLiesInsideTheMeasuredBox)
{
    for (const char* text : {"Hello there, quick brown fox: gjpqy!", "Ärger \xC3\x89t\xC3\xA9 {strong}fjord{} Wg",
                             "two\nlines of {red}text{}\n  indented"}) {
        const Layout::area_data size = measure(engine, text);
        Canvas canvas(size.width + 40, size.height + 40);
        engine.draw_text(text, size26, {0, 0, 100000, 100000}, canvas.box(), false);
        const Layout::area_data ink = canvas.ink();
        EXPECT_GT(ink.width, 0u) << text;
        EXPECT_LE(ink.x + ink.width, size.width) << text;
        EXPECT_LE(ink.y + ink.height, size.height) << text;
    }
}

// Sizes beyond the largest one measure and draw as the largest: a text at
// the largest 32-bit size (a script's -1) costs what one at 1200 does.
TEST_F(Measure, SizesBeyondTheLargestAreTheLargest)
{
    const Layout::area_data largest = measure(engine, "Hg", Layout::max_pixel_size);
    EXPECT_GT(largest.height, Layout::max_pixel_size);
    Canvas expected(largest.width, largest.height);
    engine.draw_text("Hg", Layout::max_pixel_size, largest, expected.box(), false);
    for (const std::uint32_t size : {Layout::max_pixel_size + 1, 100000u, 4294967295u}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(measure(engine, "Hg", size), largest);
        Canvas canvas(largest.width, largest.height);
        engine.draw_text("Hg", size, largest, canvas.box(), false);
        EXPECT_EQ(canvas.ink(), expected.ink());
    }
}
