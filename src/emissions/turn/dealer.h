#ifndef VRDN_EMISSIONS_TURN_DEALER_H
#define VRDN_EMISSIONS_TURN_DEALER_H

#include "emissions/records/id_map.h"
#include "emissions/turn/rule_functions.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace emissions {

// A rule that deals cards when its own requirements hold. Card ids are not
// checked against the card map here: an unknown one is reported when dealt.
struct dealer {
    // Which pass of the turn scans the dealer; games group dealers by it.
    unsigned pass = 0;
    // Checked without a region and for every region; none means always.
    std::vector<requirement> requirements;
    // Dealt to each region for which the requirements hold.
    std::vector<unsigned> r_cards;
    // Dealt to the globe each time the dealer is satisfied.
    std::vector<unsigned> g_cards;
    // (card id, region name): dealt to the named region each time the dealer
    // is satisfied.
    std::vector<std::pair<unsigned, std::string>> r_other_cards;
};

using dealer_map = types<dealer>::map;

// The dealers of one `pass`, in ascending id, as elements of the dealer map.
using dealer_group = std::vector<std::reference_wrapper<const dealer_map::value_type>>;

} // namespace emissions

#endif
