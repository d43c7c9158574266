#ifndef VRDN_EMISSIONS_TURN_SLOT_HISTORY_H
#define VRDN_EMISSIONS_TURN_SLOT_HISTORY_H

// The words of a region's slot history. An entry is a list of strings: the
// word, then its elements; numbers are unsigned decimal. The lists hold the
// entries of one turn: the turn pass empties them at its start, so each
// committed globe keeps what happened in its own turn.

#include "emissions/records/region.h"

#include <initializer_list>
#include <string>

namespace emissions {

namespace slot_event {
// An agent is placed into the slot: agent name.
inline constexpr char recruited[] = "recruited";
// A policy is placed into the slot: card id.
inline constexpr char played[] = "played";
// The player takes the policy out: card id.
inline constexpr char cancelled[] = "cancelled";
// The policy is held back, or let go again: card id, card turns.
inline constexpr char paused[] = "paused";
inline constexpr char unpaused[] = "unpaused";
// The policy's effects changed something at a turn start: card id, turns
// before this turn, remaining turns.
inline constexpr char processed[] = "processed";
// The policy ran its last turn and left: card id.
inline constexpr char expired[] = "expired";
// The policy left at a turn end (requirements failed, or its agent is dead):
// card id, card turns.
inline constexpr char failed[] = "failed";
// The policy's requirements failed and it waits: card id, card turns.
inline constexpr char stalled[] = "stalled";
// The living agent was killed: agent name, killing card id, and the dealer id
// when a dealer dealt that card.
inline constexpr char killed[] = "killed";
} // namespace slot_event

// Appends one entry, the word followed by its elements, to slot `index`
// (0 to 5) of the region's history.
inline void append_slot_history(region& r, unsigned index, const char* word,
                                std::initializer_list<std::string> elements)
{
    auto& entry = r.slot_history.at(index).emplace_back();
    entry.reserve(elements.size() + 1);
    entry.emplace_back(word);
    entry.insert(entry.end(), elements.begin(), elements.end());
}

} // namespace emissions

#endif
