// The change of public support at the end of a turn, which bans and unbans
// regions.

#include "emissions/turn/detail/support_change.h"

#include <optional>

namespace emissions {

namespace {

// The player loses the region: its policies leave their slots and its agents
// die, each recording the card of its own slot as cancelled. An agent that
// was dead already gets the new record too.
void ban(region& r)
{
    r.banned = true;
    for (slot& s : r.slots) {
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

// A banned region regains 0.1 a turn, whatever the turn's change, and is
// unbanned at 0.4; any other region takes the change and is banned when its
// support reaches 0.
void change_support(region_entry& entry, const support_changes& support)
{
    region& r = entry.second;
    double& u = r.support;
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
    const auto change = support.find(entry.first);
    if (change != support.end()) {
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
