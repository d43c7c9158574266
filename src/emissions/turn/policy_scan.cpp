/*
 * Rebuilds the region's list of compatible policies from scratch: every policy-type card whose
 * requirements all hold for this region, in card-map order.
 */
#include "emissions/turn/detail/policy_scan.h"

#include "emissions/turn/requirements_check.h"

namespace emissions {

// Failure reasons are dropped and nothing is recorded.
void policy_requirement_scan(const card_map& cards, const history& game, const globe& g, std::minstd_rand& rgen,
                             region_entry& entry)
{
    std::vector<unsigned>& compatible = entry.second.compatible_policies;
    compatible.clear();
    const const_region_ref region(entry);
    for (const card_map::value_type& c : cards) {
        if (c.second.type != card_type::policy)
            continue;
        const std::vector<requirement>& requirements = c.second.requirements;
        // Requirements may draw from rgen, so running the scan advances the generator.
        if (requirements_check(requirements.begin(), requirements.end(), game, g, rgen, region).first)
            compatible.push_back(c.first);
    }
}

} // namespace emissions
