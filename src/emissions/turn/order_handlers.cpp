// The handlers of the player's queued orders, applied to the working globe.
// An order that no longer fits the globe is logged and dropped; the turn goes
// on.

#include "emissions/turn/detail/named_warning.h"
#include "emissions/turn/history.h"
#include "emissions/turn/slot_history.h"

#include <string>

namespace emissions {

namespace {

// Gives a pointer to the named region in the globe's map, or null when the name is absent.
region* find_region(globe* g, const std::string& name)
{
    const auto found = g->regions.find(name);
    return found == g->regions.end() ? nullptr : &found->second;
}

// `key.second` is the slot index; this check runs before any indexing into `slots`.
bool out_of_range(const region& r, const slot_key& key)
{
    return key.second >= r.slots.size();
}

// Pausing and unpausing: one operation with two settings.
struct pause_setting {
    const char* operation;
    const char* word;
    bool paused;
    const char* verb;
};

constexpr pause_setting pausing{"process_pause_policies", slot_event::paused, true, "pausing"};
constexpr pause_setting unpausing{"process_unpause_policies", slot_event::unpaused, false, "unpausing"};

// Region, slot and card are checked in that order; each failure warns and leaves the globe
// unchanged. A card already in the requested state is still recorded and set again.
void set_paused(const slot_key& key, globe* g, const pause_setting& setting)
{
    region* r = find_region(g, key.first);
    if (!r) {
        VRDN_NAMED_WARNING(setting.operation)
            << "not " << setting.verb << " policy in non-existent region " << key.first << "." << key.second;
        return;
    }
    if (out_of_range(*r, key)) {
        VRDN_NAMED_WARNING(setting.operation)
            << "not " << setting.verb << " policy in non-existent slot " << key.first << "." << key.second;
        return;
    }
    std::optional<slot::card_info>& card = r->slots[key.second].card;
    if (!card) {
        VRDN_NAMED_WARNING(setting.operation)
            << "not " << setting.verb << " policy in empty slot " << key.first << "." << key.second;
        return;
    }
    // The history records the card id and its turn count before the flag changes.
    append_slot_history(*r, key.second, setting.word, {std::to_string(card->id), std::to_string(card->turns)});
    card->paused = setting.paused;
}

} // namespace

void history::process_abandon_regions(const std::string& name, globe* g) const
{
    region* r = find_region(g, name);
    if (!r) {
        VRDN_WARNING << "not abandoning unknown region " << logging::excerpt(name);
        return;
    }
    // Only the flag is set here; an unknown name warns and changes nothing.
    r->abandoned = true;
}

void history::process_recruit_agents(const std::pair<const slot_key, std::string>& order, globe* g) const
{
    const slot_key& key = order.first;
    region* r = find_region(g, key.first);
    if (!r) {
        VRDN_WARNING << "not recruiting agent into non-existent region " << logging::excerpt(key.first);
        return;
    }
    if (out_of_range(*r, key)) {
        VRDN_WARNING << "not recruiting agent into out-of-range slot " << key.second;
        return;
    }
    std::optional<agent_info>& agent = r->slots[key.second].agent;
    // A dead agent does not block: the slot takes a new recruit and its old agent record is
    // replaced.
    if (agent && !agent->dead) {
        VRDN_WARNING << "not recruiting agent into " << key.first << "." << key.second << " already occupied by "
                     << agent->name;
        return;
    }
    // The history event is written before the agent, so a rejected order leaves no trace in the
    // slot.
    append_slot_history(*r, key.second, slot_event::recruited, {order.second});
    agent = agent_info{order.second, std::nullopt};
}

void history::process_cancel_policies(const slot_key& key, globe* g) const
{
    region* r = find_region(g, key.first);
    if (!r) {
        VRDN_WARNING << "not cancelling policy on non-existent region " << logging::excerpt(key.first);
        return;
    }
    if (out_of_range(*r, key)) {
        VRDN_WARNING << "not cancelling policy on non-existent slot " << key.first << "." << key.second;
        return;
    }
    std::optional<slot::card_info>& card = r->slots[key.second].card;
    if (!card) {
        VRDN_WARNING << "not cancelling policy in empty slot " << key.first << "." << key.second;
        return;
    }
    append_slot_history(*r, key.second, slot_event::cancelled, {std::to_string(card->id)});
    // The slot becomes empty, while its history keeps the cancelled card's id.
    card.reset();
}

void history::process_play_policies(const std::pair<const slot_key, unsigned>& order, globe* g) const
{
    const slot_key& key = order.first;
    region* r = find_region(g, key.first);
    if (!r) {
        VRDN_WARNING << "not playing policy on non-existent region " << logging::excerpt(key.first) << "."
                     << key.second;
        return;
    }
    if (out_of_range(*r, key)) {
        VRDN_WARNING << "not playing policy on non-existent slot " << key.first << "." << key.second;
        return;
    }
    std::optional<slot::card_info>& card = r->slots[key.second].card;
    // Any card, paused or not, blocks a new play; the slot must be empty.
    if (card) {
        VRDN_WARNING << "not playing policy into " << key.first << "." << key.second << " containing " << card->id
                     << "@" << card->turns;
        return;
    }
    append_slot_history(*r, key.second, slot_event::played, {std::to_string(order.second)});
    // A played card starts at 0 turns, with both flags false.
    card = slot::card_info{order.second, 0, false, false};
}

void history::process_pause_policies(const slot_key& key, globe* g) const
{
    set_paused(key, g, pausing);
}

void history::process_unpause_policies(const slot_key& key, globe* g) const
{
    set_paused(key, g, unpausing);
}

} // namespace emissions
