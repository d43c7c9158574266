// The health of a region's people: health spending, mortality, life
// expectancy and the birth rate.

#include "emissions/records/detail/region_detail.h"
#include "emissions/records/region.h"

#include <algorithm>
#include <cmath>

namespace emissions {

using detail::at_least;

namespace {

// Life expectancy before its floor of 40 years.
double raw_life_expectancy(const region& r)
{
    const double spending = r.health_spending();
    const double wealth = r.gdp_per_capita() + spending;
    const double spending_effect = wealth < 2000 ? 0.002 : wealth * 0.000001;
    const double base = 84 - 0.075 * r.adult_mortality();
    return std::floor((1 + spending_effect * spending * 0.0005) * base);
}

// v, at most 24 and at least the floor.
double capped_birth_rate(double v, double floor)
{
    return v >= 24 ? 24 : at_least(floor, v);
}

// Births fall as literacy and wealth grow.
double base_birth_rate(double x)
{
    if (x < 2000)
        return 24;
    if (x < 5000)
        return capped_birth_rate(1100 * std::pow(x, -0.48), 12);
    if (x < 18000)
        return capped_birth_rate(19.5 - 0.00025 * x, 12);
    if (x < 40000)
        return capped_birth_rate(17.8 - 0.00017 * x, 11);
    return std::max(std::min(1100 * std::pow(x, -0.48), 24.0), x > 100000 ? 10.0 : 11.0);
}

} // namespace

double region::health_spending() const
{
    return health_spending_base * health_spending_temp_product + health_spending_temp_sum;
}

double region::gdp_per_capita_mortality() const
{
    return at_least(2000, health_spending() + gdp_per_capita());
}

double region::adult_mortality() const
{
    return std::max(110000 * std::pow(gdp_per_capita_mortality(), -0.7), 50 * (1 - 0.0002 * health_spending()));
}

double region::infant_mortality() const
{
    const double wealth = health_spending() + gdp_per_capita();
    return wealth < 2000 ? 90 : at_least(3, 180000 / wealth);
}

double region::life_expectancy() const
{
    return at_least(40, raw_life_expectancy(*this));
}

// 0.25 at the floor of 40 years; not clamped above.
double region::life_expectancy_index() const
{
    return (life_expectancy() - 25) / 60;
}

double region::birth_rate() const
{
    return base_birth_rate((literacy - 0.8) * 10000 + gdp_per_capita()) * birth_rate_modifier;
}

} // namespace emissions
