/*
 * Passes each eased value of a fade to the audio layer as the volume of one source, which is fixed
 * at construction.
 */
#include "interpolation/audio_fade_controller.h"

#include "audio/audio.h"

namespace Interpolation {

AudioFadeController::AudioFadeController(std::uint32_t source, double duration, double start)
    : Controller(duration, start), source(source)
{
}

void AudioFadeController::effector(double value)
{
    audio::_setSourceVolume(source, static_cast<float>(value), true);
}

} // namespace Interpolation
