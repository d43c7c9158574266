// What the next turn costs the player: recruitments and the running costs of
// the policies the slots will carry, given the last globe and the queued
// orders.

#include "emissions/turn/history.h"
#include "core/logging.h"

namespace emissions {

namespace {

constexpr double recruitment_cost = 50.0;

} // namespace

std::optional<double> history::recruit_cost() const
{
    return recruitment_cost;
}

double history::expenses_recruitment() const
{
    return static_cast<double>(pending.added_agents.size()) * recruitment_cost;
}

double history::expenses_recruitment(const region_entry& entry) const
{
    double total = 0.0;
    for (const auto& order : pending.added_agents) {
        if (order.first.first != entry.first)
            continue;
        if (order.first.second < entry.second.slots.size())
            total += recruitment_cost;
        else
            VRDN_WARNING << "cannot calculate agent costs from out-of-range slot " << order.first.second;
    }
    return total;
}

double history::expenses_policies() const
{
    double total = 0.0;
    for (const region_entry& entry : last_globe().regions)
        total += expenses_policies(entry);
    return total;
}

double history::expenses_policies(const region_entry& entry) const
{
    const std::string& name = entry.first;
    const region& r = entry.second;
    if (r.banned || has_or_will_have_abandoned(name))
        return 0.0;
    double total = 0.0;
    for (unsigned s = 0; s < r.slots.size(); ++s) {
        const slot_key key{name, s};
        const std::optional<slot::card_info>& card = r.slots[s].card;
        // The running cost of the card the slot holds; an income stops while
        // the policy is stalled.
        double running = 0.0;
        if (card) {
            const auto definition = cards().find(card->id);
            if (definition == cards().end())
                VRDN_WARNING << "unknown card " << card->id << " in " << name << "." << s;
            else if (!(card->stalled && definition->second.economic_cost < 0.0))
                running = definition->second.economic_cost;
        }
        // Each queued order outweighs those before it.
        const bool runs = has_living_agent(key) || will_have_living_agent(key);
        double cost = runs && card && !card->paused ? running : 0.0;
        if (pending.unpaused_policies.count(key) != 0)
            cost = running;
        if (pending.cancelled_policies.count(key) != 0)
            cost = 0.0;
        const auto queued = pending.added_policies.find(key);
        if (queued != pending.added_policies.end()) {
            const auto definition = cards().find(queued->second);
            if (definition == cards().end())
                VRDN_WARNING << "unknown policy " << queued->second;
            else
                cost = definition->second.economic_cost;
        }
        if (pending.paused_policies.count(key) != 0)
            cost = 0.0;
        total += cost;
    }
    return total;
}

} // namespace emissions
