#ifndef VRDN_EMISSIONS_DETAIL_SIMULATED_YEAR_H
#define VRDN_EMISSIONS_DETAIL_SIMULATED_YEAR_H

#include "emissions/globe.h"

namespace emissions {

// The first part of a simulated year: every region's demands, then
// production and trade until no region can improve its supply, then the
// allocation of what was produced.
void simulate_year(globe& g);

// The end of a simulated year: one new entry in each yearly series, then per
// region population growth, forests, the year's emissions and toxicity.
void end_year(globe& g);

} // namespace emissions

#endif
