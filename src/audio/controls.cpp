// Stop, pause and resume: of one request, of the music, of every sound.

#include "audio/audio.h"

#include "audio/detail/ignored.h"
#include "audio/playlist.h"
#include "audio/sources.h"

namespace audio {

namespace {

using helper = void (*)(ALuint);

// The audio ID forms refuse the ID 0 before they take the mutex.
void by_id(std::uint32_t audioID, helper act, const char* refusal)
{
    // ID 0 never names a request (music is 1, sounds start at 2), so it is refused with the
    // caller's warning before the mutex is taken.
    if (audioID == 0) {
        VRDN_WARNING << refusal;
        return;
    }
    boost::lock_guard<boost::mutex> lock(audio_mutex);
    // An unknown ID reaches the action as source 0.
    act(getSource(audioID));
}

void by_name(const std::string& name, helper act)
{
    boost::lock_guard<boost::mutex> lock(audio_mutex);
    // While the library is off, the name is not looked up and the action gets source 0, with no
    // ignoring warning.
    act(isInitialised ? sourceOfSound(name) : 0);
}

void on_music(const char* request, helper act)
{
    boost::lock_guard<boost::mutex> lock(audio_mutex);
    // Music always plays on sources[0]. While the library is off, the warning carries the name the
    // caller passed, its __func__.
    if (!detail::ignored(__FILE__, __LINE__, request))
        act(sources[0]);
}

// 0 is none of OpenAL's source states, so it can stand for any of them.
constexpr ALint any_state = 0;

// Each sound source in index order, or only those that the requests left in
// the state `only`.
void on_sounds(const char* request, ALint only, helper act)
{
    boost::lock_guard<boost::mutex> lock(audio_mutex);
    if (detail::ignored(__FILE__, __LINE__, request))
        return;
    // Index 0 is the music source, so sounds start at 1.
    for (std::size_t i = 1; i < source_count; ++i)
        if (only == any_state || requestedState(sources[i]) == only)
            act(sources[i]);
}

} // namespace

void stopSound(std::uint32_t audioID)
{
    by_id(audioID, _stopSound, "stopSound invalid audioID specified");
}

void pauseSound(std::uint32_t audioID)
{
    by_id(audioID, _pauseSound, "pauseSound invalid audioID specified");
}

void resumeSound(std::uint32_t audioID)
{
    by_id(audioID, _resumeSound, "resumeSound invalid audioID specified");
}

void stopSound(std::string name)
{
    by_name(name, _stopSound);
}

void pauseSound(std::string name)
{
    by_name(name, _pauseSound);
}

void resumeSound(std::string name)
{
    by_name(name, _resumeSound);
}

void stopMusic()
{
    on_music(__func__, cleanSource);
}

void pauseMusic()
{
    on_music(__func__, pauseSource);
}

void resumeMusic()
{
    on_music(__func__, resumeSource);
}

void stopAllSound()
{
    on_sounds(__func__, any_state, cleanSource);
}

void pauseAllSound()
{
    // Only the sources left playing are paused, and the resume below restarts only the paused
    // ones, so a stopped sound stays stopped.
    on_sounds(__func__, AL_PLAYING, pauseSource);
}

void resumeAllSound()
{
    on_sounds(__func__, AL_PAUSED, resumeSource);
}

void pauseAll()
{
    boost::lock_guard<boost::mutex> lock(audio_mutex);
    if (VRDN_AUDIO_IGNORED)
        return;
    // One OpenAL call pauses all source_count sources, music included; then every record is marked
    // paused, whatever its source was doing.
    alSourcePausev(static_cast<ALsizei>(source_count), sources.data());
    for (const auto& [source, record] : sourceToSourceData)
        record->paused = true;
}

void resumeAll()
{
    // Each call takes and releases the mutex on its own, so music resumes before the sounds do.
    // While the library is off, both calls log.
    resumeMusic();
    resumeAllSound();
}

void stopAll()
{
    // Music stops first, then the sounds, each under its own lock.
    stopMusic();
    stopAllSound();
}

} // namespace audio
