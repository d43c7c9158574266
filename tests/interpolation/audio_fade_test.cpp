// The sound fade as the animate call makes it, on OpenAL Soft's null output
// and with the sound library not started.

#include "scene_scripts.h"

#include "audio/audio_fixture.h"
#include "support/test_support.h"

#include <AL/al.h>

#include <string>
#include <utility>

namespace {

using interpolation_test::SceneScripts;

class AudioFadeTest : public SceneScripts {
protected:
    // Starts at -1 so that a read which leaves the value unwritten shows as -1, not as a plausible
    // gain.
    float gain(std::uint32_t source)
    {
        float value = -1.0f;
        alGetSourcef(source, AL_GAIN, &value);
        return value;
    }

    // Starts the sound library and plays a sound of a few seconds: its
    // play-ID and its source.
    std::pair<std::uint32_t, std::uint32_t> play_hum()
    {
        // The sound file is written before the library is started, and it is eight blocks long at
        // the slow rate.
        audio_test::write_ogg(sounds.sfx / "hum.ogg",
                              audio_test::stereo(audio_test::block_frames * 8, audio_test::slow_rate));
        sounds.start();
        // The play-ID is what the animate target names, and the source is what OpenAL is read back
        // through.
        const std::uint32_t id = audio::playSound("hum", 1, 5.0);
        return {id, audio::getSource(id)};
    }

    // The sound folders are started either by play_hum or by a case itself.
    audio_test::SoundFolders sounds;
};

TEST_F(AudioFadeTest, AFadeToSilenceLeavesTheSoundPlaying)
{
    const auto [id, source] = play_hum();
    ASSERT_NE(source, 0u);
    // Fades from 1 to 0 over 2 seconds from time 0. At 1 s the linear curve gives 1 + (0 − 1) ·
    // 0.5 = 0.5.
    ASSERT_EQ(run("h = dulo.animate({'audio', " + std::to_string(id) + "}, 1, 0, 2, 0, 'linear')"), "ok");
    step_at(1.0);
    EXPECT_FLOAT_EQ(gain(source), 0.5f);
    step_at(2.0);
    EXPECT_FLOAT_EQ(gain(source), 0.0f);
    // Reaching a gain of 0 does not stop the source.
    EXPECT_EQ(audio_test::source_int(source, AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(AudioFadeTest, GainsBelowZeroAreSetAsZeroAndLeaveOpenALWithoutAnError)
{
    const auto [id, source] = play_hum();
    ASSERT_NE(source, 0u);
    struct Case {
        const char* curve;
        double to;
        double at; // seconds into a fade of two seconds from 0.2
        float gain;
    };
    // The sine curve runs from + (to − from) · sin(2πx). For the first two cases, linear gives 0.2
    // − 1.2 · 0.5 = -0.4 at 1 s and -1 at 2 s, both set as 0. At 0.5 s, x = 0.25 and the sine case
    // gives 0.2 + 0.6 = 0.8.
    const Case cases[] = {
        {"linear", -1, 1.0, 0.0f},
        {"linear", -1, 2.0, 0.0f},
        // From 0.2 by 0.6 times the sine: down to -0.4 three quarters of the way.
        {"sine", 0.8, 1.5, 0.0f},
        {"sine", 0.8, 0.5, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.curve) + " at " + std::to_string(c.at));
        // Each fade starts at time 0, so c.at is also the number of seconds into it.
        time = 0.0;
        ASSERT_EQ(run("h = dulo.animate({'audio', " + std::to_string(id) + "}, 0.2, " + std::to_string(c.to) +
                      ", 2, 0, '" + c.curve + "')"),
                  "ok");
        step_at(c.at);
        EXPECT_FLOAT_EQ(gain(source), c.gain);
        EXPECT_EQ(alGetError(), AL_NO_ERROR);
        // The fade is removed without its end so that it no longer writes the gain during the next
        // case.
        manager.remove(static_cast<std::uint64_t>(number("h")), false);
    }
}

TEST_F(AudioFadeTest, ASoundThatIsNotPlayingStillGetsItsAnimation)
{
    struct Case {
        const char* sound;
        bool started;
        const char* warning;
    };
    const Case cases[] = {
        {"99", true, "getSource audioID 99 not found"},
        {"'hum'", true, nullptr},
        {"7", false, "Ignoring audio request. Audio did not initialise"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        // Only the cases that expect a started library start it. The third case relies on the
        // shutdown at the end of the loop to find the library not started.
        if (c.started)
            sounds.start();
        ClogCapture clog;
        time = 0.0;
        // The call is expected to return the next handle even when the sound cannot be found.
        const std::uint64_t next = next_handle();
        ASSERT_EQ(run(std::string("h = dulo.animate({'audio', ") + c.sound + "}, 1, 0, 1, 0, 'linear')"), "ok");
        EXPECT_EQ(number("h"), static_cast<double>(next));
        step_at(0.5);
        step_at(1.0);
        if (c.started) {
            // Any error left pending here would show up in the library's next alGetError check.
            EXPECT_EQ(alGetError(), AL_NO_ERROR) << "no stale error for the library's own checks";
        }
        if (c.warning) {
            EXPECT_NE(clog.text().find(c.warning), std::string::npos) << clog.text();
        }
        // Stopping the library after each case makes every case begin with it stopped.
        audio::shutdown();
    }
}

} // namespace
