/*
 * Turns a card's tag weights into a change of public support, and applies a region's change for
 * the turn. A region whose support reaches zero is banned: each slot loses its card and its agent
 * is marked dead.
 */
#include "emissions/support.h"

#include "emissions/rules.h"

#include <optional>

namespace emissions {

namespace {

void ban(region& r)
{
    r.banned = true;
    for (slot& s : r.slots) {
        // Only a slot that held a card records one, so an agent in an empty slot dies with no
        // cancelled card.
        std::optional<unsigned> cancelled;
        if (s.card) {
            cancelled = s.card->id;
            s.card.reset();
        }
        if (s.agent) {
            agent_info::death_info death;
            death.cancelled_card = cancelled;
            s.agent->dead = death;
        }
    }
}

} // namespace

double calc_support_cost(const region& r, const std::map<std::string, int>& popularity_cost)
{
    double cost = 0.0;
    for (const auto& [tag, weight] : popularity_cost) {
        const auto found = r.tags.find(tag);
        const int value = found == r.tags.end() ? 0 : found->second.current();
        // Worked example: a tag value of 250 with a weight of 4 gives 1000, which adds 1.0.
        cost += static_cast<double>(wrapping_multiply(value, weight)) / 1000.0;
    }
    return cost;
}

void change_support(region_entry& entry, const support_change_map& changes)
{
    region& r = entry.second;
    double& u = r.support;
    // A banned region ignores the turn's changes. Starting from 0, it needs about four turns of
    // 0.1 before it is unbanned.
    if (r.banned) {
        u += 0.1;
        if (u < 0) {
            u = 0;
        } else if (u > 1) {
            u = 1;
            r.banned = false;
        } else if (u >= 0.4) {
            r.banned = false;
        }
        return;
    }
    // The lookup is by region name. A region with no entry keeps its support.
    const auto change = changes.find(entry.first);
    if (change != changes.end()) {
        u += change->second;
        if (u < 0) {
            u = 0;
            ban(r);
        } else if (u > 1) {
            u = 1;
        } else if (u == 0) {
            ban(r);
        }
    } else if (u == 0) {
        ban(r);
    }
}

} // namespace emissions
