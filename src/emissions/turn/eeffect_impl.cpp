#include "emissions/turn/eeffect_impl.h"

#include "emissions/records/attr_tables.h"
#include "emissions/records/detail/region_detail.h"
#include "emissions/records/saturating_cast.h"
#include "emissions/turn/draws.h"
#include "emissions/turn/slot_history.h"
#include "core/logging.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace emissions::eff {

namespace {

// One tag change as (name, (before, after)); a missing tag is created at 0
// and stays, even at 0.
result::changes<int>::value_type change_tag(tag_map& tags, const std::string& tag, const op::tag_operator& op,
                                            double value)
{
    item<int>& target = tags[tag];
    const int before = target.current();
    op(target, saturating_cast<int>(value));
    return {tag, {before, target.current()}};
}

result::changes<double>::value_type change_attr(double& target, std::string name, const op::attr_operator& op,
                                                double value)
{
    const double before = target;
    op(target, value);
    return {std::move(name), {before, target}};
}

// The survivors of a cohort: the fraction is used as it is.
void thin_out(double* first, double* last, double fraction)
{
    const double factor = 1 - fraction;
    for (; first != last; ++first)
        *first = std::floor(factor * *first);
}

} // namespace

result g_tag(const unsigned&, const std::optional<unsigned>&, globe& g, const region_ref&, const std::string& tag,
             const op::tag_operator& op, double value)
{
    result changes;
    changes.g_tag.push_back(change_tag(g.tags, tag, op, value));
    return changes;
}

result r_tag(const unsigned&, const std::optional<unsigned>&, globe&, const region_ref& region,
             const std::string& tag, const op::tag_operator& op, double value)
{
    result changes;
    if (!region) {
        VRDN_WARNING << "r_tag effect applied but no region to apply it on";
        return changes;
    }
    changes.r_tag.push_back(change_tag(region->get().second.tags, tag, op, value));
    return changes;
}

result g_attr(const unsigned&, const std::optional<unsigned>&, globe& g, const region_ref&, double globe::*attr,
              const op::attr_operator& op, double value)
{
    result changes;
    changes.g_attr.push_back(change_attr(g.*attr, g_attr_name(attr), op, value));
    return changes;
}

result r_attr(const unsigned&, const std::optional<unsigned>&, globe&, const region_ref& region,
              double region::*attr, const op::attr_operator& op, double value)
{
    result changes;
    if (!region) {
        VRDN_WARNING << "r_attr effect applied but no region to apply it on";
        return changes;
    }
    changes.r_attr.push_back(change_attr(region->get().second.*attr, r_attr_name(attr), op, value));
    return changes;
}

// Each attribute is read at the moment of its step, so an attribute listed
// twice sees its own earlier change. Free attributes that are all 0 become
// 0 / 0.
result set_mix_frac::operator()(const unsigned&, const std::optional<unsigned>&, globe&,
                                const region_ref& region) const
{
    if (!region) {
        VRDN_WARNING << "set_mix_frac effect applied but no region to apply it on";
        return {};
    }
    if (entries.empty())
        return {};
    emissions::region& r = region->get().second;
    double total = 0.0;
    for (const entry& e : entries)
        total += r.*e.first;
    // A NaN total stays NaN.
    double target = total > 1.0 ? 1.0 : total;
    double free_sum = 0.0;
    for (const entry& e : entries) {
        if (e.second) {
            target -= *e.second;
            r.*e.first = *e.second;
        } else {
            free_sum += r.*e.first;
        }
    }
    for (const entry& e : entries)
        if (!e.second)
            r.*e.first = (target * r.*e.first) / free_sum;
    return {};
}

// The bands start at the whole years of the working and retirement ages,
// kept within the cohorts; a retirement age below the working age leaves the
// working band empty, so every cohort is thinned out once.
result death(const unsigned&, const std::optional<unsigned>&, globe&, const region_ref& region, double young,
             double working, double old)
{
    if (!region) {
        VRDN_WARNING << "death effect applied but no region to apply it on";
        return {};
    }
    emissions::region& r = region->get().second;
    const std::size_t w = detail::age_year(r.working_age);
    const std::size_t retire = std::max(w, detail::age_year(r.retirement_age));
    double* const ages = r.ages.data();
    thin_out(ages, ages + w, young);
    thin_out(ages + w, ages + retire, working);
    thin_out(ages + retire, ages + r.ages.size(), old);
    return {};
}

result emissions_dump(const unsigned&, const std::optional<unsigned>&, globe&, const region_ref& region,
                      double amount)
{
    if (!region) {
        VRDN_WARNING << "emissions_dump effect applied but no region to apply it on";
        return {};
    }
    region->get().second.emissions_dump_co2 += amount;
    return {};
}

// Between equal priorities the end set first stays.
result end_game(const unsigned& card, const std::optional<unsigned>&, globe& g, const region_ref&, unsigned priority)
{
    if (!g.game_over || priority > g.game_over->priority)
        g.game_over = game_over_info{card, priority};
    return {};
}

// One draw decides whether anybody dies, then the victim is drawn among the
// living agents in slot order (drawing also when there is only one).
result agent_death(const unsigned& card, const std::optional<unsigned>& dealer, globe& g, const region_ref& region,
                   double p)
{
    if (!region) {
        VRDN_WARNING << "agent_death effect applied but no region to apply it on";
        return {};
    }
    emissions::region& r = region->get().second;
    std::vector<unsigned> living;
    for (unsigned index = 0; index < r.slots.size(); ++index)
        if (r.slots[index].agent && !r.slots[index].agent->dead)
            living.push_back(index);
    if (living.empty())
        return {};
    if (!chance_draw(g.rgen, p))
        return {};
    const unsigned index = living[uniform_draw(g.rgen, static_cast<unsigned>(living.size()))];
    agent_info& agent = *r.slots[index].agent;
    if (dealer)
        append_slot_history(r, index, slot_event::killed,
                            {agent.name, std::to_string(card), std::to_string(*dealer)});
    else
        append_slot_history(r, index, slot_event::killed, {agent.name, std::to_string(card)});
    agent_info::death_info killed;
    killed.killer_card = card;
    killed.killer_dealer = dealer;
    agent.dead = killed;
    return {};
}

} // namespace emissions::eff
