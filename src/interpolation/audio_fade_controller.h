#ifndef VRDN_INTERPOLATION_AUDIO_FADE_CONTROLLER_H
#define VRDN_INTERPOLATION_AUDIO_FADE_CONTROLLER_H

#include "interpolation/controller.h"

#include <cstdint>

namespace Interpolation {

// Fades a playing sound: each step sets the gain of its OpenAL source to the
// value itself, not scaled by the volume settings, under the audio mutex.
// Source 0 (no sound was playing) changes nothing. Nothing stops at the
// end: a sound faded to 0 plays on silently.
class AudioFadeController final : public Controller {
public:
    AudioFadeController(std::uint32_t source, double duration, double start);
    void effector(double value) override;

private:
    const std::uint32_t source;
};

} // namespace Interpolation

#endif
