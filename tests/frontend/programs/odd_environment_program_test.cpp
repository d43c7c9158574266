// The program on an environment that names folders it cannot have, or
// folders it may not write in: one line that names the variable and excerpts
// the folder, on the terminal and, once it is open, in the error log; exit
// status 1, never a crash report.

#include "support/install_root.h"
#include "support/odd_runs.h"
#include "support/test_support.h"

#include <boost/filesystem/operations.hpp>
#include <gmock/gmock.h>

#include <map>
#include <optional>
#include <string>

using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(OddEnvironmentProgram, FolderThatCannotBeHadEndsStartUpWithOneLine)
{
    ScopedFolder folder("VRDN_ODD_RUN");
    const boost::filesystem::path root = folder.base();
    boost::filesystem::create_directories(root / "state");
    write_text(root / "plain", "a plain file, no folder\n");
    const std::string below_plain = (root / "plain").string() + "/data" + forged_break;
    const std::string failed = "vrdn: SHGetFolderPathAndSubDirA failed for ";

    const struct {
        const char* name;
        std::map<std::string, std::optional<std::string>> environment;
        std::string says;
        bool logged;
    } cases[] = {
        // Before the log files open: the line is on the terminal alone.
        {"a 100 KB XDG_STATE_HOME",
         {{"XDG_STATE_HOME", "/" + std::string(100 * 1024, 'a') + forged_break}},
         failed + "XDG_STATE_HOME: /aaaa",
         false},
        {"an XDG_DATA_HOME below a plain file, with a line break",
         {{"XDG_STATE_HOME", (root / "state").string()}, {"XDG_DATA_HOME", below_plain}},
         failed + "XDG_DATA_HOME: " + (root / "plain").string() + "/data\\nFORGED/vrdn\n",
         true},
    };
    const std::string program = (executable_path().parent_path() / "vrdn").string();
    for (const auto& odd : cases) {
        SCOPED_TRACE(odd.name);
        const OddRun run = run_odd(program, {}, odd.environment, root);
        EXPECT_EQ(run.status, 1) << run.output.substr(0, 1000);
        EXPECT_THAT(line_faults(run.output), IsEmpty());
        EXPECT_THAT(line_faults(run.logs), IsEmpty());
        EXPECT_THAT(run.output, HasSubstr(odd.says)) << run.output.substr(0, 1000);
        EXPECT_EQ(count_of(run.output, "\n"), 1u) << run.output.substr(0, 1000);
        if (odd.logged) {
            EXPECT_THAT(run.logs, HasSubstr(odd.says));
        }
    }
}

// A user folder that is there but that the user may not write in or search
// is refused as one that cannot be had, before the program writes its logs
// there (a state folder) or its saves and settings fail later (a data
// folder). The program runs as a user whom the folder's mode stops.
TEST(OddEnvironmentProgram, FolderThatCannotBeWrittenEndsStartUpWithOneLine)
{
    namespace fs = boost::filesystem;
    const struct {
        const char* name;
        const char* variable;
        const char* folder;
        fs::perms mode;
        bool logged;
    } cases[] = {
        // The log files cannot be opened: the line is on the terminal alone.
        {"a read-only state folder", "XDG_STATE_HOME", "state", fs::owner_read | fs::owner_exe, false},
        {"a state folder that cannot be searched", "XDG_STATE_HOME", "state", fs::owner_read | fs::owner_write, false},
        {"a read-only data folder", "XDG_DATA_HOME", "data", fs::owner_read | fs::owner_exe, true},
    };
    const InstallRoot root("vrdn");
    root.write_main("print('main ran')");
    for (const auto& odd : cases) {
        SCOPED_TRACE(odd.name);
        const fs::path user = root.folder() / odd.name;
        fs::create_directories(user / "data" / "vrdn");
        fs::create_directories(user / "state" / "vrdn");
        hand_to_unprivileged(user);
        const fs::path folder = user / odd.folder / "vrdn";
        fs::permissions(folder, odd.mode);
        const OddRun run = run_odd_unprivileged(
            root.program_path("vrdn").string(), {},
            {{"XDG_DATA_HOME", (user / "data").string()}, {"XDG_STATE_HOME", (user / "state").string()}}, user);
        fs::permissions(folder, fs::owner_all);
        const std::string line =
            "vrdn: SHGetFolderPathAndSubDirA failed for " + std::string(odd.variable) + ": " + folder.string() + "\n";
        EXPECT_EQ(run.status, 1) << run.output.substr(0, 1000);
        EXPECT_EQ(run.output, line);
        if (odd.logged) {
            EXPECT_THAT(run.logs, HasSubstr("\n" + line));
        } else {
            EXPECT_THAT(run.logs, IsEmpty());
        }
    }
}
