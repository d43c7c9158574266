#include "achievements/progress_file.h"

#include "support/test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

using ::testing::HasSubstr;

namespace {

struct ReaderCase {
    const char* text;
    achievements::progress_map expected;
};

// Any text reads; a line is split at its last "=", and the progress is the
// number that starts what follows it.
const ReaderCase reader_cases[] = {
    {"b=1", {{"b", 1}}},
    {"12", {{"12", 12}}},
    {"abc", {{"abc", 0}}},
    {"", {}},
    {"\n", {{"", 0}}},
    {"name = 1\n", {{"name ", 1}}},
    {"x=99999999999\n", {{"x", 0}}},
    {"y=4294967295\n", {{"y", 4294967295u}}},
    {"z=7 stars\n", {{"z", 7}}},
    {"q=3=1\n", {{"q=3", 1}}},
    {"b=1\na=0\nb=0\n", {{"a", 0}, {"b", 1}}},
    {"first=\n=5\nlast=2", {{"first", 0}, {"", 5}, {"last", 2}}},
};

TEST(ProgressFile, ReaderTakesAnyText)
{
    for (const ReaderCase& c : reader_cases) {
        std::istringstream in(c.text);
        ClogCapture quiet;
        EXPECT_EQ(achievements::read_progress(in), c.expected) << c.text;
    }
}

TEST(ProgressFile, ReaderLogsEveryLine)
{
    std::istringstream in("q=3=1\nq=3=2\n");
    ClogCapture log;
    achievements::read_progress(in);
    EXPECT_THAT(log.text(), HasSubstr("\tAchievement parsing ::: Line --- Key : q=3 : Progress : 1\n"));
    EXPECT_THAT(log.text(), HasSubstr("\tAchievement parsing ::: Line --- Key : q=3 : Progress : 2\n"));
}

TEST(ProgressFile, LoadingNamesTheFile)
{
    ScopedFolder data("XDG_DATA_HOME");
    boost::filesystem::create_directories(data.base());
    const auto file = data.base() / "achievements.cfg";
    {
        ClogCapture log;
        EXPECT_TRUE(achievements::load_progress(file).empty());
        EXPECT_THAT(log.text(), HasSubstr("\tNo Achievement file created yet! :: " + file.string() + "\n"));
    }
    write_text(file, "a=1\n");
    ClogCapture log;
    EXPECT_EQ(achievements::load_progress(file), (achievements::progress_map{{"a", 1}}));
    EXPECT_THAT(log.text(), HasSubstr("\tAchievement file parsing :::" + file.string() + "\n"));
}

} // namespace
