/*
 * Clears the state that lasts one turn and resets temporary effects before the last year's middle
 * dealer band. At the turn's end it drops tags with nothing left in them. Each step acts on the
 * globe's tags as well as on every region.
 */
#include "emissions/turn/detail/turn_resets.h"

#include <string>

namespace emissions {

namespace {

// The tags that count the deals of the current turn only: in name order they
// stand together from the prefix on.
void erase_justplayed(tag_map& tags)
{
    // lower_bound finds the first name not below the prefix. The loop then advances while names
    // still begin with it, so "justplayed_a", "justplayed_b", "k" erases the first two. With no
    // such tag the range is empty.
    static const std::string prefix = "justplayed_";
    const auto first = tags.lower_bound(prefix);
    auto last = first;
    while (last != tags.end() && last->first.compare(0, prefix.size(), prefix) == 0)
        ++last;
    tags.erase(first, last);
}

void clear_temporary_values(tag_map& tags)
{
    for (auto& tag : tags)
        tag.second.temp.reset();
}

void purge(tag_map& tags)
{
    // A tag goes only when its permanent part is 0 and it has no temporary value. erase returns
    // the next element, so the loop stays valid.
    for (auto tag = tags.begin(); tag != tags.end();)
        if (tag->second.perm == 0 && !tag->second.temp)
            tag = tags.erase(tag);
        else
            ++tag;
}

} // namespace

void turn_start_resets(globe& g)
{
    g.card_scan.clear();
    erase_justplayed(g.tags);
    for (region_entry& entry : g.regions) {
        region& r = entry.second;
        r.card_scan.clear();
        erase_justplayed(r.tags);
        r.emissions_dump_co2 = 0.0;
        r.reset_per_turn_trackers();
        r.agriculture_robot_reduction = 1.0;
        r.industry_robot_reduction = 1.0;
        r.commerce_robot_reduction = 1.0;
        r.residential_house_nonreduction = 1.0;
        for (auto& entries : r.slot_history)
            entries.clear();
        // Recomputed every turn from agriculture GDP: 5e9 gives 50. The biofuel steps of the
        // production sweeps take their ceiling from this value.
        r.biofuel_capacity = r.agriculture_gdp() * 1e-8;
    }
}

void reset_temporary_effect_attrs_region(region_entry& entry)
{
    region& r = entry.second;
    // The products return to 1 and the sums to 0, the values that leave an attribute unchanged.
    r.agriculture_gdppw_temp_product = 1.0;
    r.commerce_gdppw_temp_product = 1.0;
    r.industry_gdppw_temp_product = 1.0;
    r.forestry_annual_change_temp_product = 1.0;
    r.growthconfidence_ceiling_temp_product = 1.0;
    r.health_spending_temp_product = 1.0;
    r.incapacity_frac_temp_product = 1.0;
    r.forestry_annual_change_temp_sum = 0.0;
    r.health_spending_temp_sum = 0.0;
}

void reset_temporary_effect_tags_region(region_entry& entry)
{
    clear_temporary_values(entry.second.tags);
}

// The turn pass calls this only in a turn's last simulated year, before the middle dealer band.
void reset_temporary_effects(globe& g)
{
    clear_temporary_values(g.tags);
    for (region_entry& entry : g.regions)
        reset_temporary_effect_attrs_region(entry);
    for (region_entry& entry : g.regions)
        reset_temporary_effect_tags_region(entry);
}

void purge_tags(globe& g)
{
    purge(g.tags);
    for (region_entry& entry : g.regions)
        purge(entry.second.tags);
}

} // namespace emissions
