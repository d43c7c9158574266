#ifndef VRDN_EMISSIONS_TURN_SUPPORT_H
#define VRDN_EMISSIONS_TURN_SUPPORT_H

#include "emissions/records/region.h"
#include "emissions/turn/card.h"

namespace emissions {

// The change of a region's public support that one card causes: each weight
// of the card's `popularity_cost` times the current value of the region's tag
// of that name (0 for a tag the region lacks), in thousandths, summed in
// tag-name order; 0 for a card without weights. The product wraps as 32-bit
// two's complement, like all tag arithmetic. Slot processing and the dealers
// add it to the turn's support changes; the expenses show it to the player.
double calc_support_cost(const region& r, const card& c);

} // namespace emissions

#endif
