// The refill pass and thread: streaming past the four buffers of a fill,
// files of a whole number of blocks, pauses, sources that ran dry, the
// thread's stop and shutdown. A pass may come late on a busy machine: a
// source then runs dry and the next pass starts it again with a warning, so
// the checks here hold whether or not that happened.

#include "audio_fixture.h"

#include "audio/refill.h"

#include <gmock/gmock.h>

#include <AL/al.h>
#include <AL/alc.h>
#include <boost/chrono.hpp>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iterator>
#include <map>
#include <random>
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

    // Holds the passes back until OpenAL has played every queued block of
    // the source and stopped it, playing them fast. Started again, the source
    // plays slowly, so that it still plays when a test looks at it, however
    // busy the machine.
    static void starve(unsigned source)
    {
        alSourcef(source, AL_PITCH, 8);
        for (int waited = 0; source_int(source, AL_SOURCE_STATE) != AL_STOPPED; waited += 5) {
            ASSERT_LT(waited, 60000) << "the source never ran dry";
            sleep_ms(5);
        }
        alSourcef(source, AL_PITCH, slow_pitch);
    }

    // A block of the fast rate lasts 3.4 s at this pitch.
    static constexpr float slow_pitch = 0.05f;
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
        EXPECT_EQ(without_dry_runs(log.text()), "");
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
    EXPECT_EQ(without_dry_runs(log.text()), "");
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
    // The first block, a short file, plays at once; the three blocks of the
    // slow file after it outlast the checks, however busy the machine.
    write_ogg(sfx / "tick.ogg", stereo(40, slow_rate));
    write_ogg(sfx / "long.ogg", stereo(12 * block_frames, slow_rate));
    start();
    const std::uint32_t id = audio::playSound(std::vector<std::string>{"tick", "long"}, 1, 5);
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

// A source that OpenAL stopped because the passes were held back longer
// than its queued blocks lasted still counts as playing: a new request takes
// another source, and the next pass fills it anew from where its file had
// got to and starts it again, with a warning naming it. Its played blocks
// all leave the queue, also when its file has fewer blocks left than it
// queues.
TEST_F(RefillTest, SourceThatRanDryPlaysAgainAfterTheNextPass)
{
    const struct {
        const char* name;
        std::size_t frames;
        int queued;
        bool finished;
    } cases[] = {
        {"long", 16 * block_frames, 4, false},
        {"tail", 5 * block_frames + 1000, 2, true},
    };
    for (const auto& c : cases)
        write_ogg(sfx / (std::string(c.name) + ".ogg"), stereo(c.frames));
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint32_t id = audio::playSound(c.name, 1, 5);
        const unsigned source = audio::idToSource.at(id);
        const auto played = record_of(id);
        const std::shared_ptr<audio::FileInstance> file = played->file;
        const std::uint32_t offset = file->offset;
        starve(source);
        ASSERT_EQ(source_int(source, AL_BUFFERS_PROCESSED), 4);

        const std::uint32_t other = audio::playSound(c.name, 1, 5);
        EXPECT_NE(audio::idToSource.at(other), source);
        EXPECT_EQ(audio::getSource(id), source);

        ClogCapture log;
        audio::update();
        EXPECT_THAT(log.text(), HasSubstr("\tsourceID " + std::to_string(source) + " ran dry; starting it again\n"));
        EXPECT_EQ(count_of(log.text(), "\n"), 1u) << log.text();
        EXPECT_EQ(source_int(source, AL_SOURCE_STATE), AL_PLAYING);
        EXPECT_EQ(source_int(source, AL_BUFFERS_QUEUED), c.queued);
        EXPECT_EQ(source_int(source, AL_BUFFERS_PROCESSED), 0);
        // Decoded on from where the file had got to: further into it, or on
        // to its end.
        EXPECT_EQ(played->file, file);
        EXPECT_EQ(played->playlist_finished, c.finished);
        if (!c.finished) {
            EXPECT_GT(file->offset, offset);
        }
        audio::stopAllSound();
    }
}

// A request on a source that ran dry: stopped, it stays stopped; paused,
// it stays as it is (OpenAL cannot pause a stopped source) and still holds
// its sound, until a resume lets the next pass start it again. The resume
// itself does not start it: the blocks it has queued have all been played.
struct DryRequest {
    const char* name;
    bool music;
    void (*stop_or_pause)(std::uint32_t);
    void (*resume)(std::uint32_t); // none for a stop
};

