// Cutting a region's economy back to what the year's trade supplied.

#include "emissions/turn/business_as_usual.h"

#include "emissions/records/attr_limits.h"
#include "emissions/turn/detail/bau_sectors.h"

#include <cstddef>
#include <limits>

namespace emissions {

using detail::bau_sector;

namespace {

// True for a number that is not +infinity and not NaN.
bool at_most_finite(double x)
{
    return x <= std::numeric_limits<double>::max();
}

double total(const new_resources& v)
{
    double sum = 0.0;
    for (std::size_t k = 0; k < new_resources::count; ++k)
        sum += v[k];
    return sum;
}

// Robots whose resources the allocation did not supply stand idle.
void idle_robots(region& r, const bau_sector& s)
{
    const double robots = r.*s.economy->robots;
    const double per_unit = robots / total(r.*s.ideal_demands);
    if (!at_most_finite(per_unit))
        return;
    const new_resources& allocation = r.*s.economy->resource_allocation;
    double running = 0.0;
    for (std::size_t k = new_resources::count; k-- > 0;)
        running += allocation[k] * per_unit;
    r.*s.robot_reduction *= running / robots;
    r.*s.economy->robots = running;
}

// Households scale with the residential supply in the same way.
void reduce_households(region& r)
{
    const double houses = r.residential_houses();
    const double per_unit = houses / total(r.ideal_residential_resource_demands);
    if (!at_most_finite(per_unit))
        return;
    double supplied = 0.0;
    for (std::size_t k = 0; k < new_resources::count; ++k)
        supplied += r.residential_resource_allocation[k] * per_unit;
    r.residential_house_nonreduction = supplied / houses * r.residential_house_nonreduction;
}

// A sector below its fewest robots per worker keeps just the workers its
// robots need at that minimum.
void shed_workers(region& r, const bau_sector& s)
{
    const double robots = r.*s.economy->robots;
    if (r.*s.min_robotspw > robots / detail::workforce(r, *s.economy))
        r.*s.economy->size_ratio = (robots / r.*s.min_robotspw) / r.population_working_age_able();
}

} // namespace

void unemployment_as_usual(region_entry& entry)
{
    region& r = entry.second;
    for (const bau_sector* s : detail::robot_order)
        idle_robots(r, *s);
    reduce_households(r);
    for (const bau_sector* s : {&detail::bau_agriculture, &detail::bau_industry, &detail::bau_commerce})
        shed_workers(r, *s);
    limit_region_attrs(entry);
    const double sum = r.agriculture_size_ratio + r.industry_size_ratio + r.commerce_size_ratio;
    if (sum > 1) {
        r.agriculture_size_ratio /= sum;
        r.industry_size_ratio /= sum;
        r.commerce_size_ratio /= sum;
    }
}

} // namespace emissions
