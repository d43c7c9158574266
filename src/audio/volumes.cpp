// The music and sound volumes: stored as given, applied to the sources.

#include "audio/audio.h"

#include "audio/detail/ignored.h"

#include <algorithm>
#include <cmath>

namespace audio {

void _setSourceVolume(std::uint32_t source, float gain, bool lock)
{
    // Source 0 is no source: OpenAL would only record an error that the
    // library's own checks would then report against another request.
    if (VRDN_AUDIO_IGNORED || source == 0)
        return;
    // OpenAL takes gains from 0 up and records an error for any other, which
    // the refill thread would then find as its own: a gain below 0 is set as
    // 0, and one that is not a finite number changes nothing.
    if (!std::isfinite(gain))
        return;
    gain = std::max(gain, 0.0f);
    boost::unique_lock<boost::mutex> held(audio_mutex, boost::defer_lock);
    if (lock)
        held.lock();
    alSourcef(source, AL_GAIN, gain);
}

void setSoundVolume(float volume)
{
    mSoundVolume = volume;
    for (std::size_t i = 1; i < source_count; ++i)
        _setSourceVolume(sources[i], volume, true);
}

void setMusicVolume(float volume)
{
    mMusicVolume = volume;
    if (VRDN_AUDIO_IGNORED)
        return;
    _setSourceVolume(sources[0], volume, true);
}

float getSoundVolume()
{
    return mSoundVolume;
}

float getMusicVolume()
{
    return mMusicVolume;
}

} // namespace audio
