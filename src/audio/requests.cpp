// The requests that start sounds and music and change their playlists.

#include "audio/audio.h"

#include "audio/detail/ignored.h"
#include "audio/errors.h"
#include "audio/playlist.h"
#include "audio/sources.h"

#include <string_view>

namespace audio {

namespace {

// Used when a requested priority falls outside 0 to 10: a priority of 12 or -0.5 becomes 5.
constexpr double default_priority = 5;
// playMusic always returns this ID, and the ID always maps to `sources[0]`.
constexpr std::uint32_t music_id = 1;

} // namespace

std::uint32_t playSound(std::vector<std::string> names, int loops, double priority)
{
    // The mutex is held through the whole request, since findIdleSource may clean and take over a
    // source that is playing.
    boost::lock_guard<boost::mutex> lock(audio_mutex);
    if (VRDN_AUDIO_IGNORED)
        return 0;
    if (priority == -1 || priority > 10 || priority < 0) {
        const std::string_view first = names.empty() ? std::string_view() : std::string_view(names.front());
        VRDN_WARNING << "Invalid priority for playSound(" << logging::excerpt(first) << "). Using default priority";
        priority = default_priority;
    }
    const ALuint source = findIdleSource();
    if (source == 0) {
        VRDN_WARNING << "Invalid source specified";
        return 0;
    }
    // Any failure returns 0, which getSource also rejects as an audio ID.
    if (!fillSourceWith(source, names, loops)) {
        VRDN_WARNING << "Sound failed to play";
        return 0;
    }
    const std::shared_ptr<SourceData>& record = sourceToSourceData[source];
    // findLowestPrioritySource compares this value when no source is idle.
    if (record->file)
        record->file->priority = priority;
    const std::uint32_t id = nextID++;
    // findIdleSource erases this entry when it takes the source for another sound, so the ID then
    // expires.
    idToSource[id] = source;
    alSourcePlay(source);
    didErrorOccur("playSound()");
    return id;
}

std::uint32_t playSound(const std::string& name, int loops, double priority)
{
    return playSound(std::vector<std::string>{name}, loops, priority);
}

std::uint32_t playMusic(std::vector<std::string> names, int loops)
{
    // Unlike playSound, this checks the ignored state before taking the mutex.
    if (VRDN_AUDIO_IGNORED)
        return 0;
    boost::lock_guard<boost::mutex> lock(audio_mutex);
    const ALuint music = sources[0];
    alSourcef(music, AL_GAIN, mMusicVolume);
    if (!fillSourceWith(music, names, loops)) {
        VRDN_WARNING << "Music failed to play";
        return 0;
    }
    // emplace leaves any existing entry for this ID in place, and that entry already points at the
    // music source.
    idToSource.emplace(music_id, music);
    alSourcePlay(music);
    didErrorOccur("playMusic()");
    return music_id;
}

// Replaces the playlist with `names` rotated to start just after the current position. With 3
// names and position 1, p runs 2, 0, 1. With position 5, p runs 0, 1, 2. An empty list leaves the
// playlist cleared.
void transitionIdTo(std::uint32_t audioID, std::vector<std::string> names)
{
    boost::lock_guard<boost::mutex> lock(audio_mutex);
    const ALuint source = getSource(audioID);
    if (source == 0) {
        VRDN_WARNING << "transitionIdTo invalid source specified (expired audioID?)";
        return;
    }
    const auto found = sourceToSourceData.find(source);
    if (found == sourceToSourceData.end()) {
        VRDN_WARNING << "transitionIdTo() sourceData for source " << source << " not found. ";
        return;
    }
    SourceData& record = *found->second;
    if (!record.playlist)
        return;
    record.playlist->clear();
    const std::size_t n = names.size();
    std::size_t p = record.position;
    for (std::size_t i = 0; i < n; ++i) {
        p = p + 1 > n - 1 ? 0 : p + 1;
        record.playlist->push_back(names[p]);
    }
}

// Takes no lock, because callers such as transitionIdTo already hold the mutex. It returns 0 for
// ID 0 and for unknown or expired IDs.
std::uint32_t getSource(std::uint32_t audioID)
{
    if (VRDN_AUDIO_IGNORED)
        return 0;
    if (audioID == 0) {
        VRDN_WARNING << "getSource invalid audioID specified";
        return 0;
    }
    const auto found = idToSource.find(audioID);
    if (found == idToSource.end()) {
        VRDN_WARNING << "getSource audioID " << audioID << " not found";
        return 0;
    }
    return found->second;
}

std::uint32_t getSource(std::string name)
{
    if (VRDN_AUDIO_IGNORED)
        return 0;
    boost::lock_guard<boost::mutex> lock(audio_mutex);
    return sourceOfSound(name);
}

void print_playlist(std::uint32_t audioID)
{
    boost::lock_guard<boost::mutex> lock(audio_mutex);
    const ALuint source = getSource(audioID);
    if (!sourceToSourceData.count(source))
        VRDN_WARNING << "sourceData for source " << source << " not found. ";
}

} // namespace audio
