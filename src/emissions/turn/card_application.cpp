/*
 * Runs one card's effects for one turn against the globe and a region. It collects the changes
 * from the effects keyed to that turn, then those from the default effects.
 */
#include "emissions/turn/detail/card_application.h"

#include "emissions/turn/requirements_check.h"

namespace emissions {

eff::result apply_card_effects(const card_map::value_type& entry, const std::optional<unsigned>& dealer,
                               unsigned turn, globe& g, const region_ref& region)
{
    const card& c = entry.second;
    eff::result changes;
    // With effects keyed 0 and 2, turn 1 finds nothing here and gets only the defaults.
    const auto keyed = c.effects.find(turn);
    if (keyed != c.effects.end())
        append_changes(changes,
                       effect_apply(entry.first, dealer, keyed->second.begin(), keyed->second.end(), g, region));
    // Defaults run after the keyed effects on every turn, so their changes come last in the
    // result.
    if (c.default_effects)
        append_changes(changes, effect_apply(entry.first, dealer, c.default_effects->begin(),
                                             c.default_effects->end(), g, region));
    return changes;
}

} // namespace emissions
