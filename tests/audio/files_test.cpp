// Loading the sound folders and opening decoders over the loaded bytes.

#include "audio_fixture.h"

#include "audio/errors.h"
#include "audio/files.h"
#include "os/paths.h"

#include <gmock/gmock.h>

#include <AL/al.h>
#include <AL/alc.h>

using namespace audio_test;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The file's bytes, in the shape a loaded record stores them, for direct comparison.
std::vector<char> bytes_of(const boost::filesystem::path& path)
{
    const std::string text = read_text(path);
    return std::vector<char>(text.begin(), text.end());
}

// AudioTest supplies fresh music and sfx folders and resets the library's maps, ID counter and
// volumes at teardown.
class FilesTest : public AudioTest {};

TEST_F(FilesTest, NamesFilesByTheirNameWithoutTheLastExtension)
{
    // A file is named by what comes before its last extension, so a.b.ogg is stored as a.b.
    write_ogg(music / "theme.OGG", stereo(1000));
    write_ogg(music / "a.b.ogg", stereo(1000));
    write_ogg(sfx / "theme.Ogg", stereo(2000));
    write_text(sfx / "notes.txt", "not a sound");
    write_text(sfx / "noextension", "neither");
    boost::filesystem::create_directories(sfx / "folder.ogg");
    ClogCapture log;
    start();

    // The record named theme holds the music folder's bytes: the refused theme.Ogg in sfx doesn't
    // take them.
    EXPECT_EQ(audio::filenameToFileData.at("theme")->bytes, bytes_of(music / "theme.OGG"));
    EXPECT_EQ(audio::filenameToFileData.at("a.b")->bytes, bytes_of(music / "a.b.ogg"));
    EXPECT_THAT(log.text(), HasSubstr("(loadAudioFile)\tOnly .ogg files are supported: theme.Ogg not loaded. \n"));
    EXPECT_THAT(log.text(), HasSubstr("\tOnly .ogg files are supported: notes.txt not loaded. \n"));
    EXPECT_TRUE(audio::filenameToFileData.at("notes")->bytes.empty());
    // A name without "." leaves an empty record under the empty name.
    EXPECT_TRUE(audio::filenameToFileData.at("")->bytes.empty());
    EXPECT_EQ(audio::filenameToFileData.count("folder"), 0u);
    // theme, a.b, notes and the empty name. The directory folder.ogg is skipped.
    EXPECT_EQ(audio::filenameToFileData.size(), 4u);

    // Audio IDs start at 2 after the fixture's reset, and each successful play takes the next one.
    EXPECT_EQ(audio::playSound("theme", 1, 5), 2u);
    EXPECT_EQ(audio::playSound("a.b", 1, 5), 3u);
}

TEST_F(FilesTest, RefusedExtensionLeavesAnEmptyRecord)
{
    write_ogg(sfx / "theme.Ogg", stereo(1000));
    ClogCapture log;
    start();
    EXPECT_TRUE(audio::filenameToFileData.at("theme")->bytes.empty());
    // Playing it opens a decoder on no bytes.
    EXPECT_EQ(audio::playSound("theme", 1, 5), 0u);
    EXPECT_THAT(log.text(), HasSubstr("\tadvance_playlist() failed on creating file instance. Exception was: \n"));
    EXPECT_THAT(log.text(), HasSubstr("\tError opening theme for decoding:OV_ENOTVORBIS - The given file/data was "
                                      "not recognized as Ogg Vorbis data\n"));
    EXPECT_THAT(log.text(), HasSubstr("(playSound)\tSound failed to play\n"));
}

TEST_F(FilesTest, SameNameInBothFoldersPlaysTheSoundEffectsFile)
{
    write_ogg(music / "door.ogg", stereo(1000, fast_rate, 300));
    write_ogg(sfx / "door.ogg", stereo(3000, fast_rate, 500));
    start();
    EXPECT_EQ(audio::filenameToFileData.at("door")->bytes, bytes_of(sfx / "door.ogg"));

    const std::uint32_t id = audio::playSound("door", 1, 5);
    ASSERT_NE(id, 0u);
    const auto& played = audio::sourceToSourceData.at(audio::idToSource.at(id));
    EXPECT_EQ(played->file->data, audio::filenameToFileData.at("door"));
    ALint size = 0;
    alGetBufferi(played->buffers[0], AL_SIZE, &size);
    // 3000 stereo 16-bit frames at 4 bytes each give 12000. Only the 3000-frame sfx file, not the
    // 1000-frame music one, fills the first buffer this far.
    EXPECT_EQ(size, 3000 * 4);
}

