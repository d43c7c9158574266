#include "layout/utf8_repair.h"
#include "layout_support.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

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