const DryRequest dry_requests[] = {
    {"stopSound by audio ID", false, [](std::uint32_t id) { audio::stopSound(id); }, nullptr},
    {"stopSound by name", false, [](std::uint32_t) { audio::stopSound(std::string("long")); }, nullptr},
    {"stopAllSound", false, [](std::uint32_t) { audio::stopAllSound(); }, nullptr},
    {"stopMusic", true, [](std::uint32_t) { audio::stopMusic(); }, nullptr},
    {"pauseSound by audio ID", false, [](std::uint32_t id) { audio::pauseSound(id); },
     [](std::uint32_t id) { audio::resumeSound(id); }},
    {"pauseSound by name", false, [](std::uint32_t) { audio::pauseSound(std::string("long")); },
     [](std::uint32_t) { audio::resumeSound(std::string("long")); }},
    {"pauseAllSound", false, [](std::uint32_t) { audio::pauseAllSound(); },
     [](std::uint32_t) { audio::resumeAllSound(); }},
    {"pauseMusic", true, [](std::uint32_t) { audio::pauseMusic(); }, [](std::uint32_t) { audio::resumeMusic(); }},
    {"pauseAll", true, [](std::uint32_t) { audio::pauseAll(); }, [](std::uint32_t) { audio::resumeAll(); }},
};

TEST_F(RefillTest, RequestsOnASourceThatRanDry)
{
    write_ogg(sfx / "long.ogg", stereo(16 * block_frames));
    start();
    for (const DryRequest& c : dry_requests) {
        SCOPED_TRACE(c.name);
        const std::uint32_t id = c.music ? audio::playMusic({"long"}, 1) : audio::playSound("long", 1, 5);
        const unsigned source = audio::idToSource.at(id);
        starve(source);
        ClogCapture log;
        c.stop_or_pause(id);
        audio::update();
        EXPECT_EQ(source_int(source, AL_SOURCE_STATE), AL_STOPPED);
        if (c.resume) {
            EXPECT_EQ(audio::getSource(std::string("long")), source);
            c.resume(id);
            EXPECT_EQ(source_int(source, AL_SOURCE_STATE), AL_STOPPED);
            EXPECT_EQ(log.text(), "");
            audio::update();
            EXPECT_EQ(source_int(source, AL_SOURCE_STATE), AL_PLAYING);
            EXPECT_EQ(count_of(log.text(), " ran dry; "), 1u) << log.text();
        } else {
            EXPECT_EQ(source_int(source, AL_BUFFERS_QUEUED), 0);
            EXPECT_EQ(log.text(), "");
        }
        audio::stopAll();
    }
}

// The thread keeps endless music going: at the end of the last file the
// first one follows, and no buffer drops out of the queue on the way.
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
    // The fill queues both files and opens the first one again.
    const auto two = audio::filenameToFileData.at("two");
    ASSERT_EQ(music_record->file->data, audio::filenameToFileData.at("one"));
    const std::shared_ptr<audio::FileInstance> first_again = music_record->file;
    audio::spawn_updating_thread();
    // Watch until the thread has played the first file through again and
    // opened the second. Whenever no block is decoding, all four buffers are
    // queued.
    for (int waited = 0;; waited += 10) {
        ASSERT_LT(waited, 60000) << "the music never came round to its second file again";
        {
            boost::lock_guard<boost::mutex> lock(audio::audio_mutex);
            if (!music_record->file->decoding) {
                ASSERT_EQ(source_int(source, AL_BUFFERS_QUEUED), 4) << waited;
            }
            if (music_record->file->data == two && first_again->offset == first_again->data->bytes.size())
                break;
        }
        sleep_ms(10);
    }
    audio::shutdown();
    EXPECT_EQ(without_dry_runs(log.text()), "");
}

