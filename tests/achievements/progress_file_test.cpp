/*
 * Checks the progress reader on streams and the loader on paths. The reader turns each line into a
 * name and a number, keeps the first entry for a repeated name, and logs every line it parses. The
 * loader names the file in its log, reads anything that isn't a regular file as missing, and reads
 * nothing at all from a file past the size limit.
 */
#include "achievements/progress_file.h"

#include "os/read_file.h"
#include "support/odd_files.h"
#include "support/test_support.h"
#include "support/time_limit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

using ::testing::HasSubstr;

namespace {

// One reader input and the map it should produce.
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
    // Examples from the table: "12" has no "=", so it is both the name and the number 12. A number
    // past 4294967295 reads as 0. "z=7 stars" takes the 7 that starts the text. "\n" gives one
    // entry with an empty name.
    for (const ReaderCase& c : reader_cases) {
        std::istringstream in(c.text);
        ClogCapture quiet;
        EXPECT_EQ(achievements::read_progress(in), c.expected) << c.text;
    }
}

TEST(ProgressFile, ReaderLogsEveryLine)
{
    // Both lines are logged, even though the map keeps only the first value for q=3.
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
    // The parsing line carries the path with no space after ":::".
    EXPECT_THAT(log.text(), HasSubstr("\tAchievement file parsing :::" + file.string() + "\n"));
}

class OddProgressFile : public ::testing::TestWithParam<OddFile> {};

// What is not a regular file is a missing file, read with a time limit.
TEST_P(OddProgressFile, IsAMissingFile)
{
    ScopedFolder data("XDG_DATA_HOME");
    boost::filesystem::create_directories(data.base());
    const auto file = data.base() / "achievements.cfg";
    GetParam().make(file);
    // The load runs under a limit of 30, and the result is empty if it hasn't returned in time.
    // The entry count and the log are packed into one string so both can be checked.
    const auto log = result_within(30, [&file] {
        ClogCapture log;
        const std::size_t entries = achievements::load_progress(file).size();
        return std::to_string(entries) + "|" + log.text();
    });
    ASSERT_TRUE(log);
    EXPECT_THAT(*log, ::testing::StartsWith("0|logging::warning "));
    EXPECT_THAT(*log, ::testing::EndsWith("\tNo Achievement file created yet! :: " + file.string() + "\n"));
    // One warning line and nothing else, so nothing was parsed.
    EXPECT_EQ(count_of(*log, "\n"), 1u) << *log;
}

INSTANTIATE_TEST_SUITE_P(Outside, OddProgressFile, ::testing::ValuesIn(odd_files),
                         [](const ::testing::TestParamInfo<OddFile>& info) { return info.param.name; });

// A file past the limit is damaged: none of it is read.
TEST(ProgressFile, FileTooLargeIsReadAsNone)
{
    ScopedFolder data("XDG_DATA_HOME");
    boost::filesystem::create_directories(data.base());
    const auto file = data.base() / "achievements.cfg";
    // The file is past the limit by 4 bytes, so even its valid first line a=1 is not read.
    write_text(file, "a=1\n" + std::string(os::text_file_limit, '\n'));
    ClogCapture log;
    EXPECT_TRUE(achievements::load_progress(file).empty());
    EXPECT_THAT(log.text(), ::testing::EndsWith("\tAchievement file damaged, not read :: " + file.string() +
                                                " :: more than 1048576 bytes\n"));
    EXPECT_EQ(count_of(log.text(), "\n"), 1u) << log.text();
}

} // namespace
