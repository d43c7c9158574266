// The program on an environment that names folders it cannot have: one line
// that names the variable and excerpts the folder, on the terminal and, once
// it is open, in the error log; exit status 1, never a crash report.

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
