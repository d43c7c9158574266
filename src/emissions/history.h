#ifndef VRDN_EMISSIONS_HISTORY_H
#define VRDN_EMISSIONS_HISTORY_H

#include "emissions/card.h"
#include "emissions/dealer.h"
#include "emissions/globe.h"
#include "emissions/pending_actions.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace emissions {

// A game in progress: one committed globe per turn played, the orders queued
// for the next turn, and the card and dealer definitions it plays with.
// The game shares ownership of the two maps, which never change, so it cannot
// outlive them; copies share them too.
class history {
public:
    using card_map_ptr = std::shared_ptr<const card_map>;
    using dealer_map_ptr = std::shared_ptr<const dealer_map>;

    // A new game of one turn: a copy of the starting globe, whose regions get
    // their compatible policies (drawing from that copy's generator).
    // Neither map may be null.
    history(const globe& start, std::string player_name, std::string honorific, std::string mission_filename,
            card_map_ptr card_map, dealer_map_ptr dealer_map);
    // An empty game for the saved-game reader to fill.
    history(card_map_ptr card_map, dealer_map_ptr dealer_map);

    // Commits a turn of `years` simulated years with the queued orders, then
    // empties them. On any exception nothing changes.
    void process(unsigned years);
    // The globe a turn would give, with or without the queued orders;
    // nothing is stored and the stored generator does not advance.
    globe preview(unsigned years, bool apply_orders) const;
    // The number of committed globes.
    unsigned turn() const;
    const globe& get_last_globe() const;
    // Turn 0 is the starting globe; std::out_of_range past the last one.
    const globe& get_globe_for_turn(unsigned t) const;
    // Reseeds the generator of the last globe only.
    void reseed(unsigned seed);

    // The turn pass: the next globe after `start`.
    globe _process(const globe& start, unsigned years, bool apply_orders) const;

    // The handlers of the queued orders, one entry each, changing only the
    // working globe of the turn pass.
    void process_abandon_regions(const std::string& region, globe* g) const;
    void process_recruit_agents(const std::pair<const slot_key, std::string>& order, globe* g) const;
    void process_cancel_policies(const slot_key& order, globe* g) const;
    void process_play_policies(const std::pair<const slot_key, unsigned>& order, globe* g) const;
    void process_pause_policies(const slot_key& order, globe* g) const;
    void process_unpause_policies(const slot_key& order, globe* g) const;

    const card_map& cards() const { return *card_definitions; }
    const dealer_map& dealers() const { return *dealer_definitions; }
    // The dealers grouped by `pass`, in ascending pass.
    const std::map<unsigned, dealer_group>& dealer_groups() const { return groups; }

    std::vector<globe> series;
    std::string player_name;
    std::string honorific;
    std::string mission_filename;
    pending_actions pending;

private:
    // The last globe; std::logic_error when no turn was ever committed (a
    // loaded file may hold such a game).
    globe& last_globe();
    const globe& last_globe() const;

    card_map_ptr card_definitions;
    dealer_map_ptr dealer_definitions;
    std::map<unsigned, dealer_group> groups;
};

} // namespace emissions

#endif
