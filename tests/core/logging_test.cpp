#include "core/logging.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <sstream>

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

// Outside text keeps the warning one line: control characters are escaped,
// everything else (UTF-8 included) is written as it is.
TEST(WarningLine, OutsideTextIsEscaped)
{
    const struct {
        std::string text;
        const char* written;
    } cases[] = {
        {"plain/file name.cfg", "plain/file name.cfg"},
        {"x\nlogging::warning startup.cpp:1 (x) forged line", "x\\nlogging::warning startup.cpp:1 (x) forged line"},
        {"a\rb\tc", "a\\rb\\tc"},
        {std::string("nul\0bell\a\x1b[31mdel\x7f", 18), "nul\\x00bell\\x07\\x1b[31mdel\\x7f"},
        {"caf\xc3\xa9 \\n", "caf\xc3\xa9 \\n"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        logging::message(out, "f.cpp", 1, "f") << "[" << logging::outside(c.text) << "]";
        EXPECT_EQ(out.str(), std::string("logging::warning f.cpp:1 (f)\t[") + c.written + "]\n") << c.written;
    }
}

// A value of any size is quoted within a few hundred bytes: whole while it
// fits, escaped as outside text is; cut on a character boundary and followed
// by its length otherwise.
TEST(WarningLine, ExcerptOfAValueIsBoundedAndNamesTheLength)
{
    const std::string fits(logging::excerpt::limit, 'a');
    std::string tabs;
    for (int i = 0; i < 128; ++i)
        tabs += "\\t";
    const std::string two_bytes = "\xc3\xa9"; // é
    const struct {
        std::string value;
        std::string written;
    } cases[] = {
        {"short", "short"},
        {"", ""},
        {fits, fits},
        {fits + "b", fits + "\xe2\x80\xa6 (257 bytes)"},
        {std::string(1 << 20, 'A'), std::string(256, 'A') + "\xe2\x80\xa6 (1048576 bytes)"},
        // An escape counts as written: 128 tabs fill the excerpt.
        {std::string(129, '\t'), tabs + "\xe2\x80\xa6 (129 bytes)"},
        {std::string(255, 'a') + "\x01", std::string(255, 'a') + "\xe2\x80\xa6 (256 bytes)"},
        // A character across the cut is left out whole, never split.
        {std::string(255, 'a') + two_bytes, std::string(255, 'a') + "\xe2\x80\xa6 (257 bytes)"},
        {std::string(254, 'a') + two_bytes + "b", std::string(254, 'a') + two_bytes + "\xe2\x80\xa6 (257 bytes)"},
        {std::string(254, 'a') + "\xe2\x82\xac" + "b", std::string(254, 'a') + "\xe2\x80\xa6 (258 bytes)"},
        // A run of stray continuation bytes is no character: cut where it stands.
        {std::string(300, '\x80'), std::string(256, '\x80') + "\xe2\x80\xa6 (300 bytes)"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        out << logging::excerpt(c.value);
        EXPECT_EQ(out.str(), c.written) << c.value.size();
        EXPECT_EQ(logging::excerpt(c.value).str(), c.written) << c.value.size();
    }
}
