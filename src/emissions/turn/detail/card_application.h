#ifndef VRDN_EMISSIONS_TURN_DETAIL_CARD_APPLICATION_H
#define VRDN_EMISSIONS_TURN_DETAIL_CARD_APPLICATION_H

#include "emissions/records/item.h"
#include "emissions/turn/card.h"
#include "emissions/turn/dealer.h"
#include "emissions/turn/rules.h"

#include <optional>
#include <string>

namespace emissions {

// The card's effects for `turn`, when it has an entry for exactly that turn,
// then its default effects; their changes in that order.
eff::result apply_card_effects(const card_map::value_type& entry, const std::optional<unsigned>& dealer,
                               unsigned turn, globe& g, const region_ref& region);

// The kind word of a record in its play-count tags.
template <class Record> inline constexpr const char* autotag_kind = nullptr;
template <> inline constexpr const char* autotag_kind<card> = "card";
template <> inline constexpr const char* autotag_kind<dealer> = "dealer";

// Counts one more deal or play of the record in `tags`: the permanent values
// of "played_KIND_ID" (the whole game) and "justplayed_KIND_ID" (this turn),
// created at 0 when absent. Temporary values are left alone.
template <class Record>
void autotag(tag_map& tags, const typename types<Record>::map::value_type& entry)
{
    const std::string name = std::string("played_") + autotag_kind<Record> + "_" + std::to_string(entry.first);
    for (const std::string& tag : {name, "just" + name}) {
        item<int>& counter = tags[tag];
        counter.perm = wrapping_add(counter.perm, 1);
    }
}

} // namespace emissions

#endif
