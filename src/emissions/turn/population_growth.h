#ifndef VRDN_EMISSIONS_TURN_POPULATION_GROWTH_H
#define VRDN_EMISSIONS_TURN_POPULATION_GROWTH_H

#include "emissions/records/region.h"

namespace emissions {

// The region's people one year later: births enter age 0, every cohort moves
// up one year, infants die and, at every fifth birthday up to 95, older
// people die at the rate of the five years just lived, and the cohort aged
// 100 leaves. Whole numbers.
decltype(region::ages) grow_population(const region& r);

} // namespace emissions

#endif
