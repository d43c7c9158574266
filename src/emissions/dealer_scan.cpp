/*
 * A group's dealer scan applies the attribute limit pass to the globe.
 */
#include "emissions/detail/dealer_scan.h"

#include "emissions/detail/turn_limits.h"

namespace emissions {

void dealer_scan(const history&, globe& g, const dealer_group&, const card_map&, support_changes&)
{
    attribute_limit_pass(g);
}

} // namespace emissions
