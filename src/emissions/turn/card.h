#ifndef VRDN_EMISSIONS_TURN_CARD_H
#define VRDN_EMISSIONS_TURN_CARD_H

#include "emissions/records/id_map.h"
#include "emissions/turn/rule_functions.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace emissions {

enum class card_type {
    // The player plays it into a regional slot.
    policy,
    // Any other card: dealers deal it.
    impact_effect,
};

// A card as the policies file defines it; copied with its bound rules.
struct card {
    card_type type = card_type::policy;
    // All must hold, checked in order; none means always.
    std::vector<requirement> requirements;
    // A policy whose requirements fail at a turn end leaves its slot when set,
    // and stalls otherwise.
    bool cancel_on_fail = false;
    // By the turn of the card: 0 when a dealer deals it, the turns a policy has
    // already run when it runs from a slot.
    std::map<unsigned, std::vector<effect>> effects;
    // Applied on every turn after that turn's effects; only set when not empty.
    std::optional<std::vector<effect>> default_effects;
    double economic_cost = 0.0;
    // Weights of region tags from which the card's change of public support
    // is computed.
    std::map<std::string, int> popularity_cost;
};

using card_map = types<card>::map;

} // namespace emissions

#endif
