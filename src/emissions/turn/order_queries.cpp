// What the player may order for a slot, read from the last globe and the
// orders already queued.

#include "emissions/turn/detail/named_warning.h"
#include "emissions/turn/history.h"
#include "emissions/turn/slot_actions.h"
#include "emissions/turn/support.h"
#include "core/logging.h"

namespace emissions {

namespace {

// The region of a slot that exists; null, with a warning under the
// operation's name, for an unknown region or a slot past the sixth.
const region* existing_slot(const globe& g, const slot_key& key, const char* operation)
{
    const auto found = g.regions.find(key.first);
    if (found == g.regions.end()) {
        VRDN_NAMED_WARNING(operation) << "unknown region " << key.first;
        return nullptr;
    }
    if (key.second >= found->second.slots.size()) {
        VRDN_NAMED_WARNING(operation) << "unknown slot " << key.first << "." << key.second;
        return nullptr;
    }
    return &found->second;
}

} // namespace

bool history::has_living_agent(const slot_key& key) const
{
    const region* r = existing_slot(last_globe(), key, __func__);
    if (!r)
        return false;
    const std::optional<agent_info>& agent = r->slots[key.second].agent;
    return agent && !agent->dead;
}

bool history::will_have_living_agent(const slot_key& key) const
{
    return existing_slot(last_globe(), key, __func__) && pending.added_agents.count(key) != 0;
}

bool history::has_or_will_have_abandoned(const std::string& name) const
{
    const auto found = last_globe().regions.find(name);
    if (found == last_globe().regions.end()) {
        VRDN_WARNING << "unknown region " << logging::excerpt(name);
        return true;
    }
    return found->second.abandoned || pending.abandoned_regions.count(name) != 0;
}

std::set<std::string> history::available_actions(const slot_key& key) const
{
    // An unknown region counts as abandoned, so it is past this point.
    if (has_or_will_have_abandoned(key.first))
        return {};
    const region& r = last_globe().regions.at(key.first);
    if (r.banned)
        return {};
    if (key.second >= r.slots.size()) {
        VRDN_WARNING << "out of range slot " << key.first << "." << key.second;
        return {};
    }

    const bool recruiting = will_have_living_agent(key);
    if (!recruiting && !has_living_agent(key)) {
        // NaN on either side makes the comparison false: not affordable.
        const bool affordable =
            expenses_recruitment() + expenses_policies() + *recruit_cost() <= last_globe().income_minus_impacts();
        if (affordable)
            return {slot_action::recruit};
        return {};
    }
    if (pending.added_policies.count(key) != 0)
        return {slot_action::unplay};
    if (recruiting)
        return {slot_action::unrecruit, slot_action::play};
    const std::optional<slot::card_info>& card = r.slots[key.second].card;
    if (!card || pending.cancelled_policies.count(key) != 0)
        return {slot_action::play};
    // Only the queued order that would change the card's state counts.
    const bool will_be_paused =
        card->paused ? pending.unpaused_policies.count(key) == 0 : pending.paused_policies.count(key) != 0;
    return {slot_action::cancel, will_be_paused ? slot_action::unpause : slot_action::pause};
}

double history::policy_attitude(const std::string& name, unsigned card_id) const
{
    const auto found = last_globe().regions.find(name);
    if (found == last_globe().regions.end()) {
        VRDN_WARNING << "unknown region " << logging::excerpt(name);
        return 0.0;
    }
    const auto definition = cards().find(card_id);
    if (definition == cards().end()) {
        VRDN_WARNING << "unknown policy " << card_id;
        return 0.0;
    }
    return calc_support_cost(found->second, definition->second);
}

} // namespace emissions
