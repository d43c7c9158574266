#include "layout/utf8_repair.h"
#include "layout_support.h"
#include "support/test_support.h"

#include <utf8cpp/utf8.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <random>
#include <string>

namespace {

struct RepairCase {
    const char* what;
    std::string text;
    std::string repaired;
};

} // namespace

TEST(Utf8Repair, InvalidSequencesBecomeOneHash)
{
    const RepairCase cases[] = {
        {"invalid lead byte", "a\xFF" "b", "a#b"},
        {"overlong form", "a\xC0\x80" "b", "a#b"},
        {"valid two-byte sequence", "a\xC3\xA9" "b", "a\xC3\xA9" "b"},
        {"surrogate", "a\xED\xA0\x80" "b", "a#b"},
        {"beyond U+10FFFF", "a\xF4\x90\x80\x80" "b", "a#b"},
        {"lead byte without its continuation", "a\xC3" "bc", "a#bc"},
        {"stray continuation bytes", "a\x80\x80" "b", "a##b"},
        // Cut off by the end of the text: one "#", not an error.
        {"two-byte sequence cut off", "ab\xC3", "ab#"},
        {"three-byte sequence cut off", "ab\xE2\x82", "ab#"},
        {"empty", "", ""},
    };
    for (const RepairCase& c : cases) {
        std::string text = c.text;
        Layout::fix_utf8_string(text);
        EXPECT_EQ(text, c.repaired) << c.what;
    }
}

// Any bytes at all are repaired as utfcpp repairs them (an invalid sequence
// becomes "#"): random texts of bytes that start, continue or break UTF-8
// sequences, of every length up to 12.
TEST(Utf8Repair, AnyBytesAreRepairedAsUtfcppRepairsThem)
{
    static const unsigned char bytes[] = {'a', '{', 0x7F, 0x80, 0xBF, 0xC0, 0xC2, 0xDF, 0xE0, 0xE2,
                                          0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xF8, 0x9F, 0xA0, 0x90, 0x8F};
    std::mt19937 random(76);
    std::uniform_int_distribution<std::size_t> pick(0, sizeof bytes - 1);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        for (int length = round % 13; length > 0; --length)
            text += static_cast<char>(bytes[pick(random)]);
        std::string expected;
        utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(expected), '#');
        std::string repaired = text;
        Layout::fix_utf8_string(repaired);
        ASSERT_EQ(repaired, expected) << ::testing::PrintToString(text);
    }
}

// The engine reads a text where it lies, repairing it as it goes: texts with
// invalid sequences in words, in tag names, before tags and line feeds, in
// text past the right edge and at the end measure and draw as their repaired
// copies do.
TEST(Utf8Repair, ATextIsLaidOutAsItsRepairedCopy)
{
    Layout::Engine engine(font_folder());
    ClogCapture log; // the unknown styles the repair makes
    const char* const texts[] = {
        "ab\xFF" "cd \xC3\xA9t\xC3\xA9 \xC0\x80x",
        "{re\xFF" "d}x{\xE2\x82}y{}",
        "a\xE2{red}b\xF0\x9F\n\x80\x80{}c",
        "wide\xE2\x82 words\xF4\x90\x80\x80 past {strong}the \xED\xA0\x80 edge\xC3",
        "x\xC3",
        "{strong}\xE2\x82",
        "\xF0\x9F\x98\x80\x80\x80}",
    };
    for (const char* text : texts) {
        std::string repaired = text;
        Layout::fix_utf8_string(repaired);
        ASSERT_NE(repaired, text);
        for (const bool no_wrap : {false, true}) {
            SCOPED_TRACE(::testing::PrintToString(std::string(text)) + (no_wrap ? " on one line" : " wrapped"));
            const Layout::area_data area{0, 0, 60, 200};
            EXPECT_EQ(measure(engine, text, size26, area, no_wrap), measure(engine, repaired, size26, area, no_wrap));
            Canvas raw(60, 200), copy(60, 200);
            engine.draw_text(text, size26, area, raw.box(), no_wrap);
            engine.draw_text(repaired, size26, area, copy.box(), no_wrap);
            EXPECT_TRUE(raw.same_pixels(copy));
        }
    }
}

// A text cut off inside a multi-byte sequence or inside a tag is still laid
// out: the cut-off sequence as "#", the open tag as if it ended with the text.
TEST(Utf8Repair, CutOffTextIsLaidOut)
{
    Layout::Engine engine(font_folder());
    EXPECT_EQ(measure(engine, "ab\xC3"), measure(engine, "ab#"));

    ClogCapture log;
    EXPECT_EQ(measure(engine, "ab{red"), measure(engine, "ab"));
    EXPECT_EQ(measure(engine, "ab{"), measure(engine, "ab"));
    EXPECT_NO_THROW(measure(engine, "ab{title"));
    EXPECT_EQ(log.text().find("Cannot find style"), std::string::npos) << log.text();

    // Drawn, the open tag still colours what came before it as usual.
    Canvas canvas(200, 60);
    engine.draw_text("{red}ab{", 26, {0, 0, 200, 60}, canvas.box(), false);
    EXPECT_NE(canvas.ink(), Layout::area_data{});
}
