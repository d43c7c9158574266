#ifndef VRDN_EMISSIONS_TURN_DETAIL_SLOT_PROCESSING_H
#define VRDN_EMISSIONS_TURN_DETAIL_SLOT_PROCESSING_H

#include "emissions/records/globe.h"
#include "emissions/turn/card.h"
#include "emissions/turn/detail/support_changes.h"
#include "emissions/turn/rule_functions.h"

namespace emissions {

// The turn start of one region's six slots: each running policy with an
// agent applies its card for the turn, counts it and may expire.
void process_slots_start(globe& g, region_entry& entry, const card_map& cards, support_changes& support);

// The turn end of one region's six slots: policies of living agents are
// checked again and may stall or fail; dead agents' policies fail and the
// dead age and leave.
void process_slots_end(const history& game, globe& g, region_entry& entry, const card_map& cards);

} // namespace emissions

#endif
