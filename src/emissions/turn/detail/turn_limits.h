#ifndef VRDN_EMISSIONS_TURN_DETAIL_TURN_LIMITS_H
#define VRDN_EMISSIONS_TURN_DETAIL_TURN_LIMITS_H

// The repairs of region attributes that the turn pass and every dealer scan
// run after the attribute limits. A comparison with NaN is false, so a NaN
// never triggers a repair.

#include "emissions/records/globe.h"
#include "emissions/turn/rule_functions.h"

#include <cmath>
#include <limits>

namespace emissions {

// When the working age is not below the retirement age, both move to one
// year either side of their truncated midpoint.
void limit_ages(region_entry& entry);
// An energy mix above 1.05 in total, and each transport kind's energy and
// fuel oil shares above 1.05, are scaled to sum to 1.05.
void limit_transmuter_mix_fracs(region_entry& entry);
// Sector size ratios summing above 1 are scaled to sum to 1.
void limit_employment(region_entry& entry);
// Each sector's GDP-per-worker mix fractions summing above 1 are scaled to
// sum to 1.
void limit_gdppw_mix_frac(region_entry& entry);

// The globe's and every region's attribute limits, then each repair above,
// each step over all regions before the next.
void attribute_limit_pass(globe& g);

// The four toxicity accumulators of the turn become 0.
void reset_toxicity_per_turn(region_entry& entry);

// A value the year cannot use: NaN and positive infinity become 0.
template <class T>
T fixit(T value);

template <>
inline double fixit<double>(double value)
{
    return std::isnan(value) || value > std::numeric_limits<double>::max() ? 0.0 : value;
}

} // namespace emissions

#endif
