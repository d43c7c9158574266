// The population of a region by age band, and its working population.

#include "emissions/records/detail/region_detail.h"
#include "emissions/records/region.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace emissions {

using detail::age_sum;
using detail::age_year;
using detail::at_least;

namespace detail {

// The age becomes an index into ages. A negative age or NaN fails the comparison and gives 0, an
// age at or past the end gives the array size, and any other age is truncated, so 17.9 gives 17.
std::size_t age_year(double age)
{
    const std::size_t end = std::tuple_size<decltype(region::ages)>::value;
    // The negated comparison is true for NaN as well as for a negative age.
    if (!(age >= 0))
        return 0;
    if (age >= static_cast<double>(end))
        return end;
    return static_cast<std::size_t>(age);
}

// The range is half-open, [first, last), so first >= last gives 0. That lets age_year's end value
// serve as an exclusive bound.
double age_sum(const region& r, std::size_t first, std::size_t last)
{
    double total = 0.0;
    for (std::size_t age = first; age < last; ++age)
        total += r.ages[age];
    return total;
}

} // namespace detail

double region::population() const
{
    // The floor of 1 keeps the population nonzero even when every age band is empty.
    return at_least(1, age_sum(*this, 0, ages.size()));
}

// An empty band (working age and retirement age in the same year) counts 1.
double region::population_working_age() const
{
    return at_least(1, age_sum(*this, age_year(working_age), age_year(retirement_age)));
}

double region::population_working_age_able() const
{
    // The result is rounded down after scaling. For example, 1000 people of working age with an
    // incapacity fraction of 0.05 gives 950.
    return std::floor((1 - incapacity_frac()) * population_working_age());
}

double region::population_working_age_unemployed() const
{
    return std::floor(unemployment_frac() * population_working_age_able());
}

double region::population_working_age_incapacitated() const
{
    return std::floor(incapacity_frac() * population_working_age());
}

double region::incapacity_frac() const
{
    return incapacity_frac_base * incapacity_frac_temp_product;
}

double region::unemployment_frac() const
{
    // Unemployment is the share the three sectors leave unfilled, so size ratios that sum to more
    // than 1 make it negative.
    return 1 - (agriculture_size_ratio + industry_size_ratio + commerce_size_ratio);
}

double region::population_infant_age() const
{
    // This band ends where the working band begins, and the elderly band starts where it ends, so
    // the three bands split the ages without overlap.
    return at_least(1, age_sum(*this, 0, age_year(working_age)));
}

double region::population_elderly_age() const
{
    return at_least(1, age_sum(*this, age_year(retirement_age), ages.size()));
}

} // namespace emissions
