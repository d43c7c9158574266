#ifndef VRDN_TOOLKIT_SOUND_H
#define VRDN_TOOLKIT_SOUND_H

#include <functional>
#include <string>

namespace Toolkit {

// Plays one sound of the widgets: its name, its loop count and its priority.
// The sound library's `audio::playSound` by default (its audio ID is not
// kept); another player can stand in for it, a recorder in tests.
using sound_player = std::function<void(const std::string& name, int loops, double priority)>;
extern sound_player play_sound;

// What the widgets play their sounds with: one pass at priority 5.
inline constexpr int sound_loops = 1;
inline constexpr double sound_priority = 5.0;

} // namespace Toolkit

#endif
