// Sound and music requests: audio IDs, source choice by priority, stop,
// pause and resume, and the groups of requests.

#include "audio_fixture.h"

#include <gmock/gmock.h>

#include <AL/al.h>

using namespace audio_test;
using ::testing::HasSubstr;

namespace {

// Each test starts with the library started over three files: "short" of 1000 frames, and "long"
// and "tune" of four blocks and 1000 frames more at slow_rate, so their sources are still playing
// while the checks run.
class PlaybackTest : public AudioTest {
protected:
    void SetUp() override
    {
        write_ogg(sfx / "long.ogg", stereo(4 * block_frames + 1000, slow_rate));
        write_ogg(sfx / "short.ogg", stereo(1000));
        write_ogg(music / "tune.ogg", stereo(4 * block_frames + 1000, slow_rate));
        start();
    }

    // Reads the OpenAL state of the index-th entry of audio::sources; index 0 is the source that
    // music plays on, as the first test shows.
    int state(std::size_t index) const { return source_int(audio::sources[index], AL_SOURCE_STATE); }
};

// Sound IDs are handed out from 2 upward, one per request that plays, while music always gets ID 1
// on sources[0].
TEST_F(PlaybackTest, SoundIdsCountFromTwoAndMusicHasOne)
{
    EXPECT_EQ(audio::playSound("short", 1, 5), 2u);
    EXPECT_EQ(audio::playSound("short", 1, 5), 3u);
    {
        ClogCapture log;
        // An unknown name is skipped, which leaves the list empty, so the request fails with three
        // messages and returns 0.
        EXPECT_EQ(audio::playSound("unknown", 1, 5), 0u);
        EXPECT_THAT(log.text(), HasSubstr("\tFilename not found and will be skipped: unknown\n"));
        EXPECT_THAT(log.text(), HasSubstr("\tFilelist was empty or contained only invalid files! Nothing will be played\n"));
        EXPECT_THAT(log.text(), HasSubstr("\tSound failed to play\n"));
    }
    // The failed request took no ID: this one gets 4, right after 2 and 3, and plays "short" once
    // "unknown" is skipped.
    EXPECT_EQ(audio::playSound(std::vector<std::string>{"unknown", "short"}, 1, 5), 4u);
    EXPECT_EQ(audio::playMusic({"tune"}, 0), 1u);
    // A second music request gets ID 1 again and keeps sources[0].
    EXPECT_EQ(audio::playMusic({"tune"}, 0), 1u);
    EXPECT_EQ(audio::idToSource.at(1), audio::sources[0]);
    EXPECT_EQ(state(0), AL_PLAYING);
}

// Priorities of -1, 10.5 and -0.5 are each refused, while 0 and 10 are taken in the tests below,
// so each request here plays at priority 5 and warns with the first name of its list.
TEST_F(PlaybackTest, InvalidPriorityFallsBackToTheDefault)
{
    for (double priority : {-1.0, 10.5, -0.5}) {
        ClogCapture log;
        const std::uint32_t id = audio::playSound(std::vector<std::string>{"long", "short"}, 1, priority);
        ASSERT_NE(id, 0u);
        EXPECT_THAT(log.text(), HasSubstr("(playSound)\tInvalid priority for playSound(long). Using default priority\n"));
        EXPECT_EQ(audio::sourceToSourceData.at(audio::idToSource.at(id))->file->priority, 5);
    }
}

// With source_count 10, nine endless sounds fill sources 1 to 9 and get IDs 2 to 10 in order; a
// tenth of the same top priority takes none of them and returns 0.
TEST_F(PlaybackTest, NineSoundsOfTopPriorityRefuseATenth)
{
    for (int i = 0; i < 9; ++i)
        ASSERT_EQ(audio::playSound("long", 0, 10), static_cast<std::uint32_t>(2 + i));
    ClogCapture log;
    EXPECT_EQ(audio::playSound("short", 1, 10), 0u);
    EXPECT_THAT(log.text(), HasSubstr("(playSound)\tInvalid source specified\n"));
    for (std::size_t i = 1; i < audio::source_count; ++i)
        EXPECT_EQ(state(i), AL_PLAYING);
}

// The round runs once with a tenth priority of 0 and once with 10; in both the tenth takes source
// 1, which holds the oldest of the nine.
TEST_F(PlaybackTest, TenthSoundTakesSourceOneFromPriorityFive)
{
    for (double tenth_priority : {0.0, 10.0}) {
        for (std::size_t i = 1; i < audio::source_count; ++i)
            ASSERT_NE(audio::playSound("long", 0, 5), 0u);
        // nextID is the ID the next request gets, so nine requests back is the first of them: IDs
        // 2 to 10 leave nextID at 11 in the first round, and first is 2.
        const std::uint32_t first = audio::nextID - 9;
        ASSERT_EQ(audio::idToSource.at(first), audio::sources[1]);

        const std::uint32_t id = audio::playSound("long", 1, tenth_priority);
        ASSERT_NE(id, 0u);
        EXPECT_EQ(audio::idToSource.at(id), audio::sources[1]);
        // The old ID no longer maps to any source, so the stop below logs it as not found and the
        // new sound on source 1 plays on.
        EXPECT_EQ(audio::idToSource.count(first), 0u);
        ClogCapture log;
        audio::stopSound(first);
        EXPECT_THAT(log.text(), HasSubstr("(getSource)\tgetSource audioID " + std::to_string(first) + " not found\n"));
        EXPECT_THAT(log.text(), HasSubstr("(_stopSound)\tstopSound invalid source specified (expired audioID?)\n"));
        EXPECT_EQ(state(1), AL_PLAYING);
        // Stopping every sound frees sources 1 to 9 for the second round.
        audio::stopAllSound();
    }
}

// With every sound source busy, even a request whose only name is unknown takes source 1: it stops
// the sound there and drops ID 2, and then fails with 0.
TEST_F(PlaybackTest, TakenSourceStopsItsSoundEvenWhenTheRequestFails)
{
    for (std::size_t i = 1; i < audio::source_count; ++i)
        ASSERT_NE(audio::playSound("long", 0, 5), 0u);
    EXPECT_EQ(audio::playSound("unknown", 1, 5), 0u);
    EXPECT_EQ(state(1), AL_STOPPED);
    EXPECT_EQ(audio::idToSource.count(2), 0u);
}

// One request goes from playing to paused to playing to stopped on its own source.
TEST_F(PlaybackTest, PauseResumeAndStopOneRequest)
{
    const std::uint32_t id = audio::playSound("long", 1, 5);
    const unsigned source = audio::idToSource.at(id);
    audio::pauseSound(id);
    EXPECT_EQ(source_int(source, AL_SOURCE_STATE), AL_PAUSED);
    audio::resumeSound(id);
    EXPECT_EQ(source_int(source, AL_SOURCE_STATE), AL_PLAYING);
    audio::stopSound(id);
    EXPECT_EQ(source_int(source, AL_SOURCE_STATE), AL_STOPPED);
    // The stop unqueues every buffer and clears each buffer handle in the record, yet the ID stays
    // mapped, as the check below shows.
    EXPECT_EQ(source_int(source, AL_BUFFERS_QUEUED), 0);
    for (ALuint buffer : audio::sourceToSourceData.at(source)->buffers)
        EXPECT_EQ(buffer, 0u);
    // A stopped request's ID still names its source.
    EXPECT_EQ(audio::getSource(id), source);
}

// "short" plays first on another source, so the name lookup has to pick the source playing "long".
TEST_F(PlaybackTest, NameFormsActOnTheSourcePlayingThatSound)
{
    audio::playSound("short", 1, 5);
    const std::uint32_t id = audio::playSound("long", 1, 5);
    const unsigned source = audio::idToSource.at(id);
    EXPECT_EQ(audio::getSource(std::string("long")), source);
    audio::pauseSound(std::string("long"));
    EXPECT_EQ(source_int(source, AL_SOURCE_STATE), AL_PAUSED);
    audio::resumeSound(std::string("long"));
    EXPECT_EQ(source_int(source, AL_SOURCE_STATE), AL_PLAYING);
    audio::stopSound(std::string("long"));
    EXPECT_EQ(source_int(source, AL_SOURCE_STATE), AL_STOPPED);

    // Once stopped, the source no longer counts as playing "long", so a pause by that name finds
    // no source, unlike the ID of a stopped request.
    ClogCapture log;
    audio::pauseSound(std::string("long"));
    EXPECT_THAT(log.text(), HasSubstr("(_pauseSound)\tpauseSound invalid source specified (expired audioID?)\n"));
}

// ID 0 is refused by each call with its own message, and getSource returns 0; transitionIdTo logs
// no invalid-ID message, only the invalid-source one.
TEST_F(PlaybackTest, AudioIdZeroIsRefused)
{
    ClogCapture log;
    audio::stopSound(0u);
    audio::pauseSound(0u);
    audio::resumeSound(0u);
    EXPECT_EQ(audio::getSource(0u), 0u);
    audio::transitionIdTo(0, {"short"});
    EXPECT_THAT(log.text(), HasSubstr("\tstopSound invalid audioID specified\n"));
    EXPECT_THAT(log.text(), HasSubstr("\tpauseSound invalid audioID specified\n"));
    EXPECT_THAT(log.text(), HasSubstr("\tresumeSound invalid audioID specified\n"));
    EXPECT_THAT(log.text(), HasSubstr("(getSource)\tgetSource invalid audioID specified\n"));
    EXPECT_THAT(log.text(), HasSubstr("(transitionIdTo)\ttransitionIdTo invalid source specified (expired audioID?)\n"));
}

// Music plays on source 0 with ID 1, and the two sounds get IDs 2 and 3 on sources 1 and 2; ID 3
// is then paused.
TEST_F(PlaybackTest, GroupsOfRequests)
{
    audio::playMusic({"tune"}, 0);
    audio::playSound("long", 1, 5);
    audio::playSound("long", 1, 5);
    audio::pauseSound(3u);

    // Resuming all sounds restarts the paused source 2 along with the rest.
    audio::resumeAllSound();
    EXPECT_EQ(state(1), AL_PLAYING);
    EXPECT_EQ(state(2), AL_PLAYING);
    // Pausing all sounds leaves the music playing, and source 3, never used, stays AL_INITIAL.
    audio::pauseAllSound();
    EXPECT_EQ(state(0), AL_PLAYING);
    EXPECT_EQ(state(1), AL_PAUSED);
    EXPECT_EQ(state(2), AL_PAUSED);
    EXPECT_EQ(state(3), AL_INITIAL);
    audio::resumeAll();
    EXPECT_EQ(state(1), AL_PLAYING);
    // pauseAll also pauses the music: sources 0 to 2 are paused and the rest stay initial.
    audio::pauseAll();
    for (std::size_t i = 0; i < audio::source_count; ++i)
        EXPECT_EQ(state(i), i < 3 ? AL_PAUSED : AL_INITIAL);
    // A sound request plays at once even while the others are paused.
    const std::uint32_t id = audio::playSound("long", 1, 5);
    EXPECT_EQ(source_int(audio::idToSource.at(id), AL_SOURCE_STATE), AL_PLAYING);
    // Resuming the music leaves the paused sounds on sources 1 and 2 paused.
    audio::resumeMusic();
    EXPECT_EQ(state(0), AL_PLAYING);
    // After stopAll no source plays or is paused, and no source has buffers queued, whether or not
    // it played.
    audio::stopAll();
    for (std::size_t i = 0; i < audio::source_count; ++i) {
        EXPECT_NE(state(i), AL_PLAYING);
        EXPECT_NE(state(i), AL_PAUSED);
        EXPECT_EQ(source_int(audio::sources[i], AL_BUFFERS_QUEUED), 0);
    }
}

TEST_F(PlaybackTest, MusicWithOnlyUnknownNamesStopsThePreviousMusic)
{
    audio::playMusic({"tune"}, 0);
    ClogCapture log;
    // The request returns 0 but still stops the music that was playing on source 0.
    EXPECT_EQ(audio::playMusic({"nothing"}, 0), 0u);
    EXPECT_THAT(log.text(), HasSubstr("(playMusic)\tMusic failed to play\n"));
    EXPECT_EQ(state(0), AL_STOPPED);
    // The record without a playlist is left alone by a transition.
    audio::transitionIdTo(1, {"tune"});
    EXPECT_FALSE(record(0)->playlist);
}

TEST_F(PlaybackTest, VolumesAreStoredAsFloatAndSetTheGains)
{
    // The music volume starts at 0.5.
    EXPECT_EQ(audio::getMusicVolume(), 0.5f);
    audio::setSoundVolume(0.2f);
    audio::setMusicVolume(0.7f);
    // The stored volume is the float nearest 0.2, here read as a double, so it is compared exactly
    // rather than as 0.2.
    EXPECT_EQ(static_cast<double>(audio::getSoundVolume()), 0.20000000298023224);
    EXPECT_EQ(audio::getMusicVolume(), 0.7f);
    // Source 0 takes the music volume and sources 1 to 9 take the sound volume.
    for (std::size_t i = 0; i < audio::source_count; ++i) {
        float gain = 0;
        alGetSourcef(audio::sources[i], AL_GAIN, &gain);
        EXPECT_EQ(gain, i == 0 ? 0.7f : 0.2f);
    }
    // A faded free source gets the sound volume again when a request takes it.
    audio::_setSourceVolume(audio::sources[1], 0.9f, true);
    // With every sound source free, this request takes source 1, which was set to 0.9 just before.
    audio::playSound("short", 1, 5);
    float gain = 0;
    alGetSourcef(audio::sources[1], AL_GAIN, &gain);
    EXPECT_EQ(gain, 0.2f);
    // And the music its volume at every start.
    audio::_setSourceVolume(audio::sources[0], 0.1f, true);
    // The music source was set to 0.1 just before, and the start puts it back to the music volume
    // of 0.7.
    audio::playMusic({"tune"}, 1);
    alGetSourcef(audio::sources[0], AL_GAIN, &gain);
    EXPECT_EQ(gain, 0.7f);
}

// For a known request print_playlist logs nothing.
TEST_F(PlaybackTest, PrintPlaylistWritesNothingForAKnownRequest)
{
    const std::uint32_t id = audio::playSound("short", 1, 5);
    ClogCapture log;
    audio::print_playlist(id);
    EXPECT_EQ(log.text(), "");
    // For an unknown ID getSource logs the miss and gives source 0, and print_playlist then finds
    // no record for source 0 either.
    audio::print_playlist(99);
    EXPECT_THAT(log.text(), HasSubstr("\tgetSource audioID 99 not found\n"));
    EXPECT_THAT(log.text(), HasSubstr("\tsourceData for source 0 not found. \n"));
}

// The library that never started: every request is ignored, volumes are
// still stored.
class OffTest : public AudioTest {};

// Without a start, each call below logs the same warning and does nothing more.
TEST_F(OffTest, EveryRequestIsIgnoredWithItsWarning)
{
    const std::string ignored = "\tIgnoring audio request. Audio did not initialise\n";
    // Counts every place the warning occurs, searching again one character past each match so that
    // no match is counted twice.
    const auto count = [&](const std::string& text) {
        std::size_t n = 0;
        for (std::size_t at = text.find(ignored); at != std::string::npos; at = text.find(ignored, at + 1))
            ++n;
        return n;
    };
    ClogCapture log;
    EXPECT_EQ(audio::playSound("x", 1, 5), 0u);
    EXPECT_EQ(audio::playMusic({"x"}, 1), 0u);
    EXPECT_EQ(audio::getSource(2u), 0u);
    EXPECT_EQ(audio::getSource(std::string("x")), 0u);
    audio::stopSound(2u);
    audio::pauseSound(std::string("x"));
    audio::resumeSound(2u);
    audio::transitionIdTo(2, {"x"});
    audio::stopMusic();
    audio::pauseMusic();
    audio::resumeMusic();
    audio::stopAllSound();
    audio::pauseAllSound();
    audio::resumeAllSound();
    audio::pauseAll();
    // The fifteen calls so far log seventeen warnings in all.
    EXPECT_EQ(count(log.text()), 17u);
    audio::resumeAll();
    audio::stopAll();
    // resumeAll and stopAll add four warnings between them.
    EXPECT_EQ(count(log.text()), 21u);

    audio::setSoundVolume(0.2f);
    // Setting the sound volume adds nine warnings, yet the value is still stored, as the checks
    // below show.
    EXPECT_EQ(count(log.text()), 30u);
    audio::setMusicVolume(0.3f);
    EXPECT_EQ(count(log.text()), 31u);
    EXPECT_EQ(static_cast<double>(audio::getSoundVolume()), 0.20000000298023224);
    EXPECT_EQ(audio::getMusicVolume(), 0.3f);
    // No request took an ID or a source: nextID is still 2 and idToSource is empty.
    EXPECT_EQ(audio::nextID, 2u);
    EXPECT_TRUE(audio::idToSource.empty());
}

// With no usable device the start logs one of the two device messages and
// the library stays off. Run in a fresh process, since OpenAL reads its
// driver list once.
TEST(AudioNoDevice, StartWithADriverThatDoesNotExist)
{
    // The threadsafe style runs the child from the start of the test program, so OpenAL loads
    // afresh in it and sees the driver setting the child makes before audio::init.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits 0 only if the start logged either device message, a later playSound was
    // ignored with its warning, and the library reports that it did not start.
    EXPECT_EXIT(
        {
            ::setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            ClogCapture log;
            audio::init();
            const std::string text = log.text();
            const bool context_error = text.find("(init)\tCreate context OpenAL ALC failed. Error of 40964. "
                                                 "ALC_INVALID_VALUE. Sounds disabled. \n") != std::string::npos;
            const bool no_device =
                text.find("(init)\tNo audio driver/device has been found. Sounds disabled. \n") != std::string::npos;
            audio::playSound("x", 1, 5);
            audio::shutdown();
            const bool ignored =
                log.text().find("(playSound)\tIgnoring audio request. Audio did not initialise\n") != std::string::npos;
            std::exit((context_error || no_device) && ignored && !audio::isInitialised ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
