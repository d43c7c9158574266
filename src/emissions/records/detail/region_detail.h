#ifndef VRDN_EMISSIONS_RECORDS_DETAIL_REGION_DETAIL_H
#define VRDN_EMISSIONS_RECORDS_DETAIL_REGION_DETAIL_H

// Arithmetic shared by the derived quantities of a region.

#include "emissions/records/region.h"

#include <cstddef>
#include <vector>

namespace emissions::detail {

// x when it is above the floor, otherwise the floor (so also for a NaN).
inline double at_least(double floor, double x)
{
    return x > floor ? x : floor;
}

// x brought into [0, 1]; a NaN stays.
inline double clamp_unit(double x)
{
    return x < 0 ? 0 : x > 1 ? 1 : x;
}

// The whole year of age an age attribute names, truncated toward zero and
// kept within 0 to 101 (a NaN counts as 0), so that a band of ages never
// reaches outside `ages`.
std::size_t age_year(double age);

// The people aged from `first` up to but not including `last`, summed from 0;
// 0 for an empty band.
double age_sum(const region& r, std::size_t first, std::size_t last);

// The combined damage of several factors: the largest counts fully, each
// further one (in descending order) is damped more, and only the seven
// largest count. 0 for no factors.
double stack_damage(std::vector<double> factors);

} // namespace emissions::detail

#endif
