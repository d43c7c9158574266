/*
 * Keeps track of which sources are taken and picks one for a new sound, answering state questions
 * by what the requests asked for rather than by OpenAL's raw state. `ranDry` is the pivot:
 * `requestedState`, `resumeSource` and `busy` (and through it `findIdleSource` and
 * `sourceOfSound`) all go through it, so a source starved by a late refill still counts as taken.
 * The `paused` flag on each record in `sourceToSourceData` is the state that pause and resume
 * share. Slot 0 of `sources` is the music source, so the sound searches start at index 1.
 */
#include "audio/sources.h"

#include "audio/audio.h"
#include "audio/detail/ignored.h"
#include "audio/errors.h"
#include "audio/playlist.h"

namespace audio {

namespace {

// Paused sources count as taken, and so do sources that ran dry, because `requestedState` reports
// those as playing or paused.
bool busy(ALuint source)
{
    const ALint state = requestedState(source);
    return state == AL_PLAYING || state == AL_PAUSED;
}

// Gives nullptr when the source has no record, so callers can test for one without adding an entry
// to the map.
SourceData* recordOf(ALuint source)
{
    const auto found = sourceToSourceData.find(source);
    return found == sourceToSourceData.end() ? nullptr : found->second.get();
}

// The shared body of the single-source helpers: nothing while the library
// is off or for the source 0.
void on_source(ALuint source, const char* request, const char* invalid, void (*act)(ALuint))
{
    // The library being off is checked before the source number, so while it is off a source of 0
    // logs nothing here.
    if (detail::ignored(__FILE__, __LINE__, request))
        return;
    if (source == 0) {
        logging::message(std::clog, logging::base_name(__FILE__), __LINE__, request) << invalid;
        return;
    }
    act(source);
}

} // namespace

ALint sourceState(ALuint source)
{
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

bool ranDry(ALuint source)
{
    const SourceData* record = recordOf(source);
    if (!record || record->playlist_finished || !record->file || sourceState(source) != AL_STOPPED)
        return false;
    // A clean detaches every buffer. While the refill thread decodes a block
    // of the file, its decoder is that thread's, and the file goes on.
    ALint queued = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    return queued > 0 && (record->file->decoding || record->file->vorbis);
}

ALint requestedState(ALuint source)
{
    if (!ranDry(source))
        return sourceState(source);
    // ranDry returns true only for a source that has a record, so `recordOf` cannot give nullptr
    // here.
    return recordOf(source)->paused ? AL_PAUSED : AL_PLAYING;
}

void pauseSource(ALuint source)
{
    alSourcePause(source);
    // The flag is set even on a stopped source, where the pause does nothing, so that a source
    // that ran dry stays held.
    if (SourceData* record = recordOf(source))
        record->paused = true;
}

void resumeSource(ALuint source)
{
    if (SourceData* record = recordOf(source))
        record->paused = false;
    // A source that ran dry is not played here; the next refill pass refills it and starts it.
    if (!ranDry(source))
        alSourcePlay(source);
}

ALuint findIdleSource()
{
    ALuint taken = 0;
    // The loop stops at the first idle sound source. The volume is set with lock false because the
    // caller already holds the audio mutex.
    for (std::size_t i = 1; i < source_count && !taken; ++i) {
        if (!busy(sources[i])) {
            taken = sources[i];
            _setSourceVolume(taken, mSoundVolume, false);
        }
    }
    if (!taken) {
        taken = findLowestPrioritySource();
        if (!taken)
            return 0;
    }
    // The chosen source is cleaned, and every audio ID that maps to it is erased, so old IDs give
    // 0 from getSource.
    cleanSource(taken);
    for (auto it = idToSource.begin(); it != idToSource.end();)
        it = it->second == taken ? idToSource.erase(it) : std::next(it);
    didErrorOccur("findIdleSource");
    return taken;
}

ALuint findLowestPrioritySource()
{
    // The comparison is strict, so a sound of priority 10 is never taken over, and on ties the
    // earliest source wins: with priorities 3, 1, 1 the second source is chosen.
    double bound = 10;
    ALuint candidate = 0;
    for (std::size_t i = 1; i < source_count; ++i) {
        const auto found = sourceToSourceData.find(sources[i]);
        if (found == sourceToSourceData.end() || !found->second->file)
            continue;
        if (found->second->file->priority < bound) {
            bound = found->second->file->priority;
            candidate = sources[i];
        }
    }
    return candidate;
}

ALuint sourceOfSound(const std::string& name)
{
    const auto loaded = filenameToFileData.find(name);
    if (loaded == filenameToFileData.end())
        return 0;
    // This loop also checks the music source, and it matches a sound by its shared data pointer
    // rather than by its name.
    for (ALuint source : sources) {
        const auto found = sourceToSourceData.find(source);
        if (found != sourceToSourceData.end() && found->second->file && found->second->file->data == loaded->second &&
            busy(source))
            return source;
    }
    return 0;
}

void _stopSound(ALuint source)
{
    on_source(source, __func__, "stopSound invalid source specified (expired audioID?)", cleanSource);
}

void _pauseSound(ALuint source)
{
    on_source(source, __func__, "pauseSound invalid source specified (expired audioID?)", pauseSource);
}

void _resumeSound(ALuint source)
{
    on_source(source, __func__, "resumeSound invalid source specified (expired audioID?)", resumeSource);
}

} // namespace audio
