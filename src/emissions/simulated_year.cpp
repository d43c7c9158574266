/*
 * Simulating a year leaves the globe as it is: the function body is empty.
 */
#include "emissions/detail/simulated_year.h"

namespace emissions {

void simulate_year(globe&)
{
}

} // namespace emissions
