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
