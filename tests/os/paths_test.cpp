/*
 * Checks where the os::paths functions put the program's folders. The data and state folders go
 * under the XDG variables and are created with owner-only permissions. A relative XDG value falls
 * back to HOME, and an exception is thrown when HOME is gone too. The install folders sit two
 * levels above the executable.
 */
#include "os/paths.h"
#include "support/test_support.h"

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

namespace fs = boost::filesystem;

TEST(Paths, ApplicationDataFoldersAreCreatedPrivate)
{
    for (const char* variable : {"XDG_DATA_HOME", "XDG_STATE_HOME"}) {
        ScopedFolder scoped(variable);
        // XDG_DATA_HOME is paired with appdatadir and XDG_STATE_HOME with localappdatadir; the
        // same choice is made again for the second call below.
        const fs::path dir = std::string(variable) == "XDG_DATA_HOME" ? os::paths::appdatadir()
                                                                      : os::paths::localappdatadir();
        EXPECT_EQ(dir, scoped.base() / "vrdn");
        ASSERT_TRUE(fs::is_directory(dir));
        struct stat info;
        ASSERT_EQ(::stat(dir.c_str(), &info), 0);
        // Masking with 0777 keeps only the permission bits of st_mode, so 0700 means read, write
        // and search for the owner alone.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << variable;
        // A second call finds the folder there.
        EXPECT_EQ(std::string(variable) == "XDG_DATA_HOME" ? os::paths::appdatadir()
                                                           : os::paths::localappdatadir(),
                  dir);
    }
}

TEST(Paths, RelativeXdgValueFallsBackToHome)
{
    ScopedFolder scoped("HOME");
    const char* old = std::getenv("XDG_DATA_HOME");
    // The value is copied because setenv may reuse the storage getenv pointed at; the copy is
    // restored at the end.
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", "relative/path", 1);
    // A relative XDG value is ignored, so the folder goes under HOME's .local/share instead.
    EXPECT_EQ(os::paths::appdatadir(), scoped.base() / ".local/share" / "vrdn");
    ::unsetenv("HOME");
    // With HOME unset as well, appdatadir has to throw; reaching ADD_FAILURE means it returned.
    try {
        os::paths::appdatadir();
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "SHGetFolderPathAndSubDirA failed");
    }
    if (old)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

TEST(Paths, InstallFoldersHangOffTheExecutable)
{
    // Two parent_path calls give the folder two levels above the test executable, which all
    // install folders hang off.
    const fs::path root = executable_path().parent_path().parent_path();
    EXPECT_EQ(os::paths::pkgdatadir(), root / "share" / "vrdn");
    EXPECT_TRUE(fs::is_directory(os::paths::pkgdatadir() / "scripts"));
    EXPECT_TRUE(fs::exists(os::paths::ogreplugindir()));
}