// The refill pass runs without a pause on another thread, keeping ten
// sources of endless music fed, while the main thread makes a few thousand
// requests. No request fails or logs anything (but that a source ran dry,
// when the passes fell behind), and after one more pass every request
// plays, is paused or is stopped as the requests left it: no block of a
// source that was stopped or replaced meanwhile reaches it, and a source
// that plays on has blocks left to play.
TEST_F(RefillTest, RequestsDuringBusyPassesLoseNothing)
{
    write_ogg(sfx / "long.ogg", stereo(6 * block_frames + 1000));
    start();
    // Played four times as fast, the sources keep the pass decoding.
    for (ALuint source : audio::sources)
        alSourcef(source, AL_PITCH, 4);
    ASSERT_EQ(audio::playMusic({"long"}, 0), 1u);
    for (std::size_t i = 1; i < audio::source_count; ++i)
        ASSERT_NE(audio::playSound("long", 0, 5), 0u);

    enum class left { playing, paused, stopped };
    std::map<std::uint32_t, left> requests;
    for (const auto& [id, source] : audio::idToSource)
        requests[id] = left::playing;
    // A request whose source went to a later one has expired.
    const auto forget_expired = [&requests] {
        for (auto it = requests.begin(); it != requests.end();)
            it = audio::idToSource.count(it->first) ? std::next(it) : requests.erase(it);
    };
    // A request whose block the pass is decoding, watched for a few
    // milliseconds; none when the pass decodes nothing meanwhile.
    const auto decoding = [&requests] {
        for (int look = 0; look < 40; ++look) {
            {
                boost::lock_guard<boost::mutex> lock(audio::audio_mutex);
                for (auto it = requests.begin(); it != requests.end(); ++it) {
                    const auto& file = audio::sourceToSourceData.at(audio::idToSource.at(it->first))->file;
                    if (file && file->decoding)
                        return it;
                }
            }
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        return requests.end();
    };

    // Pause and resume: the request, the state it acts on, the state it leaves.
    const struct change {
        void (*request)(std::uint32_t);
        left from, to;
    } changes[] = {
        {audio::pauseSound, left::playing, left::paused},
        {audio::resumeSound, left::paused, left::playing},
    };

    ClogCapture log;
    std::atomic<bool> running{true};
    std::thread passes([&running] {
        while (running) {
            audio::update();
            sleep_ms(1);
        }
    });
    std::mt19937 random(20240);
    std::size_t refused = 0;
    for (int call = 0; call < 3000; ++call) {
        auto it = requests.begin();
        std::advance(it, static_cast<long>(random() % requests.size()));
        const std::uint32_t id = it->first;
        const unsigned action = random() % 10;
        switch (action) {
        case 0: {
            const std::uint32_t started = audio::playSound("long", 0, 5);
            refused += started == 0;
            requests[started] = left::playing;
            forget_expired();
            break;
        }
        case 1: {
            // Stops the source whose block is decoding, when there is one.
            const auto caught = decoding();
            if (caught != requests.end())
                it = caught;
            audio::stopSound(it->first);
            it->second = left::stopped;
            break;
        }
        case 2:
        case 3:
        case 4:
        case 5: {
            const change& c = changes[(action - 2) % 2];
            if (it->second == c.from) {
                c.request(id);
                it->second = c.to;
            }
            break;
        }
        case 6:
        case 7:
            audio::setSoundVolume(static_cast<float>(random() % 100) / 100);
            break;
        default:
            audio::setMusicVolume(static_cast<float>(random() % 100) / 100);
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    running = false;
    passes.join();

    EXPECT_EQ(refused, 0u);
    EXPECT_EQ(without_dry_runs(log.text()), "");
    // Played slowly from now on, a source started again by this last pass
    // still plays when it is looked at.
    for (ALuint source : audio::sources)
        alSourcef(source, AL_PITCH, 0.05f);
    audio::update();
    for (const auto& [id, state] : requests) {
        SCOPED_TRACE(id);
        const unsigned source = audio::idToSource.at(id);
        const int queued = source_int(source, AL_BUFFERS_QUEUED);
        switch (state) {
        case left::playing:
            EXPECT_EQ(source_int(source, AL_SOURCE_STATE), AL_PLAYING);
            EXPECT_GT(queued - source_int(source, AL_BUFFERS_PROCESSED), 0);
            break;
        case left::paused:
            // OpenAL cannot pause a source that ran dry: it stays stopped,
            // held by the pause.
            EXPECT_NE(source_int(source, AL_SOURCE_STATE), AL_PLAYING);
            EXPECT_TRUE(audio::sourceToSourceData.at(source)->paused);
            EXPECT_GT(queued, 0);
            break;
        case left::stopped:
            EXPECT_EQ(source_int(source, AL_SOURCE_STATE), AL_STOPPED);
            EXPECT_EQ(queued, 0);
            break;
        }
    }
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
    // However busy the machine, the thread ends; one that never did would
    // fail here.
    EXPECT_TRUE(audio::refiller_thread.try_join_for(boost::chrono::seconds(60)));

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
            SoundFolders folders;
            write_ogg(folders.music / "tune.ogg", stereo(6 * block_frames));
            write_ogg(folders.sfx / "tick.ogg", stereo(6 * block_frames, fast_rate, 880));
            audio::init();
            audio::spawn_updating_thread();
            audio::playMusic({"tune"}, 0);
            for (int i = 0; i < 9; ++i)
                audio::playSound("tick", 0, 5);
            sleep_ms(300);
            audio::pauseSound(3u);
            audio::shutdown();
            boost::filesystem::remove_all(folders.root);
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
