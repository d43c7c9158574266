#ifndef VRDN_EMISSIONS_TURN_DETAIL_SUPPORT_CHANGE_H
#define VRDN_EMISSIONS_TURN_DETAIL_SUPPORT_CHANGE_H

#include "emissions/turn/detail/support_changes.h"
#include "emissions/turn/rule_functions.h"

namespace emissions {

// Applies the turn's accumulated change of public support to one region; a
// region whose support falls to 0 bans the player.
void change_support(region_entry& entry, const support_changes& support);

} // namespace emissions

#endif
