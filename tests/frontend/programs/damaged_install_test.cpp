// vrdn-script on a damaged install: a folder of the package data that start-up
// reads and cannot ends the run with one line that names it and status 2,
// never an abort; damage that start-up does not read shows where it is read.
// The program runs as a user whom an item's mode stops, as it stops no root.

#include "support/damaged_install.h"
#include "support/odd_runs.h"
#include "support/test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

const std::string damaged = "\nvrdn-script: the install is damaged: cannot read {data}/";

} // namespace

TEST(DamagedInstall, ScriptRunEndsWithOneLineNamingWhatCannotBeRead)
{
    const DamagedRun runs[] = {
        {"no music folder", {"audio/music", nullptr}, 2, damaged + "audio/music: No such file or directory\n"},
        {"the music folder unreadable", {"audio/music", make_unreadable}, 2,
         damaged + "audio/music: Permission denied\n"},
        {"the sound effects' folder a plain file", {"audio/sfx", put_plain_file}, 2,
         damaged + "audio/sfx: Not a directory\n"},
        {"the audio folder a dangling link", {"audio", put_dangling_link}, 2,
         damaged + "audio/music: No such file or directory\n"},
        {"the audio folder a link loop", {"audio", put_link_loop}, 2,
         damaged + "audio/music: Too many levels of symbolic links\n"},
        {"no package data folder", {"", nullptr}, 2, damaged + "audio/music: No such file or directory\n"},
        // A sound file that is not a regular file is left out, as a folder
        // is, and one that cannot be opened with a warning.
        {"a sound file a FIFO", {"audio/sfx/chime.ogg", put_fifo}, 0, "main ran\nemissions ran\n"},
        {"a sound file unreadable", {"audio/sfx/chime.ogg", make_unreadable}, 0,
         "(LoadOGG)\t{data}/audio/sfx/chime.ogg failed to open: Permission denied\n"},
        // The scripts folder is read when a script requires "emissions".
        {"no scripts folder", {"scripts", nullptr}, 1,
         "Task Error: cannot open {data}/scripts/policies.lua: No such file or directory\n"},
    };
    for (const DamagedRun& run : runs) {
        SCOPED_TRACE(run.name);
        const DamagedInstall install("vrdn-script", "", run.damage);
        const boost::filesystem::path script = install.user() / "run.lua";
        write_text(script, "print('main ran')\nrequire 'emissions'\nprint('emissions ran')\n");
        hand_to_unprivileged(script);
        const OddRun ran = run_odd_unprivileged(install.program_path("vrdn-script").string(), {script.string()},
                                                install.environment(), install.user());
        EXPECT_EQ(ran.status, run.status) << ran.output;
        EXPECT_THAT(ran.output, HasSubstr(with_data(run.says, install))) << ran.output;
        EXPECT_EQ(count_of(ran.output, "damaged"), run.status == 2 ? 1u : 0u) << ran.output;
        EXPECT_THAT(ran.output, Not(HasSubstr("terminate"))) << ran.output;
        EXPECT_THAT(line_faults(ran.output), IsEmpty());
    }
}
