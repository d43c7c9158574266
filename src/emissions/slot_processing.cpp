/*
 * Both slot hooks, at a turn's start and at its end, leave their arguments unchanged.
 */
#include "emissions/detail/slot_processing.h"

namespace emissions {

void process_slots_start(globe&, region_entry&, const card_map&, support_changes&)
{
}

void process_slots_end(const history&, globe&, region_entry&, const card_map&)
{
}

} // namespace emissions
