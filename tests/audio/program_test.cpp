// vrdn-script opens the audio module over the demo sounds, runs the refill
// thread while its tasks live and shuts the sound library down at the end,
// leaving OpenAL nothing to release on its own.

#include "audio_fixture.h"

#include "support/test_support.h"

#include <gmock/gmock.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct Outcome {
    int status; // the exit code, or -1 when the program died of a signal
    std::string output;
};

// Runs vrdn-script on a file holding `script`, with `environment` (settings
// of the form "NAME=value ") before the command; output and errors merged.
Outcome run_script(const std::string& environment, const std::string& script)
{
    const auto file = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("vrdn-play-%%%%%%%%.lua");
    write_text(file, script);
    const std::string program = (executable_path().parent_path() / "vrdn-script").string();
    Outcome outcome{-1, ""};
    FILE* pipe = ::popen((environment + program + " " + file.string() + " 2>&1").c_str(), "r");
    if (pipe) {
        std::array<char, 256> chunk;
        std::size_t got;
        while ((got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0)
            outcome.output.append(chunk.data(), got);
        const int status = ::pclose(pipe);
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    boost::filesystem::remove(file);
    return outcome;
}

TEST(AudioProgram, ScriptPlaysAndTheProgramReleasesEverything)
{
    // OpenAL reads its log level when it loads: the child gets it in its environment.
    const Outcome outcome = run_script("ALSOFT_LOGLEVEL=2 ", "assert(audio.playMusic('theme_loop', 0) == 1)\n"
                                                             "assert(audio.playSound({'chime', '64_hover_tick'}, 0) == 2)\n"
                                                             "dulo.delay(1.2)\n"
                                                             "audio.pauseSound(2)\n");
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    // The endless sounds are short: a refill pass that comes late lets them
    // run dry and start again, with a warning.
    EXPECT_THAT(audio_test::without_dry_runs(after_store_report(outcome.output)), Not(HasSubstr("logging::warning")));
    EXPECT_THAT(outcome.output, Not(HasSubstr("Deleted")));
    EXPECT_THAT(outcome.output, Not(HasSubstr("not closed")));
}

// Without a sound device the refill thread still runs beside the script;
// however the program ends, it must not outlive the globals it uses. The
// fault showed in a few runs of a hundred, so each end is run many times.
TEST(AudioProgram, WithoutASoundDeviceEveryRunEndsCleanly)
{
    constexpr int runs = 40;
    for (const char* script : {"print('hi')\n", "dulo.delay(0)\nos.exit(0)\n"}) {
        for (int run = 0; run < runs; ++run) {
            const Outcome outcome = run_script("ALSOFT_DRIVERS=no-such-driver ", script);
            ASSERT_EQ(outcome.status, 0) << script << "run " << run << ":\n" << outcome.output;
            ASSERT_THAT(outcome.output, HasSubstr("Sounds disabled.")) << script;
        }
    }
}

} // namespace
