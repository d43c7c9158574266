/*
 * Prices a card in public support for one region by weighing the card's popularity weights against
 * the region's current tag values.
 */
#include "emissions/turn/support.h"

#include "emissions/turn/rules.h"

namespace emissions {

double calc_support_cost(const region& r, const card& c)
{
    double cost = 0.0;
    for (const auto& [tag, weight] : c.popularity_cost) {
        const auto found = r.tags.find(tag);
        const int value = found == r.tags.end() ? 0 : found->second.current();
        cost += static_cast<double>(wrapping_multiply(value, weight)) / 1000.0;
    }
    return cost;
}

} // namespace emissions
