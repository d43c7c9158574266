#include "core/logging.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

TEST(WarningLine, HasTheCommonFormat)
{
    std::ostringstream out;
    logging::message(out, "history.emgen.limit_globe_attrs", 48, "limit_globe_attrs")
        << "globe attr score NaN; set to " << 10;
    EXPECT_EQ(out.str(),
              "logging::warning history.emgen.limit_globe_attrs:48 (limit_globe_attrs)\t"
              "globe attr score NaN; set to 10\n");
}

TEST(WarningLine, NamesTheCallersFileLineAndFunction)
{
    ClogCapture log;
    const unsigned line = __LINE__ + 1;
    VRDN_WARNING << "text " << 1.5;
    EXPECT_EQ(log.text(), "logging::warning logging_test.cpp:" + std::to_string(line) + " (TestBody)\ttext 1.5\n");
}

TEST(WarningLine, FailedStreamIsMarkedAndCleared)
{
    std::ostringstream out;
    out.setstate(std::ios::failbit);
    logging::message(out, "f.cpp", 1, "f") << "lost?";
    logging::message(out, "f.cpp", 2, "f") << "clean";
    // A piece that fails part-way loses the rest of its line.
    logging::message(out, "f.cpp", 3, "f") << "kept " << static_cast<const char*>(nullptr) << "lost";
    logging::message(out, "f.cpp", 4, "f") << "clean";
    EXPECT_EQ(out.str(),
              "logging::warning f.cpp:1 (f)\tlost? [message truncated]\n"
              "logging::warning f.cpp:2 (f)\tclean\n"
              "logging::warning f.cpp:3 (f)\tkept  [message truncated]\n"
              "logging::warning f.cpp:4 (f)\tclean\n");
}

TEST(WarningLine, BaseNameIsWhatFollowsTheLastSlash)
{
    EXPECT_STREQ(logging::base_name("/a/b/os.cpp"), "os.cpp");
    EXPECT_STREQ(logging::base_name("plain"), "plain");
}

namespace {

// A value that writes itself to a stream, as an engine type or an error code does.
struct Streamed {
    std::string text;
};
std::ostream& operator<<(std::ostream& stream, const Streamed& value)
{
    return stream << value.text;
}

std::string warning_of(const std::function<void(logging::line&)>& pieces)
{
    std::ostringstream out;
    {
        logging::message line(out, "f.cpp", 1, "f");
        pieces(line);
    }
    return out.str();
}

} // namespace

