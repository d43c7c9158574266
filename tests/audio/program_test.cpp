// vrdn-script opens the audio module over the demo sounds, runs the refill
// thread while its tasks live and shuts the sound library down at the end,
// leaving OpenAL nothing to release on its own.

#include "support/test_support.h"

#include <gmock/gmock.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(AudioProgram, ScriptPlaysAndTheProgramReleasesEverything)
{
    const auto script = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("vrdn-play-%%%%%%%%.lua");
    write_text(script, "assert(audio.playMusic('theme_loop', 0) == 1)\n"
                       "assert(audio.playSound({'chime', '64_hover_tick'}, 0) == 2)\n"
                       "dulo.delay(1.2)\n"
                       "audio.pauseSound(2)\n");
    const std::string program = (executable_path().parent_path() / "vrdn-script").string();
    // OpenAL reads its log level when it loads: the child gets it in its environment.
    FILE* pipe = ::popen(("ALSOFT_LOGLEVEL=2 " + program + " " + script.string() + " 2>&1").c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string output;
    std::array<char, 256> chunk;
    std::size_t got;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0)
        output.append(chunk.data(), got);
    const int status = ::pclose(pipe);
    boost::filesystem::remove(script);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_THAT(after_store_report(output), Not(HasSubstr("logging::warning")));
    EXPECT_THAT(output, Not(HasSubstr("Deleted")));
    EXPECT_THAT(output, Not(HasSubstr("not closed")));
}

} // namespace
