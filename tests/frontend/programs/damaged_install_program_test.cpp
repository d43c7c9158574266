// The program on a damaged install: a folder or file of the package data
// that start-up reads and cannot, or a resource that the rendering engine is
// asked for then and cannot find, ends start-up with one line that names it,
// on the terminal and in the error log, and exit status 1, never a crash
// report; damage that the Parts let start-up pass shows what it does. The
// program runs as a user whom an item's mode stops, as it stops no root.

#include "support/damaged_install.h"
#include "support/odd_runs.h"
#include "support/test_support.h"

#include <boost/filesystem/operations.hpp>
#include <gmock/gmock.h>

#include <string>

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// What a run says: the line that ends start-up, or where the program runs
// on (status 0), a text its error log holds.
const std::string unreadable = "vrdn: the install is damaged: cannot read {data}/";
const std::string missing = "vrdn: the install is damaged: ";

} // namespace

TEST(DamagedInstallProgram, StartUpEndsWithOneLineNamingWhatCannotBeRead)
{
    const DamagedRun runs[] = {
        {"no music folder", {"audio/music", nullptr}, 1, unreadable + "audio/music: No such file or directory"},
        {"no loading screen folder", {"ogre/load", nullptr}, 1, unreadable + "ogre/load: No such file or directory"},
        {"the common resources a plain file", {"ogre/common", put_plain_file}, 1,
         unreadable + "ogre/common: Not a directory"},
        {"no resources of the texture quality", {"ogre/high", nullptr}, 1,
         unreadable + "ogre/high: No such file or directory"},
        {"no main.lua", {"scripts/main.lua", nullptr}, 1, unreadable + "scripts/main.lua: No such file or directory"},
        {"main.lua unreadable", {"scripts/main.lua", make_unreadable}, 1,
         unreadable + "scripts/main.lua: Permission denied"},
        {"the loading screen folder unreadable", {"ogre/load", make_unreadable}, 1,
         unreadable + "ogre/load: Permission denied"},
        {"a dangling link for main.lua", {"scripts/main.lua", put_dangling_link}, 1,
         unreadable + "scripts/main.lua: No such file or directory"},
        {"no material of the loading screen", {"ogre/load/loading/loading.material", nullptr}, 1,
         missing + "Could not find material loading/throbber"},
        {"no fonts", {"ogre/common/100_fonts", nullptr}, 1,
         missing + "Cannot locate resource fonts/DejaVuSansMono.ttf in resource group General."},
        {"no console resources", {"ogre/common/console", nullptr}, 1,
         missing + "Could not find material ui/auto/console"},
        {"no globe", {"ogre/common/100_globe", nullptr}, 1,
         missing + "Unable to derive resource group for globe/globe_test.scene automatically since the resource was "
                   "not found."},
        {"a GPU program missing", {"ogre/common/100_globe/globe/atmosphere.vert", nullptr}, 1,
         missing + "Cannot locate resource globe/atmosphere.vert in resource group General."},
        // Cursors and the icon are the window's looks: a warning (the icon
        // none), and the program runs on.
        {"no cursors", {"cursors", nullptr}, 0, "(set_custom_cursor)\tfailed to load custom mouse cusor: 2\n"},
        {"no icon", {"icon.png", nullptr}, 0, ""},
        // The scene loader leaves out an entity whose mesh it cannot load,
        // noting it in the rendering engine's log, which goes nowhere.
        {"a mesh missing", {"ogre/common/100_globe/globe/atmosphere.mesh", nullptr}, 0, ""},
    };
    for (const DamagedRun& run : runs) {
        SCOPED_TRACE(run.name);
        const DamagedInstall install("vrdn", "print('main ran')", run.damage);
        const OddRun ran =
            run_odd_unprivileged(install.program_path("vrdn").string(), {}, install.environment(), install.user());
        EXPECT_THAT(ran.logs, Not(HasSubstr("uncaught exception")));
        EXPECT_THAT(line_faults(ran.logs), IsEmpty());
        EXPECT_EQ(ran.status, run.status) << ran.logs;
        const std::string says = with_data(run.says, install);
        if (run.status == 0) {
            EXPECT_EQ(ran.output, "");
            EXPECT_THAT(ran.logs, HasSubstr(says));
            EXPECT_THAT(read_text(install.user() / "state" / "vrdn" / "vrdn.out.txt"), HasSubstr("main ran\n"));
        } else {
            EXPECT_EQ(ran.output, says + "\n");
            EXPECT_THAT(ran.logs, HasSubstr("\n" + says + "\n"));
        }
    }
}
