// The main function of every test program: each run gets application-data
// folders of its own, inside a fresh temporary folder removed at the end, so
// no test touches the user's folders or another test's.

#include <gtest/gtest.h>

#include <boost/filesystem/operations.hpp>

#include <cstdlib>
#include <string>

namespace {

class PrivateFolders : public ::testing::Environment {
public:
    void SetUp() override
    {
        std::string pattern = (boost::filesystem::temp_directory_path() / "vrdn-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        root = pattern;
        ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
        ::setenv("ALSOFT_DRIVERS", "null", 1);
    }

    void TearDown() override
    {
        boost::system::error_code ignored;
        boost::filesystem::remove_all(root, ignored);
    }

private:
    boost::filesystem::path root;
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new PrivateFolders);
    return RUN_ALL_TESTS();
}
