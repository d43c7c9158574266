#ifndef VRDN_EMISSIONS_TURN_DETAIL_APPLY_ORDERS_H
#define VRDN_EMISSIONS_TURN_DETAIL_APPLY_ORDERS_H

#include "emissions/records/globe.h"

namespace emissions {

class history;

// Hands every queued order of the game to its handler, kind by kind in the
// order abandon, recruit, cancel, play, pause, unpause, each container in its
// own order.
void apply_orders(const history& game, globe& g);

} // namespace emissions

#endif
