#ifndef VRDN_EMISSIONS_TURN_SLOT_ACTIONS_H
#define VRDN_EMISSIONS_TURN_SLOT_ACTIONS_H

// The words of the actions a slot offers the player for the next turn
// (`history::available_actions`).

namespace emissions {

namespace slot_action {
// Queue a card, or withdraw the queued one.
inline constexpr char play[] = "play";
inline constexpr char unplay[] = "unplay";
// Queue a recruitment, or withdraw it.
inline constexpr char recruit[] = "recruit";
inline constexpr char unrecruit[] = "unrecruit";
// Take the running policy out, hold it back, or let it go again.
inline constexpr char cancel[] = "cancel";
inline constexpr char pause[] = "pause";
inline constexpr char unpause[] = "unpause";
} // namespace slot_action

} // namespace emissions

#endif
