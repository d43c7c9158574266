// The development of a region: output per head, the burden its age
// structure, incapacity and unemployment put on the economy, its income, its
// development indices, and its standing with the player.

#include "emissions/records/detail/region_detail.h"
#include "emissions/records/region.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <vector>

namespace emissions {

using detail::at_least;
using detail::clamp_unit;

namespace detail {

double stack_damage(std::vector<double> factors)
{
    static constexpr double weights[] = {1,
                                         0.869119980604,
                                         0.570583142995,
                                         0.282955153448,
                                         0.105992649359,
                                         0.0299911663638,
                                         0.00641018306537};
    // Largest first; a NaN (which makes the damage NaN) sorts last, so that
    // the order stays a strict one.
    std::sort(factors.begin(), factors.end(),
              [](double a, double b) { return a > b || (std::isnan(b) && !std::isnan(a)); });
    double damage = 0.0;
    for (std::size_t i = 0; i < factors.size() && i < std::size(weights); ++i)
        damage += factors[i] * weights[i];
    return damage;
}

} // namespace detail

double region::gdp_per_capita() const
{
    return gdp() / population();
}

double region::development_level() const
{
    const double gpc = gdp_per_capita();
    return gpc < 5000 ? 1 : gpc < 18000 ? 2 : gpc < 40000 ? 3 : 4;
}

// 1 when nothing weighs on the economy, falling toward 0. With no able
// workers the age ratios are infinite and weigh fully.
double region::burden() const
{
    const double able = population_working_age_able();
    const double young_ratio = population_infant_age() / able;
    const double old_ratio = population_elderly_age() / able;
    const double young = young_ratio < 20 ? std::pow(young_ratio / 20, 4) : 1;
    const double old = old_ratio < 10 ? std::pow(old_ratio / 10, 2) : 1;
    const double damage = detail::stack_damage({young, old, incapacity_frac(), std::pow(unemployment_frac(), 4)});
    return clamp_unit(1 - damage);
}

double region::income() const
{
    if (banned || abandoned)
        return 0;
    return gdp() * fund_contribution * burden();
}

double region::education_index() const
{
    return literacy;
}

// ln 100 and ln 40000 - ln 100: 0 at 100 per head, 1 at 40000; not clamped.
double region::gdppc_index() const
{
    return (std::log(at_least(100, burden() * gdp_per_capita())) - 4.605170185988092) / 5.991464547107981;
}

double region::hdi() const
{
    return (clamp_unit(literacy) + clamp_unit(gdppc_index()) + clamp_unit(life_expectancy_index())) / 3;
}

double region::support_level() const
{
    return support;
}

double region::is_banned() const
{
    return banned ? 1 : 0;
}

double region::is_abandoned() const
{
    return abandoned ? 1 : 0;
}

double region::not_banned_or_abandoned() const
{
    return banned || abandoned ? 0 : 1;
}

// An agent whose death has been recorded no longer counts.
double region::agent_count() const
{
    return static_cast<double>(std::count_if(slots.begin(), slots.end(), [](const slot& s) {
        return s.agent && !s.agent->dead;
    }));
}

double region::expenses_impact_effects() const
{
    double total = 0.0;
    for (const card_scan_result_record& record : card_scan)
        if (record.economic_cost)
            total += static_cast<double>(*record.economic_cost);
    return total;
}

} // namespace emissions
