// Files from outside are read only when they are regular files, without
// waiting, within a size limit; the zip archives opened the same way.

#include "os/read_file.h"
#include "os/zip_file.h"
#include "support/odd_files.h"
#include "support/test_support.h"
#include "support/time_limit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>

namespace fs = boost::filesystem;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

class ReadFileTest : public ::testing::Test {
protected:
    // The scoped base folder is created before each test writes files into it.
    ReadFileTest() { fs::create_directories(folder.base()); }

    // What reading `path` gives, as "outcome:reason:text", read in a child
    // with a time limit: "hung" when it did not end.
    static std::string read_within_limit(const fs::path& path, std::size_t limit)
    {
        const auto result = result_within(30, [&] {
            // read_file appends: a successful read shows the content after "kept|", and a failure
            // leaves "kept|" untouched.
            std::string text = "kept|";
            const os::file_read got = os::read_file(path, text, limit);
            return std::to_string(got.outcome) + ":" + got.problem.message() + ":" + text;
        });
        // An empty result means the child did not finish within 30, so a blocking read shows as
        // "hung" rather than stalling the suite.
        return result ? *result : "hung";
    }

    ScopedFolder folder{"VRDN_READ_FILE_TEST"};
};

class OddFileRead : public ReadFileTest, public ::testing::WithParamInterface<OddFile> {};

// The expected result for a path that does not exist: cannot_open with the ENOENT message and the
// buffer unchanged.
const std::string missing_file_read =
    std::to_string(os::file_read::cannot_open) + ":" + std::generic_category().message(ENOENT) + ":kept|";

} // namespace

// A folder, a FIFO or a device is "not a regular file"; a link loop or a
// dangling link gives the system's reason.
TEST_P(OddFileRead, CannotBeOpenedAndNothingIsAppended)
{
    const fs::path path = folder.base() / "file";
    GetParam().make(path);
    const std::string result = read_within_limit(path, os::any_size);
    // Only the outcome and the untouched buffer are checked, because the reason text differs from
    // one kind of file to another.
    EXPECT_THAT(result, StartsWith(std::to_string(os::file_read::cannot_open) + ":"));
    EXPECT_THAT(result, EndsWith(":kept|"));
}

// The fourth argument names each generated case after OddFile::name, so a failure shows which kind
// of file it was.
INSTANTIATE_TEST_SUITE_P(Outside, OddFileRead, ::testing::ValuesIn(odd_files),
                         [](const ::testing::TestParamInfo<OddFile>& info) { return info.param.name; });

TEST_F(ReadFileTest, RegularFilesAreReadWithinTheLimit)
{
    // A default std::error_code's message is the reason a successful read reports.
    const std::string read = std::to_string(os::file_read::read) + ":" + std::error_code().message() + ":kept|";
    const std::string too_large =
        std::to_string(os::file_read::too_large) + ":" + std::generic_category().message(EFBIG) + ":kept|";
    // 100000 bytes, so the limit cases cut at the exact size: a limit of 100000 reads it all,
    // while 99999 gives too_large and appends nothing.
    const std::string big(100000, 'x');
    write_text(folder.base() / "big", big);
    // A symlink to a regular file reads like the file itself, unlike the dangling links of
    // OddFileRead.
    fs::create_symlink(folder.base() / "big", folder.base() / "link");
    // An empty file with limit 0 still reads: zero bytes is within the limit.
    write_text(folder.base() / "empty", "");
    const struct {
        const char* name;
        std::size_t limit;
        std::string expected;
    } cases[] = {
        {"big", os::any_size, read + big},
        {"big", big.size(), read + big},
        {"big", big.size() - 1, too_large},
        {"link", os::any_size, read + big},
        {"empty", 0, read},
        {"missing", os::any_size, missing_file_read},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read_within_limit(folder.base() / c.name, c.limit), c.expected) << c.name << " " << c.limit;
}

TEST_F(ReadFileTest, ZipArchivesOpenAsFilesAndNameThemselvesInZiplibsText)
{
    const fs::path fifo = folder.base() / "fifo.zip";
    // Opening a FIFO for reading can block, so the zip opens run under result_within.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path empty = folder.base() / "empty.zip";
    write_text(empty, "");
    const auto problems = result_within(30, [&] {
        std::string fifo_problem, empty_problem;
        // || stops at the first success, so the empty archive is tried only when the FIFO fails,
        // as the test expects.
        const bool opened = os::open_zip(fifo, fifo_problem) || os::open_zip(empty, empty_problem);
        return std::string(opened ? "opened" : "") + fifo_problem + "|" + empty_problem;
    });
    ASSERT_TRUE(problems);
    // The FIFO's problem is exactly "not a regular file", and "opened" must not come first.
    EXPECT_THAT(*problems, StartsWith("not a regular file|"));
    EXPECT_THAT(*problems, HasSubstr(empty.string()));
    // The empty archive's problem names its path and has no unfilled %s left in it.
    EXPECT_THAT(*problems, ::testing::Not(HasSubstr("%s")));
}
