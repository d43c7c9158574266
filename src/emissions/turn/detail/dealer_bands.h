#ifndef VRDN_EMISSIONS_TURN_DETAIL_DEALER_BANDS_H
#define VRDN_EMISSIONS_TURN_DETAIL_DEALER_BANDS_H

#include "emissions/records/globe.h"
#include "emissions/turn/detail/support_changes.h"

#include <limits>

namespace emissions {

class history;

// The dealer groups whose `pass` lies in [first, last].
struct dealer_band {
    unsigned first;
    unsigned last;
};

// At the turn start, in the last simulated year, and after the climate.
inline constexpr dealer_band first_band{0, 299};
inline constexpr dealer_band middle_band{300, 699};
inline constexpr dealer_band last_band{700, std::numeric_limits<unsigned>::max()};

// One dealer scan per group of the band, in ascending pass.
void run_dealer_band(const history& game, globe& g, dealer_band band, support_changes& support);

} // namespace emissions

#endif
