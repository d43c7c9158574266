#ifndef VRDN_EMISSIONS_TURN_SIMULATED_YEAR_H
#define VRDN_EMISSIONS_TURN_SIMULATED_YEAR_H

// One simulated year of the turn: demand, production and trade, then the
// year's end.

#include "emissions/records/globe.h"
#include "emissions/turn/rule_functions.h"

#include <map>
#include <random>
#include <string>
#include <vector>

namespace emissions {

// Every region of the map, in an order shuffled with the generator: n - 1
// draws or more for n regions, none for one region. Fuel is taken from the
// first region of such a list that holds any.
std::vector<region_entry*> get_sources_v(std::map<std::string, region>& regions, std::minstd_rand& rgen);

// The demand, production and trade of a year: every region states its
// demands and runs business as usual, then the regions produce, convert and
// trade in sweeps until a sweep changes nothing, and finally each region and
// sector is allocated its share. Returns the number of sweeps, by which slow
// data can be diagnosed; a year with nothing to produce takes one.
unsigned simulate_year(globe& g);

// The end of a year: one entry in each of the two yearly series, then every
// region's people age by a year, its forest changes, and its emissions and
// toxicity of the year are accounted.
void end_year(globe& g);

} // namespace emissions

#endif
