#ifndef VRDN_EMISSIONS_TURN_RULE_FUNCTIONS_H
#define VRDN_EMISSIONS_TURN_RULE_FUNCTIONS_H

// The two shapes of the rules that cards and dealers carry: requirements,
// which test the game, and effects, which change the globe.

#include "emissions/records/card_scan.h"
#include "emissions/records/region.h"

#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>

namespace emissions {

class history;
struct globe;

// One element of a globe's region map: the region's name and the region.
using region_entry = std::map<std::string, region>::value_type;

// The region a rule is evaluated for, or none for a global evaluation.
using region_ref = std::optional<std::reference_wrapper<region_entry>>;
using const_region_ref = std::optional<std::reference_wrapper<const region_entry>>;

// Whether a requirement holds, and when it does not, why (if it says).
using requirement_result = std::pair<bool, std::optional<failure_reason>>;

// A requirement: reads the game and the working globe of the turn, may draw
// from the globe's generator (passed alongside), never changes the globe.
using requirement =
    std::function<requirement_result(const history&, const globe&, std::minstd_rand&, const const_region_ref&)>;

// An effect of a card: the card's id, the dealer that dealt it (none for a
// policy running in a slot), the globe it changes and the region it acts on;
// returns what it changed.
using effect = std::function<eff::result(const unsigned&, const std::optional<unsigned>&, globe&, const region_ref&)>;

} // namespace emissions

#endif
