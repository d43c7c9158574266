// The policies in a region's slots at the turn start (they act) and at the
// turn end (they are checked again, and the dead leave).

#include "emissions/turn/detail/slot_processing.h"

#include "emissions/turn/detail/card_application.h"
#include "emissions/turn/requirements_check.h"
#include "emissions/turn/slot_history.h"
#include "emissions/turn/support.h"
#include "core/logging.h"

#include <string>

namespace emissions {

namespace {

// Only a change to a region or globe tag or attribute counts; run_policy records a processed entry
// just then, so a turn whose effects changed nothing leaves no trace in the slot history.
bool changed_anything(const eff::result& changes)
{
    return !changes.r_tag.empty() || !changes.g_tag.empty() || !changes.r_attr.empty() || !changes.g_attr.empty();
}

// The highest turn the card has effects for, 0 when it has none.
unsigned last_keyed_turn(const card& c)
{
    return c.effects.empty() ? 0 : c.effects.rbegin()->first;
}

// The turns left counting this one; unsigned, so a card with default effects
// that ran past its last keyed turn wraps to the top of the range.
unsigned remaining_turns(const card& c, unsigned turns)
{
    // Example: effects keyed at turns 0, 1 and 2 give 3 remaining at turns 0 and 1 remaining at
    // turns 2.
    return c.effects.empty() ? 1 : last_keyed_turn(c) + 1 - turns;
}

// The policy of slot `k` runs its card for this turn.
void run_policy(globe& g, region_entry& entry, unsigned k, const card_map::value_type& definition,
                support_changes& support)
{
    region& r = entry.second;
    slot::card_info& policy = *r.slots[k].card;
    // The card's support cost is charged once, in the turn the policy first runs, while its turn
    // count is still 0.
    const card& c = definition.second;
    if (policy.turns == 0)
        support[entry.first] += calc_support_cost(r, c);
    // Computed from the turn count before this run advances it, so the first run of a card keyed
    // up to turn 2 reports 3.
    const unsigned remaining = remaining_turns(c, policy.turns);
    const eff::result changes = apply_card_effects(definition, std::nullopt, policy.turns, g, region_ref(entry));
    if (changed_anything(changes))
        append_slot_history(
            r, k, slot_event::processed,
            {std::to_string(definition.first), std::to_string(policy.turns), std::to_string(remaining)});
    // The count advances only after the effects and the processed entry, which therefore both use
    // the turns before this one.
    ++policy.turns;
    // A card with default effects never expires here. Otherwise it stays while its new count still
    // has keyed effects: a card keyed up to 2 is at turns 3 after its run at turns 2, and it
    // leaves.
    if (c.default_effects || policy.turns <= last_keyed_turn(c))
        return;
    append_slot_history(r, k, slot_event::expired, {std::to_string(definition.first)});
    autotag<card>(r.tags, definition);
    r.slots[k].card.reset();
}

} // namespace

// Slots run in index order, so a later slot's effects see what earlier slots changed. A slot runs
// only with an agent and a card that is neither paused nor stalled. An unknown card id is logged
// and left in its slot.
void process_slots_start(globe& g, region_entry& entry, const card_map& cards, support_changes& support)
{
    region& r = entry.second;
    for (unsigned k = 0; k < r.slots.size(); ++k) {
        const slot& s = r.slots[k];
        if (!s.agent || !s.card || s.card->paused || s.card->stalled)
            continue;
        const auto definition = cards.find(s.card->id);
        if (definition == cards.end()) {
            VRDN_WARNING << "skipped slot " << entry.first << "." << k << ": unknown card " << s.card->id;
            continue;
        }
        run_policy(g, entry, k, *definition, support);
    }
}

// A living agent's card is checked against its requirements again. Passing clears a stall. Failing
// either removes the card, for cancel_on_fail, or stalls it so that process_slots_start skips it
// next turn.
void process_slots_end(const history& game, globe& g, region_entry& entry, const card_map& cards)
{
    region& r = entry.second;
    for (unsigned k = 0; k < r.slots.size(); ++k) {
        slot& s = r.slots[k];
        if (!s.agent)
            continue;
        if (!s.agent->dead) {
            if (!s.card)
                continue;
            const auto definition = cards.find(s.card->id);
            if (definition == cards.end()) {
                VRDN_WARNING << "unknown policy " << s.card->id;
                continue;
            }
            const card& c = definition->second;
            const bool holds = requirements_check(c.requirements.begin(), c.requirements.end(), game, g, g.rgen,
                                                  const_region_ref(std::cref(entry)))
                                   .first;
            if (holds) {
                s.card->stalled = false;
            } else if (c.cancel_on_fail) {
                append_slot_history(r, k, slot_event::failed,
                                    {std::to_string(s.card->id), std::to_string(s.card->turns)});
                s.card.reset();
            } else {
                append_slot_history(r, k, slot_event::stalled,
                                    {std::to_string(s.card->id), std::to_string(s.card->turns)});
                s.card->stalled = true;
            }
            continue;
        }
        // From here on the agent is dead. Its card, if it has one, leaves and is recorded on the
        // death as cancelled.
        agent_info::death_info& death = *s.agent->dead;
        if (s.card) {
            death.cancelled_card = s.card->id;
            append_slot_history(r, k, slot_event::failed, {std::to_string(s.card->id), std::to_string(s.card->turns)});
            s.card.reset();
        }
        // Removal takes two turn ends. A death at turns 0 is set to 1 and the agent stays in the
        // slot; the next turn end finds it nonzero and empties the slot.
        if (death.turns == 0)
            death.turns = 1;
        else
            s.agent.reset();
    }
}

} // namespace emissions
