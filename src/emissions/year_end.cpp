/*
 * end_year takes a globe and leaves it unchanged: its body is empty.
 */
#include "emissions/detail/simulated_year.h"

namespace emissions {

void end_year(globe&)
{
}

} // namespace emissions
