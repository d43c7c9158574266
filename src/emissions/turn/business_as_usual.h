#ifndef VRDN_EMISSIONS_TURN_BUSINESS_AS_USUAL_H
#define VRDN_EMISSIONS_TURN_BUSINESS_AS_USUAL_H

// What a region's economy does by itself in a simulated year, without any
// player action.

#include "emissions/records/new_resources.h"
#include "emissions/records/region.h"
#include "emissions/turn/rule_functions.h"

namespace emissions {

// Grows one sector's robots by the base growth factor scaled by the growth
// confidence, damped once the robots per worker pass the threshold, within
// the largest robots per worker and the growth ceiling. The reduction scales
// with the robots.
void grow_robots(double& robots, double& robot_reduction, double robot_growth_ceil, double max_robotspw,
                 double workforce, double base_growth, double confidence, double threshold, double width);

// Business as usual: shifts the workforce between the sectors as the region
// grows richer, grows the robots, shrinks households, and records the GDP per
// head that the next year is measured against. Ends with the attribute limits.
void bau(region_entry& entry);

// Idles the robots and sheds the workers that the year's allocation cannot
// supply, and scales the households likewise.
void unemployment_as_usual(region_entry& entry);

// The region's demand for the ten resources: the consumers' demand plus the
// fuel that its transport and its power stations burn.
new_resources region_resource_demands(const region& r);

} // namespace emissions

#endif
