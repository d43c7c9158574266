// The dealers of one pass deal their cards. All their requirements are
// decided first, globally and for every region, before any card of the group
// takes effect; then the satisfied dealers deal, globally first, then region
// by region. Each card list is checked in full before any of its cards is
// applied, and every attempt is recorded in the `card_scan` of the globe or
// of the region it was dealt to.

#include "emissions/turn/detail/dealer_scan.h"

#include "emissions/records/saturating_cast.h"
#include "emissions/turn/detail/card_application.h"
#include "emissions/turn/detail/turn_limits.h"
#include "emissions/turn/requirements_check.h"
#include "emissions/turn/support.h"
#include "core/logging.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace emissions {

namespace {

using dealer_entry = dealer_map::value_type;
using card_entry = card_map::value_type;

// One dealt card waiting for its apply phase, with its record.
struct dealt_card {
    const card_entry* card;
    card_scan_result_record record;
};

using batch = std::vector<dealt_card>;

const card_entry* find_card(const card_map& cards, unsigned id)
{
    const auto found = cards.find(id);
    return found == cards.end() ? nullptr : &*found;
}

// The card's requirements for the deal's target; a failure without a reason
// deals nothing. A passing card dealt to a region that is still played
// records its cost, brought into the unsigned range.
void check_card(const card_entry& entry, const dealer_entry& dealer, const history& game, globe& g,
                const region_entry* target, batch& cards)
{
    const card& c = entry.second;
    const const_region_ref region = target ? const_region_ref(*target) : std::nullopt;
    requirement_result check = requirements_check(c.requirements.begin(), c.requirements.end(), game, g, g.rgen,
                                                  region);
    if (!check.first && !check.second)
        return;
    cards.push_back({&entry, {}});
    card_scan_result_record& record = cards.back().record;
    record.card = entry.first;
    record.dealer = dealer.first;
    if (check.first) {
        record.turn = 0;
        if (target && !target->second.abandoned)
            record.economic_cost = saturating_cast<unsigned>(c.economic_cost);
    } else {
        record.failure_reason = std::move(check.second);
    }
}

// Applies the batch in order to the globe (no target) or to a region, and
// appends its records there.
void apply_batch(batch& cards, const dealer_entry& dealer, globe& g, region_entry* target, support_changes& support)
{
    // Left to grow geometrically: reserving the exact room for every batch
    // would move the whole sequence once per batch.
    std::vector<card_scan_result_record>& scan = target ? target->second.card_scan : g.card_scan;
    const region_ref region = target ? region_ref(*target) : std::nullopt;
    for (dealt_card& dealt : cards) {
        if (!dealt.record.failure_reason) {
            const card_entry& entry = *dealt.card;
            autotag<card>(target ? target->second.tags : g.tags, entry);
            if (target)
                support[target->first] += calc_support_cost(target->second, entry.second);
            dealt.record.results = apply_card_effects(entry, dealer.first, 0, g, region);
        }
        scan.push_back(std::move(dealt.record));
    }
}

void dealer_scan_g_cards_apply(const dealer_entry& dealer, const card_map& cards, const history& game, globe& g,
                               support_changes& support)
{
    batch dealt;
    for (const unsigned id : dealer.second.g_cards) {
        const card_entry* entry = find_card(cards, id);
        if (!entry) {
            VRDN_WARNING << "unknown card " << id;
            continue;
        }
        check_card(*entry, dealer, game, g, nullptr, dealt);
    }
    apply_batch(dealt, dealer, g, nullptr, support);
}

void dealer_scan_r_cards_apply(const dealer_entry& dealer, const card_map& cards, const history& game, globe& g,
                               region_entry& target, support_changes& support)
{
    batch dealt;
    for (const unsigned id : dealer.second.r_cards) {
        const card_entry* entry = find_card(cards, id);
        if (!entry) {
            VRDN_WARNING << "unknown card " << id;
            continue;
        }
        check_card(*entry, dealer, game, g, &target, dealt);
    }
    apply_batch(dealt, dealer, g, &target, support);
}

// The cards of named regions, skipping the region that satisfied the dealer;
// they take effect grouped by target region, in region name order.
void dealer_scan_r_other_cards_apply(const dealer_entry& dealer, const card_map& cards, const history& game,
                                     globe& g, const region_entry* satisfied, support_changes& support)
{
    std::map<std::string, std::pair<region_entry*, batch>> by_region;
    for (const auto& [id, name] : dealer.second.r_other_cards) {
        if (satisfied && name == satisfied->first)
            continue;
        const card_entry* entry = find_card(cards, id);
        if (!entry) {
            VRDN_WARNING << "unknown card " << id;
            continue;
        }
        const auto found = g.regions.find(name);
        if (found == g.regions.end()) {
            VRDN_WARNING << "unknown region " << logging::excerpt(name);
            continue;
        }
        auto& [target, dealt] = by_region[name];
        target = &*found;
        check_card(*entry, dealer, game, g, target, dealt);
    }
    for (auto& [name, target] : by_region)
        apply_batch(target.second, dealer, g, target.first, support);
}

// The dealers of the group whose requirements hold for the region (or
// globally), in group order.
std::vector<const dealer_entry*> dealer_req_scan(const history& game, const globe& g, std::minstd_rand& rgen,
                                                 const const_region_ref& region, const dealer_group& group)
{
    std::vector<const dealer_entry*> satisfied;
    for (const dealer_entry& entry : group) {
        const std::vector<requirement>& requirements = entry.second.requirements;
        if (requirements_check(requirements.begin(), requirements.end(), game, g, rgen, region).first)
            satisfied.push_back(&entry);
    }
    return satisfied;
}

} // namespace

void dealer_scan(const history& game, globe& g, const dealer_group& group, const card_map& cards,
                 support_changes& support)
{
    const std::vector<const dealer_entry*> global = dealer_req_scan(game, g, g.rgen, std::nullopt, group);
    std::vector<std::pair<region_entry*, std::vector<const dealer_entry*>>> regional;
    regional.reserve(g.regions.size());
    for (region_entry& entry : g.regions)
        regional.emplace_back(&entry, dealer_req_scan(game, g, g.rgen, const_region_ref(entry), group));

    for (const dealer_entry* dealer : global) {
        autotag<emissions::dealer>(g.tags, *dealer);
        dealer_scan_g_cards_apply(*dealer, cards, game, g, support);
        dealer_scan_r_other_cards_apply(*dealer, cards, game, g, nullptr, support);
    }
    for (auto& [entry, satisfied] : regional)
        for (const dealer_entry* dealer : satisfied) {
            autotag<emissions::dealer>(entry->second.tags, *dealer);
            dealer_scan_g_cards_apply(*dealer, cards, game, g, support);
            dealer_scan_r_cards_apply(*dealer, cards, game, g, *entry, support);
            dealer_scan_r_other_cards_apply(*dealer, cards, game, g, entry, support);
        }
    attribute_limit_pass(g);
}

} // namespace emissions
