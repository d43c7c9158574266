#ifndef VRDN_EMISSIONS_TURN_DETAIL_POLICY_SCAN_H
#define VRDN_EMISSIONS_TURN_DETAIL_POLICY_SCAN_H

#include "emissions/records/globe.h"
#include "emissions/turn/card.h"
#include "emissions/turn/rule_functions.h"

#include <random>

namespace emissions {

// Rewrites the region's `compatible_policies`: the ascending ids of the
// policy cards whose requirements hold for it now.
void policy_requirement_scan(const card_map& cards, const history& game, const globe& g, std::minstd_rand& rgen,
                             region_entry& entry);

} // namespace emissions

#endif