TEST_F(FilesTest, MonoFileLoadsButNeverPlays)
{
    write_ogg(sfx / "mono.ogg", oggtool::tone(1, fast_rate, 1000, 440, 440, 0.3));
    start();
    EXPECT_EQ(audio::filenameToFileData.at("mono")->bytes, bytes_of(sfx / "mono.ogg"));
    // Refused on each try, with the log lines repeated, so the refusal isn't remembered between
    // calls.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ClogCapture log;
        EXPECT_EQ(audio::playSound("mono", 1, 5), 0u);
        EXPECT_EQ(audio::playMusic({"mono"}, 1), 0u);
        EXPECT_THAT(log.text(), HasSubstr("\tMono channel format is not currently supported (fails on Windows XP)\n"));
        EXPECT_THAT(log.text(), HasSubstr("\tSound failed to play\n"));
        EXPECT_THAT(log.text(), HasSubstr("\tMusic failed to play\n"));
    }
}

TEST_F(FilesTest, MoreThanTwoChannelsOpenAsStereoAtTheirRate)
{
    write_ogg(sfx / "surround.ogg", oggtool::tone(4, 48000, 1000, 440, 440, 0.3));
    start();
    const auto instance = audio::createFileInstance("surround");
    // Four channels open as 16-bit stereo and keep their 48000 rate.
    EXPECT_EQ(instance->format, AL_FORMAT_STEREO16);
    EXPECT_EQ(instance->frequency, 48000);
}

TEST_F(FilesTest, OpeningUnknownAndBrokenNamesThrowsTheMessage)
{
    write_text(sfx / "broken.ogg", "OggS but not really a stream");
    start();
    const auto thrown = [](const std::string& name) {
        try {
            audio::createFileInstance(name);
        } catch (const std::string& message) {
            return message;
        }
        return std::string("nothing thrown");
    };
    EXPECT_EQ(thrown("missing"), "filename missing not found. ");
    EXPECT_THAT(thrown("broken"), HasSubstr("Error opening broken for decoding:OV_"));
}

TEST_F(FilesTest, MissingFolderEndsTheStartWithItsError)
{
    boost::filesystem::remove_all(sfx);
    // The missing sfx folder ends the start partway through with an install_error.
    EXPECT_THROW(audio::init(), os::paths::install_error);
    EXPECT_FALSE(audio::isInitialised);
    // The mutex was released on the way out, and what the start had opened
    // was closed again.
    EXPECT_TRUE(audio::audio_mutex.try_lock());
    audio::audio_mutex.unlock();
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    // Every source name is back to zero.
    EXPECT_EQ(audio::sources, (std::array<ALuint, audio::source_count>{}));
    EXPECT_TRUE(audio::sourceToSourceData.empty());
}

TEST_F(FilesTest, SecondStartChangesNothing)
{
    write_ogg(sfx / "a.ogg", stereo(1000));
    start();
    const auto sources = audio::sources;
    write_ogg(sfx / "b.ogg", stereo(1000));
    // The library is already initialised, so this start keeps the same sources and doesn't load
    // the newly written b.ogg.
    audio::init();
    EXPECT_EQ(audio::sources, sources);
    EXPECT_EQ(audio::filenameToFileData.count("b"), 0u);
}

TEST(AudioErrors, TextsOfTheCodes)
{
    // Each error-text function has its own table of texts, and a code outside it gets that
    // function's unknown text.
    EXPECT_EQ(audio::getALErrorString(0), "AL_NO_ERROR - (No error).");
    EXPECT_EQ(audio::getALErrorString(40961), "AL_INVALID_NAME - Invalid Name paramater passed to AL call.");
    EXPECT_EQ(audio::getALErrorString(40964), "AL_INVALID_OPERATION");
    EXPECT_EQ(audio::getALErrorString(7), "AL Unknown Error.");
    EXPECT_EQ(audio::getALCErrorString(0), "AL_NO_ERROR");
    EXPECT_EQ(audio::getALCErrorString(40964), "ALC_INVALID_VALUE");
    EXPECT_EQ(audio::getALCErrorString(1), "ALC Unknown Error.");
    EXPECT_EQ(audio::getOVErrorString(-138), "OV_ENOSEEK - The given stream is not seekable");
    EXPECT_EQ(audio::getOVErrorString(-2), "Unknown Ogg error");
    EXPECT_EQ(audio::getOVErrorString(-136), "Unknown Ogg error");
}

TEST_F(FilesTest, PendingErrorIsReportedByTheNextCheck)
{
    start();
    // A source name that was never generated leaves AL_INVALID_NAME pending in OpenAL.
    alSourcePlay(0xdeadbeef);
    ClogCapture log;
    EXPECT_TRUE(audio::didErrorOccur("some step"));
    EXPECT_EQ(audio::ALerror, AL_INVALID_NAME);
    EXPECT_THAT(log.text(), HasSubstr("(didErrorOccur)\tsome step failed with an OpenAL error of 40961; "
                                      "AL_INVALID_NAME - Invalid Name paramater passed to AL call.\n"));
    // Reading an OpenAL error clears it, so the next check finds none and logs nothing.
    EXPECT_FALSE(audio::didErrorOccur("next step"));
    EXPECT_THAT(log.text(), Not(HasSubstr("next step")));
}

} // namespace