// Each kind of piece in a warning: engine text (literals, logging::engine)
// and numbers as they are; every other piece outside text, its control
// characters and backslashes escaped and its size bounded, whatever type
// brings it.
TEST(WarningLine, EachPieceIsEngineTextOrQuoted)
{
    std::string buffer = "buffer\nFORGED";
    const std::string megabyte(1 << 20, 'A');
    const std::string quoted_megabyte =
        std::string(128, 'A') + "\xe2\x80\xa6" + std::string(128, 'A') + " (1048576 bytes)";
    const struct {
        const char* what;
        std::function<void(logging::line&)> pieces;
        std::string written;
    } cases[] = {
        {"literal", [](logging::line& l) { l << "engine text: a\\b\t'c'"; }, "engine text: a\\b\t'c'"},
        {"marked", [](logging::line& l) { l << logging::engine(std::string("made by the engine\\")); },
         "made by the engine\\"},
        {"numbers", [](logging::line& l) { l << 10 << " " << 1.5 << " " << -3L << " " << 7u << " " << true; },
         "10 1.5 -3 7 1"},
        {"string", [](logging::line& l) { l << std::string("x\nFORGED"); }, "x\\nFORGED"},
        {"string view", [](logging::line& l) { l << std::string_view("x\r\nFORGED"); }, "x\\r\\nFORGED"},
        {"pointer", [](logging::line& l) { l << static_cast<const char*>("x\nFORGED"); }, "x\\nFORGED"},
        {"mutable pointer", [&buffer](logging::line& l) { l << buffer.data(); }, "buffer\\nFORGED"},
        {"character", [](logging::line& l) { l << '\n' << 'x' << '\\'; }, "\\nx\\\\"},
        {"exception's text", [](logging::line& l) { l << std::runtime_error("thrown\nFORGED").what(); },
         "thrown\\nFORGED"},
        {"exception", [&](logging::line& l) { l << std::runtime_error("thrown " + megabyte); },
         "thrown " + std::string(1017, 'A') + "\xe2\x80\xa6" + std::string(1024, 'A') + " (1048583 bytes)"},
        {"streamed", [](logging::line& l) { l << Streamed{"streamed\nFORGED"}; }, "streamed\\nFORGED"},
        {"excerpt", [](logging::line& l) { l << logging::excerpt("a\tb"); }, "a\\tb"},
        {"outside", [](logging::line& l) { l << logging::outside("dir/\x1b[31m.cfg"); }, "dir/\\x1b[31m.cfg"},
        // An escaped break reads apart from a real one.
        {"backslash", [](logging::line& l) { l << std::string("a\\nb\\"); }, "a\\\\nb\\\\"},
        {"controls", [](logging::line& l) { l << std::string("nul\0bell\a\x1b[31mdel\x7f", 18); },
         "nul\\x00bell\\x07\\x1b[31mdel\\x7f"},
        {"UTF-8", [](logging::line& l) { l << std::string("caf\xc3\xa9"); }, "caf\xc3\xa9"},
        {"long string", [&](logging::line& l) { l << megabyte; }, quoted_megabyte},
        {"long pointer", [&](logging::line& l) { l << megabyte.c_str(); }, quoted_megabyte},
        {"long streamed", [&](logging::line& l) { l << Streamed{megabyte}; }, quoted_megabyte},
        // A message naming a value, raw but bounded, quotes it once and
        // keeps its length.
        {"error text",
         [&](logging::line& l) { l << logging::error_text("bad name: " + logging::bounded(megabyte) + "\n"); },
         "bad name: " + quoted_megabyte + "\\n"},
        {"error text naming a value",
         [](logging::line& l) {
             l << logging::error_text("invalid line '" + logging::bounded("x\\y\tz" + std::string(1000, 'L')) + "'");
         },
         "invalid line 'x\\\\y\\tz" + std::string(121, 'L') + "\xe2\x80\xa6" + std::string(128, 'L') +
             " (1005 bytes)'"},
        {"long error text", [&](logging::line& l) { l << logging::error_text(megabyte); },
         std::string(1024, 'A') + "\xe2\x80\xa6" + std::string(1024, 'A') + " (1048576 bytes)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(warning_of(c.pieces), "logging::warning f.cpp:1 (f)\t" + c.written + "\n") << c.what;
}

// However many pieces it is given, a line stays within its limit: the piece
// that would pass it is cut and the line marked, so that it ends as one line.
TEST(WarningLine, LineIsHeldWithinItsLimit)
{
    const std::string written = warning_of([](logging::line& l) {
        for (int i = 0; i < 100; ++i)
            l << std::string(1000, 'x') << "engine text";
    });
    EXPECT_LE(written.size(), logging::line::limit + 1);
    EXPECT_EQ(written.find('\n'), written.size() - 1);
    EXPECT_EQ(written.substr(written.size() - 21), " [message truncated]\n");
}

// A line written whole is outside text too.
TEST(WarningLine, WrittenTextIsQuoted)
{
    std::ostringstream out;
    logging::write_line(out, "text\nFORGED\\");
    logging::write_line(out, std::string(300, 'a'));
    EXPECT_EQ(out.str(), "text\\nFORGED\\\\\n" + std::string(128, 'a') + "\xe2\x80\xa6" + std::string(128, 'a') +
                             " (300 bytes)\n");
}

// A value of any size is quoted within a few hundred bytes: whole while it
// fits, escaped as outside text is; past that its start (half the bound) and
// its end (the rest), cut on character boundaries, and its length.
TEST(WarningLine, ExcerptOfAValueIsBoundedAndNamesTheLength)
{
    const std::string fits(logging::excerpt::limit, 'a');
    std::string tabs;
    std::string backslashes;
    for (int i = 0; i < 64; ++i) {
        tabs += "\\t";
        backslashes += "\\\\";
    }
    const std::string a(128, 'a');
    const std::string ellipsis = "\xe2\x80\xa6";
    const std::string two_bytes = "\xc3\xa9";            // é
    const std::string four_bytes = "\xf0\x9d\x84\x9e";   // 𝄞
    const std::string file = "/fonts/Vollkorn-Regular.ttf";
    const struct {
        std::string value;
        std::string written;
    } cases[] = {
        {"short", "short"},
        {"", ""},
        {fits, fits},
        {fits + "b", a + ellipsis + std::string(127, 'a') + "b (257 bytes)"},
        {std::string(1 << 20, 'A'), std::string(128, 'A') + ellipsis + std::string(128, 'A') + " (1048576 bytes)"},
        // An escape counts as written: 64 tabs fill each half.
        {std::string(129, '\t'), tabs + ellipsis + tabs + " (129 bytes)"},
        {std::string(129, '\\'), backslashes + ellipsis + backslashes + " (129 bytes)"},
        {std::string(255, 'a') + "\x01", a + ellipsis + std::string(124, 'a') + "\\x01 (256 bytes)"},
        // An escape is never split; what the start leaves, the end takes.
        {std::string(127, 'a') + "\t" + std::string(200, 'a'),
         std::string(127, 'a') + ellipsis + std::string(129, 'a') + " (328 bytes)"},
        // A long path keeps its file name.
        {"/" + std::string(300, 'd') + file, "/" + std::string(127, 'd') + ellipsis + std::string(101, 'd') + file +
                                                  " (328 bytes)"},
        // A character across a cut is left out whole, never split: a
        // four-byte one whose last byte the start's cut reaches, or whose
        // second byte the end's.
        {std::string(125, 'a') + four_bytes + std::string(100, 'b') + four_bytes + a,
         std::string(125, 'a') + ellipsis + a + " (361 bytes)"},
        {std::string(255, 'a') + two_bytes, a + ellipsis + std::string(126, 'a') + two_bytes + " (257 bytes)"},
        {std::string(254, 'a') + two_bytes + "b", a + ellipsis + std::string(125, 'a') + two_bytes + "b (257 bytes)"},
        {std::string(254, 'a') + "\xe2\x82\xac" + "b",
         a + ellipsis + std::string(124, 'a') + "\xe2\x82\xac" + "b (258 bytes)"},
        // A run of stray continuation bytes is no character: cut where it stands.
        {std::string(300, '\x80'), std::string(128, '\x80') + ellipsis + std::string(128, '\x80') + " (300 bytes)"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        out << logging::excerpt(c.value);
        EXPECT_EQ(out.str(), c.written) << c.value.size();
    }
}

// A value named in an engine error stays raw, but is bounded as an excerpt
// is, the bound counted as the value is written once quoted.
TEST(WarningLine, BoundedValueIsRawWithItsEnds)
{
    const std::string ellipsis = "\xe2\x80\xa6";
    const struct {
        std::string value;
        std::size_t limit;
        std::string bounded;
    } cases[] = {
        {"a\nb\\c", logging::excerpt::limit, "a\nb\\c"},
        {std::string(logging::excerpt::limit, 'a'), logging::excerpt::limit, std::string(logging::excerpt::limit, 'a')},
        {std::string(100000, 'A') + "\nFORGED", logging::excerpt::limit,
         std::string(128, 'A') + ellipsis + std::string(120, 'A') + "\nFORGED (100007 bytes)"},
        {std::string(129, '\t'), logging::excerpt::limit,
         std::string(64, '\t') + ellipsis + std::string(64, '\t') + " (129 bytes)"},
        {std::string(3000, 'A'), logging::error_text::limit,
         std::string(1024, 'A') + ellipsis + std::string(1024, 'A') + " (3000 bytes)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(logging::bounded(c.value, c.limit), c.bounded) << c.value.size();
}
