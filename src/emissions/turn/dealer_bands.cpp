/*
 * Runs one dealer scan for each dealer group whose pass key lies within the band, in ascending key
 * order, all sharing one support-change map.
 */
#include "emissions/turn/detail/dealer_bands.h"

#include "emissions/turn/detail/dealer_scan.h"
#include "emissions/turn/history.h"

namespace emissions {

void run_dealer_band(const history& game, globe& g, dealer_band band, support_changes& support)
{
    const auto& groups = game.dealer_groups();
    // upper_bound makes the band's last pass inclusive; for last_band it yields the container's
    // end.
    const auto end = groups.upper_bound(band.last);
    for (auto group = groups.lower_bound(band.first); group != end; ++group)
        dealer_scan(game, g, group->second, game.cards(), support);
}

} // namespace emissions
