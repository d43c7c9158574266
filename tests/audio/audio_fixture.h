#ifndef VRDN_TESTS_AUDIO_AUDIO_FIXTURE_H
#define VRDN_TESTS_AUDIO_AUDIO_FIXTURE_H

#include "audio/audio.h"
#include "audio/records.h"
#include "ogg/ogg_writer.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <boost/filesystem/operations.hpp>

#include <cstddef>
#include <cstdlib>
#include <string>

namespace audio_test {

// A high rate keeps the blocks short when they really play (0.17 s each).
constexpr long fast_rate = 192000;
// A low rate makes the four queued blocks of a fill last 16 s, so that a
// sound outlasts the checks without the refill thread, however busy the
// machine.
constexpr long slow_rate = 8000;
// Stereo 16-bit frames in one block of the library.
constexpr std::size_t block_frames = audio::block_size / 4;

inline oggtool::pcm stereo(std::size_t frames, long rate = fast_rate, double hz = 440)
{
    return oggtool::tone(2, rate, frames, hz, hz, 0.3);
}

inline void write_ogg(const boost::filesystem::path& path, const oggtool::pcm& sound)
{
    write_text(path, oggtool::encode(sound));
}

// Two fresh sound folders that the library loads from; the library is
// started by `start` and shut down, with its state reset, at the end.
class SoundFolders {
public:
    SoundFolders()
        : root(boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("vrdn-audio-%%%%%%%%")),
          music(root / "music"), sfx(root / "sfx")
    {
        boost::filesystem::create_directories(music);
        boost::filesystem::create_directories(sfx);
        audio::music_dir = music;
        audio::sfx_dir = sfx;
    }

    ~SoundFolders()
    {
        audio::shutdown();
        audio::filenameToFileData.clear();
        audio::idToSource.clear();
        audio::sourceToSourceData.clear();
        audio::nextID = 2;
        audio::mSoundVolume = 0.5f;
        audio::mMusicVolume = 0.5f;
        boost::system::error_code ignored;
        boost::filesystem::remove_all(root, ignored);
    }
    SoundFolders(const SoundFolders&) = delete;
    SoundFolders& operator=(const SoundFolders&) = delete;

    void start()
    {
        audio::init();
        ASSERT_TRUE(audio::isInitialised);
    }

    boost::filesystem::path root, music, sfx;
};

class AudioTest : public ::testing::Test, public SoundFolders {
protected:
    std::shared_ptr<audio::SourceData> record(std::size_t index) const
    {
        return audio::sourceToSourceData.at(audio::sources[index]);
    }
};

// OpenAL's own log of a child process that a death test starts: OpenAL
// reads its log settings once, when it loads, so the child inherits them
// from the environment set here (the child, running the test again, finds
// them already set and keeps them).
class OpenALLog {
public:
    OpenALLog()
    {
        if (!std::getenv("ALSOFT_LOGFILE")) {
            const auto file = boost::filesystem::temp_directory_path() /
                              boost::filesystem::unique_path("vrdn-openal-%%%%%%%%.log");
            ::setenv("ALSOFT_LOGFILE", file.c_str(), 1);
            ::setenv("ALSOFT_LOGLEVEL", "2", 1);
        }
        file = std::getenv("ALSOFT_LOGFILE");
    }
    ~OpenALLog()
    {
        boost::system::error_code ignored;
        boost::filesystem::remove(file, ignored);
        ::unsetenv("ALSOFT_LOGFILE");
        ::unsetenv("ALSOFT_LOGLEVEL");
    }
    OpenALLog(const OpenALLog&) = delete;
    OpenALLog& operator=(const OpenALLog&) = delete;

    std::string text() const { return read_text(file); }

private:
    boost::filesystem::path file;
};

// A log without the warnings of sources that ran dry: refill passes that
// come late on a busy machine let a source play every queued block, and the
// next pass starts it again with such a warning.
inline std::string without_dry_runs(const std::string& log)
{
    std::string kept;
    for (std::size_t at = 0, end; at < log.size(); at = end + 1) {
        end = log.find('\n', at);
        if (end == std::string::npos)
            end = log.size();
        const std::string line = log.substr(at, end - at + 1);
        if (line.find(" ran dry; starting it again") == std::string::npos)
            kept += line;
    }
    return kept;
}

inline int source_int(unsigned source, int what)
{
    int value = 0;
    alGetSourcei(source, what, &value);
    return value;
}

} // namespace audio_test

#endif
