#ifndef VRDN_EMISSIONS_TURN_REQUIREMENTS_CHECK_H
#define VRDN_EMISSIONS_TURN_REQUIREMENTS_CHECK_H

// Running the rules of a card or dealer in order: its requirements until the
// first that fails, its effects one after the other.

#include "emissions/records/card_scan.h"
#include "emissions/turn/rule_functions.h"

#include <optional>
#include <random>

namespace emissions {

// Appends every change of `more` to `changes`, list by list.
inline void append_changes(eff::result& changes, const eff::result& more)
{
    changes.r_tag.insert(changes.r_tag.end(), more.r_tag.begin(), more.r_tag.end());
    changes.g_tag.insert(changes.g_tag.end(), more.g_tag.begin(), more.g_tag.end());
    changes.r_attr.insert(changes.r_attr.end(), more.r_attr.begin(), more.r_attr.end());
    changes.g_attr.insert(changes.g_attr.end(), more.g_attr.begin(), more.g_attr.end());
}

// The requirements of [first, last) in order; the first that fails ends the
// check with its reason, and the later ones are not called (so draw nothing).
// No requirements hold.
template <class Iterator>
requirement_result requirements_check(Iterator first, Iterator last, const history& game, const globe& g,
                                      std::minstd_rand& rgen, const const_region_ref& region)
{
    for (; first != last; ++first) {
        requirement_result result = (*first)(game, g, rgen, region);
        if (!result.first)
            return result;
    }
    return {true, std::nullopt};
}

// The effects of [first, last) in order, each seeing the changes of the ones
// before; their changes together.
template <class Iterator>
eff::result effect_apply(unsigned card, const std::optional<unsigned>& dealer, Iterator first, Iterator last,
                         globe& g, const region_ref& region)
{
    eff::result changes;
    for (; first != last; ++first)
        append_changes(changes, (*first)(card, dealer, g, region));
    return changes;
}

} // namespace emissions

#endif
