#ifndef VRDN_EMISSIONS_TURN_HISTORY_H
#define VRDN_EMISSIONS_TURN_HISTORY_H

#include "emissions/records/globe.h"
#include "emissions/turn/card.h"
#include "emissions/turn/dealer.h"
#include "emissions/turn/pending_actions.h"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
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

    // The most simulated years a game holds, counted from the first year of
    // its globe's yearly series (the years the mission gives as history
    // included). Every globe of the game copies the two yearly series and a
    // save writes each copy; the model is made for 36 turns of a few years
    // (the demo game: 120 years of history, then 5 a turn, about 300 in all).
    // It stays finite well past 1500 years played in turns of ten, and a turn
    // of 1000 years already holds the frame loop for about a quarter second,
    // while longer ones grow slower than the years (1500 years: 5 seconds)
    // and then end in NaN attributes. 1000 years leave a game three times the
    // demo's span and keep a saved game of 36 such turns to a few MiB.
    static constexpr std::size_t max_years = 1000;
    // The simulated years a turn from the last globe may still run.
    std::size_t years_left() const;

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

    // The player's orders for the next turn, read against the last globe.
    // Slots are 0 to 5; the queueing operations change nothing and warn when
    // the slot does not offer their action word.
    std::set<std::string> available_actions(const slot_key& slot) const;
    // With a card: queue it ("play"); without: withdraw the queued one ("unplay").
    void play_policy(const std::string& region, unsigned slot, const std::optional<unsigned>& card);
    void pause_slot(const std::string& region, unsigned slot);
    void unpause_slot(const std::string& region, unsigned slot);
    void cancel_slot(const std::string& region, unsigned slot);
    void unrecruit_agent(const std::string& region, unsigned slot);
    // Unchecked: callers ask `available_actions` first.
    void recruit_agent(const std::string& region, unsigned slot, const std::string& name);
    void abandon_region(const std::string& region);
    // Withdraws the recruitments of slots that will have no policy to run.
    void clear_future_agents();
    bool has_living_agent(const slot_key& slot) const;
    bool will_have_living_agent(const slot_key& slot) const;
    bool has_or_will_have_abandoned(const std::string& region) const;
    // The change of the region's support that the card causes.
    double policy_attitude(const std::string& region, unsigned card) const;

    // What the next turn costs: one recruitment, the queued recruitments and
    // the policies the slots will carry, for all regions or for one region
    // entry of the last globe.
    std::optional<double> recruit_cost() const;
    double expenses_recruitment() const;
    double expenses_recruitment(const region_entry& region) const;
    double expenses_policies() const;
    double expenses_policies(const region_entry& region) const;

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
