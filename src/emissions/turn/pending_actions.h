#ifndef VRDN_EMISSIONS_TURN_PENDING_ACTIONS_H
#define VRDN_EMISSIONS_TURN_PENDING_ACTIONS_H

#include <map>
#include <set>
#include <string>
#include <utility>

namespace emissions {

// A slot of a named region: ordered by region name (byte-wise), then slot.
// Slots are 0 to 5.
using slot_key = std::pair<std::string, unsigned>;

// The player's orders for the next turn, applied by the turn pass in the
// order abandon, recruit, cancel, play, pause, unpause.
struct pending_actions {
    std::set<std::string> abandoned_regions;
    // Agent name to recruit into the slot.
    std::map<slot_key, std::string> added_agents;
    std::set<slot_key> cancelled_policies;
    std::set<slot_key> paused_policies;
    std::set<slot_key> unpaused_policies;
    // Card id to play in the slot.
    std::map<slot_key, unsigned> added_policies;
};

} // namespace emissions

#endif
