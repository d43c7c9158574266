#ifndef VRDN_AUDIO_RECORDS_H
#define VRDN_AUDIO_RECORDS_H

#include <AL/al.h>
#include <boost/filesystem/path.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>
#include <vorbis/vorbisfile.h>

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The state of the sound library, shared by the main thread and the refill
// thread. Everything here is guarded by `audio_mutex`, the one mutex of the
// library, except the volumes (single stored values), `idToSource` (changed
// on the main thread only), and the decoder and offset of a file instance
// while it is marked `decoding`: the refill thread alone touches them then,
// without the mutex, and the loaded bytes they read do not change while the
// library is initialised.
namespace audio {

// Source 0 plays music, sources 1 to 9 play sounds.
constexpr std::size_t source_count = 10;
// Buffers queued per source, and the bytes decoded into each of them.
constexpr std::size_t buffers_per_source = 4;
constexpr std::size_t block_size = 131072;

// One loaded sound file, whole.
struct FileData {
    std::vector<char> bytes;
};

// One decoder over one loaded file. The decoder reads the bytes forward
// from `offset`; once its stream has ended or failed it is cleared
// (`vorbis` empty) and the instance decodes nothing more.
struct FileInstance {
    double priority = 0;
    std::uint32_t offset = 0;
    std::shared_ptr<FileData> data;
    std::shared_ptr<OggVorbis_File> vorbis;
    ALenum format = AL_FORMAT_STEREO16;
    std::int32_t frequency = 0;
    // Set, under the mutex, while the refill thread decodes a block of it
    // without the mutex; a clean meanwhile leaves the decoder to that thread.
    bool decoding = false;
};

// The playback state of one source.
struct SourceData {
    std::array<ALuint, buffers_per_source> buffers{};
    std::shared_ptr<FileInstance> file;
    // Passes of the playlist still to play: 0 endless, -1 finished.
    std::int32_t loops = 0;
    bool playlist_finished = false;
    // Names in play order; the front is the next file to open.
    std::shared_ptr<std::deque<std::string>> playlist;
    // Index, in the list given, of the file now playing.
    std::uint32_t position = 0;
    // Counts the cleans of the source: a block decoded without the mutex is
    // dropped when the source was cleaned meanwhile.
    std::uint32_t cleanings = 0;
    // Set by a pause request and cleared by a resume or a clean: a source
    // that ran dry (see `ranDry`) is started again by the refill pass only
    // while no pause holds it.
    bool paused = false;
};

extern std::array<ALuint, source_count> sources;
extern std::map<ALuint, std::shared_ptr<SourceData>> sourceToSourceData;
extern std::map<std::uint32_t, ALuint> idToSource;
extern std::map<std::string, std::shared_ptr<FileData>> filenameToFileData;
extern std::uint32_t nextID;
extern float mSoundVolume;
extern float mMusicVolume;
extern bool isInitialised;
extern int ALerror;
extern boost::mutex audio_mutex;
extern boost::thread refiller_thread;
extern bool refilling_thread_active;
extern boost::filesystem::path music_dir;
extern boost::filesystem::path sfx_dir;

} // namespace audio

#endif
