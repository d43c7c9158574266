#ifndef VRDN_EMISSIONS_TURN_DETAIL_TURN_RESETS_H
#define VRDN_EMISSIONS_TURN_DETAIL_TURN_RESETS_H

// The resets of the turn pass: what a turn starts from, the end of the
// temporary effects in the last simulated year, and the tag purge.

#include "emissions/records/globe.h"
#include "emissions/turn/rule_functions.h"

namespace emissions {

// Clears the turn's records and this-turn tags of the globe and every region,
// the emission dump, and the slot history; records the starting trackers and
// restores the robot and house reductions and the biofuel capacity.
void turn_start_resets(globe& g);

// The temporary-effect attributes return to their neutral values.
void reset_temporary_effect_attrs_region(region_entry& entry);
// Every tag of the region loses its temporary value.
void reset_temporary_effect_tags_region(region_entry& entry);
// The globe's tags, then every region's attributes, then every region's tags.
void reset_temporary_effects(globe& g);

// Removes the tags of the globe, then of every region, whose permanent value
// is 0 and that have no temporary value.
void purge_tags(globe& g);

} // namespace emissions

#endif
