#ifndef VRDN_AUDIO_SOURCES_H
#define VRDN_AUDIO_SOURCES_H

#include <AL/al.h>

#include <string>

// Choosing the source of a sound request, and the single-source helpers of
// stop, pause and resume. The caller holds the audio mutex.
namespace audio {

// The OpenAL state of a source; a query that fails reads as stopped.
ALint sourceState(ALuint source);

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
