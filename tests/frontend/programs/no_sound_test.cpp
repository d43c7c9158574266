// The program on a machine where OpenAL finds no sound device: it runs
// without sound and ends with its own exit code, never with an error of the
// sound library's thread at exit.

#include "program_fixture.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <string>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The program started by these tests sees a sound driver that does not
// exist.
class NoSoundDeviceTest : public ProgramTest {
protected:
    NoSoundDeviceTest() : saved(std::getenv("ALSOFT_DRIVERS") ? std::getenv("ALSOFT_DRIVERS") : "")
    {
        ::setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    }
    ~NoSoundDeviceTest() override { ::setenv("ALSOFT_DRIVERS", saved.c_str(), 1); }

    std::string saved;
};

TEST_F(NoSoundDeviceTest, EndOfMainEndsTheProgramWithZero)
{
    // A sound request is ignored, and the refill thread has run a pass by
    // the time the script ends.
    write_main("print('sound ' .. audio.playSound('click'))\n"
               "dulo.delay(0.2)\n");
    for (int run = 0; run < 3; ++run) {
        EXPECT_EQ(this->run(), 0) << "run " << run << ":\n" << err_log();
        EXPECT_THAT(out_log(), HasSubstr("sound 0\n"));
        EXPECT_THAT(err_log(), HasSubstr("Sounds disabled."));
        EXPECT_THAT(err_log(), Not(HasSubstr("mutex")));
    }
}

} // namespace
