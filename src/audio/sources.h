#ifndef VRDN_AUDIO_SOURCES_H
#define VRDN_AUDIO_SOURCES_H

#include <AL/al.h>

#include <string>

// Choosing the source of a sound request, and the single-source helpers of
// stop, pause and resume. The caller holds the audio mutex.
namespace audio {

// The OpenAL state of a source; a query that fails reads as stopped.
ALint sourceState(ALuint source);

// Whether the source ran dry: OpenAL stopped it because it had played every
// queued block, while no request stopped it and its playlist has more to
// play (late refill passes on a busy machine let this happen).
bool ranDry(ALuint source);

// The state the requests left the source in: the OpenAL state, except that
// a source that ran dry counts as playing, or as paused when a pause
// request holds it.
ALint requestedState(ALuint source);

// Pause and resume of one source. A pause also holds a source that ran dry
// (OpenAL cannot pause a stopped source); a resume releases it, and leaves
// a source that ran dry to the next refill pass, which fills it anew before
// it starts it (played as it is, it would repeat its old blocks).
void pauseSource(ALuint source);
void resumeSource(ALuint source);

// The first sound source neither playing nor paused (given the sound
// volume), else the one whose sound has the lowest priority below 10; it is
// cleaned and its audio IDs expire. 0 when there is none.
ALuint findIdleSource();
ALuint findLowestPrioritySource();

// The source playing or holding paused the sound of that name, or 0.
ALuint sourceOfSound(const std::string& name);

void _stopSound(ALuint source);
void _pauseSound(ALuint source);
void _resumeSound(ALuint source);

} // namespace audio

#endif
