// Queueing and withdrawing the player's orders for the next turn. The orders
// never change a globe; the turn pass applies them.

#include "emissions/turn/detail/named_warning.h"
#include "emissions/turn/history.h"
#include "emissions/turn/slot_actions.h"

namespace emissions {

namespace {

// An order on a slot's policy or recruitment: the action word the slot must
// offer, and what queueing it does to the pending orders.
struct slot_order {
    // The name the refusal warning is logged under, which matches the member function that queues
    // this order.
    const char* operation;
    const char* word;
    // Start of the refusal warning; the slot follows as region.slot, then a fixed ending.
    const char* refusal;
    // Changes only the pending orders. It is called only after the slot offers word, so it checks
    // nothing itself.
    void (*queue)(pending_actions&, const slot_key&);
};

constexpr slot_order pause_order{"pause_slot", slot_action::pause, "attempted to pause slot ",
                                 [](pending_actions& p, const slot_key& key) {
                                     // Removing a queued unpause first keeps the slot in at most
                                     // one of the two sets, so the last order given wins.
                                     p.unpaused_policies.erase(key);
                                     p.paused_policies.insert(key);
                                 }};
constexpr slot_order unpause_order{"unpause_slot", slot_action::unpause, "attempted to unpause slot ",
                                   [](pending_actions& p, const slot_key& key) {
                                       // Mirrors pause: the slot ends up in unpaused_policies and
                                       // out of paused_policies.
                                       p.unpaused_policies.insert(key);
                                       p.paused_policies.erase(key);
                                   }};
// A queued unpause stays: the cancel outweighs it.
constexpr slot_order cancel_order{"cancel_slot", slot_action::cancel, "attempted to cancel slot ",
                                  [](pending_actions& p, const slot_key& key) {
                                      p.cancelled_policies.insert(key);
                                      p.paused_policies.erase(key);
                                  }};
// Offered only while no play is queued for the slot, because available_actions then returns just
// unplay. Removing the recruit therefore leaves no queued policy behind.
constexpr slot_order unrecruit_order{"unrecruit_agent", slot_action::unrecruit, "attempted to unrecruit slot ",
                                     [](pending_actions& p, const slot_key& key) { p.added_agents.erase(key); }};

bool offers(const history& game, const slot_key& key, const char* word)
{
    // Recomputes the whole action set from the last globe and the current pending orders, so the
    // answer changes as orders are queued or withdrawn.
    return game.available_actions(key).count(word) != 0;
}

void queue_slot_order(const history& game, pending_actions& pending, const slot_order& order, const slot_key& key)
{
    // A refused order leaves pending untouched. Unknown regions or slots are also refused here,
    // after available_actions has warned about them.
    if (!offers(game, key, order.word)) {
        VRDN_NAMED_WARNING(order.operation)
            << order.refusal << key.first << "." << key.second << " without action present";
        return;
    }
    order.queue(pending, key);
}

} // namespace

void history::pause_slot(const std::string& region, unsigned slot)
{
    queue_slot_order(*this, pending, pause_order, {region, slot});
}

void history::unpause_slot(const std::string& region, unsigned slot)
{
    queue_slot_order(*this, pending, unpause_order, {region, slot});
}

void history::cancel_slot(const std::string& region, unsigned slot)
{
    queue_slot_order(*this, pending, cancel_order, {region, slot});
}

void history::unrecruit_agent(const std::string& region, unsigned slot)
{
    queue_slot_order(*this, pending, unrecruit_order, {region, slot});
}

void history::play_policy(const std::string& region, unsigned slot, const std::optional<unsigned>& card)
{
    const slot_key key{region, slot};
    // An empty card withdraws a queued play instead of queueing one.
    if (!card) {
        if (!offers(*this, key, slot_action::unplay)) {
            VRDN_WARNING << "attempted to unplay slot " << region << "." << slot << " without action present";
            return;
        }
        pending.added_policies.erase(key);
        // Also drops any pause or unpause queued for the slot, so none is left behind the
        // withdrawn play.
        pending.paused_policies.erase(key);
        pending.unpaused_policies.erase(key);
        return;
    }
    if (!offers(*this, key, slot_action::play)) {
        VRDN_WARNING << "attempted to play policy " << *card << " in slot " << region << "." << slot
                     << " without action present";
        return;
    }
    const auto queued = pending.added_policies.find(key);
    if (queued != pending.added_policies.end())
        VRDN_WARNING << "slot " << region << "." << slot << ": pending play policy action (" << queued->second
                     << ") replaced with " << *card;
    // operator[] inserts the card id, or overwrites one already queued.
    pending.added_policies[key] = *card;
}

void history::recruit_agent(const std::string& region, unsigned slot, const std::string& name)
{
    // Sets or replaces the name for the slot, so a second call for the same slot keeps only the
    // last name.
    pending.added_agents[{region, slot}] = name;
}

void history::abandon_region(const std::string& region)
{
    // A set, so abandoning the same region twice queues it once.
    pending.abandoned_regions.insert(region);
}

void history::clear_future_agents()
{
    // Drops each queued recruit whose slot will have no policy: no card in the last globe and no
    // play queued. A slot with a card that is cancelled still keeps its recruit. Orders on an
    // unknown region or out-of-range slot are kept, with a warning.
    const globe& g = last_globe();
    for (auto order = pending.added_agents.begin(); order != pending.added_agents.end();) {
        const slot_key& key = order->first;
        const auto found = g.regions.find(key.first);
        bool keep = true;
        if (found == g.regions.end())
            VRDN_WARNING << "unknown region " << logging::excerpt(key.first);
        else if (key.second >= found->second.slots.size())
            VRDN_WARNING << "cannot clear agent from out-of-range slot " << key.second;
        else
            keep = found->second.slots[key.second].card || pending.added_policies.count(key) != 0;
        // erase returns the iterator after the removed entry, so the loop goes on without touching
        // an invalidated iterator.
        order = keep ? std::next(order) : pending.added_agents.erase(order);
    }
}

} // namespace emissions
