/*
 * Sets the widgets' default sound player, which passes each call to audio::playSound.
 */
#include "toolkit/sound.h"

#include "audio/audio.h"

namespace Toolkit {

sound_player play_sound = [](const std::string& name, int loops, double priority) {
    audio::playSound(name, loops, priority);
};

} // namespace Toolkit
