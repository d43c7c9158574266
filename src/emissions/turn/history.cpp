/*
 * Builds and advances a game. The constructors group the dealer definitions by pass, and a new
 * game also copies the starting globe and runs the policy requirement scan on each of its regions.
 * `process` runs the turn pass from the last globe with the queued orders, appends the result and
 * only then clears the orders; `preview` runs the same pass and stores nothing. Every accessor
 * reads `series`, whose last entry the rest of the game is measured against.
 */
#include "emissions/turn/history.h"

#include "emissions/turn/detail/policy_scan.h"
#include "core/logging.h"

#include <stdexcept>
#include <utility>

namespace emissions {

namespace {

// The map keeps the groups in ascending pass, and each group holds references into `dealers`; the
// history keeps that map alive through its shared pointer.
std::map<unsigned, dealer_group> group_by_pass(const dealer_map& dealers)
{
    std::map<unsigned, dealer_group> groups;
    for (const dealer_map::value_type& entry : dealers)
        groups[entry.second.pass].push_back(std::cref(entry));
    return groups;
}

} // namespace

// `groups` reads `*dealer_definitions`, which works only because that member is declared, and so
// initialized, before `groups`.
history::history(card_map_ptr card_map, dealer_map_ptr dealer_map)
    : card_definitions(std::move(card_map)), dealer_definitions(std::move(dealer_map)),
      groups(group_by_pass(*dealer_definitions))
{
}

history::history(const globe& start, std::string player_name, std::string honorific, std::string mission_filename,
                 card_map_ptr card_map, dealer_map_ptr dealer_map)
    : history(std::move(card_map), std::move(dealer_map))
{
    series.push_back(start);
    this->player_name = std::move(player_name);
    this->honorific = std::move(honorific);
    this->mission_filename = std::move(mission_filename);
    // The scan draws from the stored copy's generator, so `start` and its generator are left
    // untouched.
    globe& g = series.back();
    for (region_entry& entry : g.regions)
        policy_requirement_scan(cards(), *this, g, g.rgen, entry);
}

const globe& history::last_globe() const
{
    if (series.empty())
        throw std::logic_error("game has no committed turn");
    return series.back();
}

globe& history::last_globe()
{
    return const_cast<globe&>(std::as_const(*this).last_globe());
}

std::size_t history::years_left() const
{
    const std::size_t held = last_globe().historical_emissions_co2.size();
    // With 120 years held this gives 880; at or past `max_years` it gives 0 instead of wrapping
    // the unsigned subtraction.
    return held < max_years ? max_years - held : 0;
}

void history::process(unsigned years)
{
    const globe& start = last_globe();
    if (years == 0)
        VRDN_WARNING << "simulation ran for 0 years; you must be testing, right?";
    // The next globe is built before anything stored changes, so a throw from the turn pass leaves
    // `series` and `pending` as they were.
    globe next = _process(start, years, true);
    series.push_back(std::move(next));
    pending = pending_actions();
}

globe history::preview(unsigned years, bool apply_orders) const
{
    return _process(last_globe(), years, apply_orders);
}

unsigned history::turn() const
{
    // A new game is at turn 1, so `turn() - 1` indexes the last globe.
    return static_cast<unsigned>(series.size());
}

const globe& history::get_last_globe() const
{
    return last_globe();
}

const globe& history::get_globe_for_turn(unsigned t) const
{
    // The text callers have always seen for a turn out of range.
    if (t >= series.size())
        throw std::out_of_range("vector::_M_range_check");
    return series[t];
}

void history::reseed(unsigned seed)
{
    // The minimal standard seeding: the seed modulo 2147483647, 0 becoming 1.
    last_globe().rgen.seed(seed % std::minstd_rand::modulus);
}

} // namespace emissions
