// The main function of every test program: each test gets application-data
// folders of its own, inside a fresh temporary folder removed at its end, so
// no test touches the user's folders or meets what another test left there,
// in whatever order the tests run. What runs outside any test (a program-wide
// environment, a suite's set-up) has folders of the program's own. Under the
// heap sweep, each test's name goes into the sweep's log as it starts.

#include <gtest/gtest.h>

#include <boost/filesystem/operations.hpp>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

// A fresh temporary folder that the XDG variables point into while it lives.
class DataFolders {
public:
    DataFolders()
    {
        std::string pattern = (boost::filesystem::temp_directory_path() / "vrdn-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        root = pattern;
        use();
    }
    ~DataFolders()
    {
        boost::system::error_code ignored;
        boost::filesystem::remove_all(root, ignored);
    }
    DataFolders(const DataFolders&) = delete;
    DataFolders& operator=(const DataFolders&) = delete;

    void use() const
    {
        ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
    }

private:
    boost::filesystem::path root;
};

class PrivateFolders : public ::testing::EmptyTestEventListener {
public:
    void OnTestProgramStart(const ::testing::UnitTest&) override
    {
        ::setenv("ALSOFT_DRIVERS", "null", 1);
        program = std::make_unique<DataFolders>();
    }
    void OnTestStart(const ::testing::TestInfo&) override { test = std::make_unique<DataFolders>(); }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        test.reset();
        program->use();
    }
    void OnTestProgramEnd(const ::testing::UnitTest&) override { program.reset(); }

private:
    std::unique_ptr<DataFolders> program;
    std::unique_ptr<DataFolders> test;
};

// The heap sweep (support/heap_sweep.sh) names its log in
// VRDN_HEAP_SWEEP_LOG, where each script that loads support/finalisable.lua
// writes the padding it applied: a line "test SUITE.NAME" before each test's
// lines tells whose they are.
class SweepLog : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& info) override
    {
        if (const char* log = std::getenv("VRDN_HEAP_SWEEP_LOG"))
            std::ofstream(log, std::ios::app) << "test " << info.test_suite_name() << '.' << info.name() << '\n';
    }
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new PrivateFolders);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SweepLog);
    return RUN_ALL_TESTS();
}
