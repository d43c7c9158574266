// The refill pass and thread: streaming past the four buffers of a fill,
// files of a whole number of blocks, pauses, the thread's stop and shutdown.

#include "audio_fixture.h"

#include "audio/refill.h"

#include <gmock/gmock.h>

#include <AL/al.h>
#include <AL/alc.h>
#include <boost/chrono.hpp>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace audio_test;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

void sleep_ms(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

class RefillTest : public AudioTest {
protected:
    std::shared_ptr<audio::SourceData> record_of(std::uint32_t id) const
    {
        return audio::sourceToSourceData.at(audio::idToSource.at(id));
    }

    // Runs a pass every 20 ms until the source has stopped (at most `limit_ms`).
    static bool play_to_the_end(unsigned source, int limit_ms)
    {
        for (int waited = 0; waited < limit_ms; waited += 20) {
            audio::update();
            if (source_int(source, AL_SOURCE_STATE) == AL_STOPPED)
                return true;
            sleep_ms(20);
        }
        return false;
    }
};

// A file of a whole number of blocks hands the buffer after its last block
// to the next file, both in the fill and in the refill.
TEST_F(RefillTest, FilesOfWholeBlocksPlayOnIntoTheNextFile)
{
    for (std::size_t blocks = 1; blocks <= 4; ++blocks) {
        const std::string first = "first" + std::to_string(blocks), second = "second" + std::to_string(blocks);
        // At half the fast rate the queue lasts over a second between passes.
        write_ogg(sfx / (first + ".ogg"), stereo(blocks * block_frames, fast_rate / 2));
        write_ogg(sfx / (second + ".ogg"), stereo(blocks * block_frames, fast_rate / 2, 660));
    }
    start();
    for (std::size_t blocks = 1; blocks <= 4; ++blocks) {
        SCOPED_TRACE(blocks);
        const std::string second = "second" + std::to_string(blocks);
        ClogCapture log;
        const std::uint32_t id =
            audio::playSound(std::vector<std::string>{"first" + std::to_string(blocks), second}, 1, 5);
        ASSERT_NE(id, 0u);
        const auto record = record_of(id);
        ASSERT_TRUE(play_to_the_end(audio::idToSource.at(id), 8000));
        EXPECT_EQ(log.text(), "");
        EXPECT_TRUE(record->playlist_finished);
        ASSERT_TRUE(record->file);
        EXPECT_EQ(record->file->data, audio::filenameToFileData.at(second));
        EXPECT_FALSE(record->file->vorbis); // decoded to its end
        EXPECT_EQ(record->file->offset, record->file->data->bytes.size());
    }
}

TEST_F(RefillTest, NegativeLoopCountPlaysTheFileToItsLastBlock)
{
    write_ogg(sfx / "long.ogg", stereo(5 * block_frames + 1000));
    start();
    ClogCapture log;
    const std::uint32_t id = audio::playSound("long", -1, 5);
    const auto record = record_of(id);
    EXPECT_FALSE(record->playlist_finished);
    ASSERT_TRUE(play_to_the_end(audio::idToSource.at(id), 5000));
    EXPECT_EQ(log.text(), "");
    EXPECT_TRUE(record->playlist_finished);
    EXPECT_FALSE(record->file->vorbis);
    EXPECT_EQ(record->file->offset, record->file->data->bytes.size());
}

TEST_F(RefillTest, ShortFileIsDecodedWholeByTheFill)
{
    write_ogg(sfx / "short.ogg", stereo(2 * block_frames + 500));
    start();
    const std::uint32_t id = audio::playSound("short", 1, 5);
    const unsigned source = audio::idToSource.at(id);
    EXPECT_TRUE(record_of(id)->playlist_finished);
    EXPECT_EQ(source_int(source, AL_BUFFERS_QUEUED), 3);
    ClogCapture log;
    EXPECT_TRUE(play_to_the_end(source, 3000));
    EXPECT_EQ(source_int(source, AL_BUFFERS_QUEUED), 3);
    EXPECT_EQ(log.text(), "");
}

TEST_F(RefillTest, PausedSourceIsNotRefilledUntilResumed)
{
    write_ogg(sfx / "long.ogg", stereo(12 * block_frames, 44100));
    start();
    const std::uint32_t id = audio::playSound("long", 1, 5);
    const unsigned source = audio::idToSource.at(id);
    while (source_int(source, AL_BUFFERS_PROCESSED) < 1)
        sleep_ms(10);
    audio::pauseSound(id);
    const int processed = source_int(source, AL_BUFFERS_PROCESSED);
    audio::update();
    EXPECT_EQ(source_int(source, AL_BUFFERS_PROCESSED), processed);
    EXPECT_EQ(source_int(source, AL_SOURCE_STATE), AL_PAUSED);

    audio::resumeSound(id);
    audio::update();
    EXPECT_LT(source_int(source, AL_BUFFERS_PROCESSED), processed);
    EXPECT_EQ(source_int(source, AL_BUFFERS_QUEUED), 4);
}

// The thread keeps endless music going: at the end of the last file the
// first one follows, and the queue never runs empty.
TEST_F(RefillTest, EndlessMusicWrapsWithoutAGap)
{
    const std::size_t frames = block_frames * 3 / 2;
    write_ogg(music / "one.ogg", stereo(frames, 48000, 440));
    write_ogg(music / "two.ogg", stereo(frames, 48000, 550));
    start();
    ClogCapture log;
    ASSERT_EQ(audio::playMusic({"one", "two"}, 0), 1u);
    const unsigned source = audio::sources[0];
    const auto music_record = record(0);
    const auto one = audio::filenameToFileData.at("one");
    const std::shared_ptr<audio::FileInstance> first_file = music_record->file;
    audio::spawn_updating_thread();
    // Watch until half a second after the first file has been opened again.
    int wrapped_at = -1;
    for (int waited = 0; waited < 4000 && (wrapped_at < 0 || waited < wrapped_at + 500); waited += 10) {
        {
            boost::lock_guard<boost::mutex> lock(audio::audio_mutex);
            ASSERT_EQ(source_int(source, AL_SOURCE_STATE), AL_PLAYING) << waited;
            ASSERT_GT(source_int(source, AL_BUFFERS_QUEUED) - source_int(source, AL_BUFFERS_PROCESSED), 0) << waited;
            if (wrapped_at < 0 && music_record->file->data == one && music_record->file != first_file)
                wrapped_at = waited;
        }
        sleep_ms(10);
    }
    EXPECT_GE(wrapped_at, 0);
    audio::shutdown();
    EXPECT_EQ(log.text(), "");
}

TEST_F(RefillTest, StoppedThreadEndsAtItsSleepAndCanStartAgain)
{
    start();
    audio::spawn_updating_thread();
    EXPECT_TRUE(audio::refilling_thread_active);
    audio::spawn_updating_thread(); // a second start does nothing
    sleep_ms(50);
    audio::kill_updating_thread();
    EXPECT_FALSE(audio::refilling_thread_active);
    EXPECT_TRUE(audio::refiller_thread.try_join_for(boost::chrono::milliseconds(2500)));

    audio::spawn_updating_thread();
    EXPECT_TRUE(audio::refiller_thread.joinable());
    audio::kill_updating_thread();
    audio::spawn_updating_thread(); // waits for the stopped thread first
    EXPECT_TRUE(audio::refilling_thread_active);
    audio::shutdown();
    EXPECT_FALSE(audio::refiller_thread.joinable());
    EXPECT_FALSE(audio::refilling_thread_active);
    EXPECT_FALSE(audio::isInitialised);
}

TEST(AudioOff, PassAndShutdownBeforeAnyStartDoNothing)
{
    ClogCapture log;
    audio::update();
    audio::shutdown();
    EXPECT_EQ(log.text(), "");
}

// Shutdown while the thread runs and sounds play leaves OpenAL nothing to
// delete on its own. OpenAL reads its log settings once, when it loads, so
// the check runs in a fresh process that inherits them.
TEST(AudioShutdown, LeavesNoSourcesOrBuffersBehind)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const OpenALLog openal;
    EXPECT_EXIT(
        {
            const auto folder = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("vrdn-audio-%%%%%%%%");
            boost::filesystem::create_directories(folder / "music");
            boost::filesystem::create_directories(folder / "sfx");
            write_ogg(folder / "music" / "tune.ogg", stereo(6 * block_frames));
            write_ogg(folder / "sfx" / "tick.ogg", stereo(6 * block_frames, fast_rate, 880));
            audio::music_dir = folder / "music";
            audio::sfx_dir = folder / "sfx";
            audio::init();
            audio::spawn_updating_thread();
            audio::playMusic({"tune"}, 0);
            for (int i = 0; i < 9; ++i)
                audio::playSound("tick", 0, 5);
            sleep_ms(300);
            audio::pauseSound(3u);
            audio::shutdown();
            boost::filesystem::remove_all(folder);
            std::exit(audio::refiller_thread.joinable() || audio::isInitialised ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    const std::string log = openal.text();
    EXPECT_THAT(log, HasSubstr("alc_initconfig")); // the log was written
    EXPECT_THAT(log, Not(HasSubstr("Deleted")));
    EXPECT_THAT(log, Not(HasSubstr("not closed")));
}

// The programs start the refill thread whether or not the library started;
// their end must stop it and wait for it all the same, or it outlives the
// globals it uses. Run in a fresh process, since OpenAL reads its driver
// list once; a few rounds, with the thread caught before, during and after
// its first pass.
TEST(AudioNoDevice, ProgramsEndStopsTheRefillThread)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            ClogCapture log;
            bool ended = true;
            for (int wait_ms : {0, 1, 30, 0}) {
                audio::init();
                audio::spawn_updating_thread();
                sleep_ms(wait_ms);
                audio::shutdown();
                ended = ended && !audio::refiller_thread.joinable() && !audio::refilling_thread_active;
            }
            std::exit(ended && !audio::isInitialised ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// A start that stops after it has opened the device (here: a device that
// allows fewer sources than the library makes) closes again what it opened,
// so that nothing is left for the end of the program.
TEST(AudioNoDevice, StartThatStopsEarlyClosesWhatItOpened)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const OpenALLog openal;
    const auto config = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("vrdn-openal-%%%%%%%%.conf");
    write_text(config, "[general]\nsources=4\n");
    EXPECT_EXIT(
        {
            ::setenv("ALSOFT_CONF", config.c_str(), 1);
            ClogCapture log;
            audio::init();
            const bool refused = log.text().find("(didErrorOccur)\tinit() source generation failed") != std::string::npos;
            bool released = alcGetCurrentContext() == nullptr && audio::sourceToSourceData.empty();
            for (ALuint source : audio::sources)
                released = released && source == 0;
            audio::spawn_updating_thread();
            audio::shutdown();
            std::exit(refused && released && !audio::isInitialised ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    boost::filesystem::remove(config);
    const std::string log = openal.text();
    EXPECT_THAT(log, HasSubstr("alc_initconfig"));
    EXPECT_THAT(log, Not(HasSubstr("Deleted")));
    EXPECT_THAT(log, Not(HasSubstr("not closed")));
}

} // namespace
