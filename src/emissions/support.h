#ifndef VRDN_EMISSIONS_SUPPORT_H
#define VRDN_EMISSIONS_SUPPORT_H

// Public support of a region: what cards cost it, and its change at the end
// of a turn, which bans or unbans the region.

#include "emissions/region.h"
#include "emissions/region_entry.h"

#include <map>
#include <string>

namespace emissions {

// The turn's accumulated change of public support, by region name.
using support_change_map = std::map<std::string, double>;

// The change of the region's support that a card with these popularity
// weights causes: each weight times the current value of the region's tag of
// that name (0 for a tag it lacks), in thousandths, summed in tag-name order.
// The product wraps as 32-bit two's complement, like all tag arithmetic.
double calc_support_cost(const region& r, const std::map<std::string, int>& popularity_cost);

// Applies the turn's change to the region's support. A banned region regains
// 0.1 per turn instead and is unbanned at 0.4; a region whose support falls to
// 0 is banned: its policies leave their slots and its agents die, each
// recording the card of its own slot as cancelled.
void change_support(region_entry& entry, const support_change_map& changes);

} // namespace emissions

#endif
