// The turn pass: the fixed order of everything a turn does, on a copy of the
// last globe.

#include "emissions/turn/detail/apply_orders.h"
#include "emissions/turn/detail/dealer_bands.h"
#include "emissions/turn/detail/policy_scan.h"
#include "emissions/turn/detail/slot_processing.h"
#include "emissions/turn/detail/support_change.h"
#include "emissions/turn/detail/turn_limits.h"
#include "emissions/turn/detail/turn_resets.h"
#include "emissions/turn/history.h"
#include "emissions/turn/simulated_year.h"

namespace emissions {

namespace {

// The emissions the turn's effects dumped into the regions, added to the
// last simulated year (of this turn, or of an earlier one after a turn of no
// years; with no year at all there is nowhere to add them).
void add_emission_dumps(globe& g)
{
    if (g.historical_emissions_co2.empty())
        return;
    for (const region_entry& entry : g.regions)
        g.historical_emissions_co2.back() += entry.second.emissions_dump_co2;
}

void update_climate(globe& g, const globe& start)
{
    const auto [tanomaly, ppmv] = g.climate_output();
    g.cached_climate_tanomaly = tanomaly;
    g.cached_climate_tanomaly_delta = tanomaly - start.cached_climate_tanomaly;
    g.cached_climate_ppmv = ppmv;
}

void accumulate_toxicity(globe& g)
{
    for (region_entry& entry : g.regions) {
        region& r = entry.second;
        r.other_toxicity_total += r.other_toxicity_per_turn;
        r.agriculture_toxicity_total += r.agriculture_toxicity_per_turn;
        r.commerce_toxicity_total += r.commerce_toxicity_per_turn;
        r.industry_toxicity_total += r.industry_toxicity_per_turn;
    }
}

} // namespace

globe history::_process(const globe& start, unsigned years, bool apply_orders_now) const
{
    globe g = start;
    turn_start_resets(g);
    support_changes support;
    if (apply_orders_now)
        apply_orders(*this, g);
    for (region_entry& entry : g.regions)
        process_slots_start(g, entry, cards(), support);
    run_dealer_band(*this, g, first_band, support);
    attribute_limit_pass(g);
    for (region_entry& entry : g.regions)
        reset_toxicity_per_turn(entry);

    for (unsigned year = 0; year < years; ++year) {
        simulate_year(g);
        if (year == years - 1) {
            reset_temporary_effects(g);
            run_dealer_band(*this, g, middle_band, support);
        }
        end_year(g);
    }

    add_emission_dumps(g);
    for (region_entry& entry : g.regions)
        change_support(entry, support);
    update_climate(g, start);
    accumulate_toxicity(g);
    run_dealer_band(*this, g, last_band, support);
    for (region_entry& entry : g.regions)
        policy_requirement_scan(cards(), *this, g, g.rgen, entry);
    for (region_entry& entry : g.regions)
        process_slots_end(*this, g, entry, cards());
    purge_tags(g);
    return g;
}

} // namespace emissions
