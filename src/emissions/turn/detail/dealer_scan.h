#ifndef VRDN_EMISSIONS_TURN_DETAIL_DEALER_SCAN_H
#define VRDN_EMISSIONS_TURN_DETAIL_DEALER_SCAN_H

#include "emissions/records/globe.h"
#include "emissions/turn/card.h"
#include "emissions/turn/dealer.h"
#include "emissions/turn/detail/support_changes.h"

namespace emissions {

// One group of dealers of the same pass: which are satisfied, globally and
// per region, the cards they deal and their records; ends with the attribute
// limit pass.
void dealer_scan(const history& game, globe& g, const dealer_group& group, const card_map& cards,
                 support_changes& support);

} // namespace emissions

#endif
