// The economy of a region: workforce and robots, GDP and supply by sector.

#include "emissions/records/detail/region_detail.h"
#include "emissions/records/region.h"
#include "emissions/records/region_sectors.h"

#include <cmath>
#include <cstddef>

namespace emissions {

using detail::agriculture_sector;
using detail::at_least;
using detail::commerce_sector;
using detail::industry_sector;
using detail::sector;
using detail::workforce;

namespace detail {

// The able working-age population times the sector's size ratio, floored: 1234.5 times 0.3 gives
// 370.35, so 370. The floor of 1 keeps the per-worker figures below finite.
double workforce(const region& r, const sector& s)
{
    return at_least(1, std::floor(r.population_working_age_able() * (r.*s.size_ratio)));
}

} // namespace detail

namespace {

double robots_per_worker(const region& r, const sector& s)
{
    // The workforce is at least 1, so the divisor is never zero.
    return (r.*s.robots) / workforce(r, s);
}

// The robots that are not green.
double robots_red(const region& r, const sector& s)
{
    // Floored: 10 robots with a green fraction of 0.35 give 6.5, so 6 red robots.
    return std::floor((1 - (r.*s.robots_green_frac)) * (r.*s.robots));
}

double gdppw(const region& r, const sector& s)
{
    return (r.*s.gdppw_base) * (r.*s.gdppw_temp_product);
}

double base_footprint(const region& r, const sector& s)
{
    // Workers and robots both count as producing units.
    return workforce(r, s) + (r.*s.robots);
}

double sector_gdp(const region& r, const sector& s)
{
    // The fractions of the sector's first `mix_parts` mix entries are summed, then multiplied by
    // GDP per worker and the base footprint: 0.6 plus 0.4, times 50, times 100 workers plus 20
    // robots gives 6000. The result is at least 1.
    double mix = 0.0;
    for (std::size_t i = 0; i < s.mix_parts; ++i)
        mix += r.*s.mix[i].frac;
    return at_least(1, mix * gdppw(r, s) * base_footprint(r, s));
}

double footprint(const region& r, const sector& s)
{
    // Each mix fraction is weighted before scaling, with no floor: 0.6 times 2 plus 0.4 times 0.5
    // gives 1.4, times 120 gives 168.
    double weighted = 0.0;
    for (std::size_t i = 0; i < s.mix_parts; ++i)
        weighted += (r.*s.mix[i].frac) * (r.*s.mix[i].weighting);
    return weighted * base_footprint(r, s);
}

} // namespace

// Each accessor hands its sector's table of member pointers to the shared helper, so the three
// sectors are computed by the same code.
double region::agriculture_workforce() const { return workforce(*this, agriculture_sector); }
double region::industry_workforce() const { return workforce(*this, industry_sector); }
double region::commerce_workforce() const { return workforce(*this, commerce_sector); }

double region::agriculture_robots_per_worker() const { return robots_per_worker(*this, agriculture_sector); }
double region::industry_robots_per_worker() const { return robots_per_worker(*this, industry_sector); }
double region::commerce_robots_per_worker() const { return robots_per_worker(*this, commerce_sector); }

double region::agriculture_robots_red() const { return robots_red(*this, agriculture_sector); }
double region::industry_robots_red() const { return robots_red(*this, industry_sector); }
double region::commerce_robots_red() const { return robots_red(*this, commerce_sector); }

double region::agriculture_gdppw() const { return gdppw(*this, agriculture_sector); }
double region::industry_gdppw() const { return gdppw(*this, industry_sector); }
double region::commerce_gdppw() const { return gdppw(*this, commerce_sector); }

double region::agriculture_gdp() const { return sector_gdp(*this, agriculture_sector); }
double region::industry_gdp() const { return sector_gdp(*this, industry_sector); }
double region::commerce_gdp() const { return sector_gdp(*this, commerce_sector); }

double region::gdp() const
{
    // Each sector's GDP is at least 1, so the total is at least 3.
    return agriculture_gdp() + industry_gdp() + commerce_gdp();
}

double region::agriculture_footprint() const { return footprint(*this, agriculture_sector); }
double region::industry_footprint() const { return footprint(*this, industry_sector); }
double region::commerce_footprint() const { return footprint(*this, commerce_sector); }

double region::agriculture_base_footprint() const { return base_footprint(*this, agriculture_sector); }
double region::industry_base_footprint() const { return base_footprint(*this, industry_sector); }
double region::commerce_base_footprint() const { return base_footprint(*this, commerce_sector); }

double region::agriculture_biofuel_ratio() const
{
    // A biofuel capacity of 0 makes the ratio infinite, or NaN when nothing is produced either.
    return (bio1_production + bio2_production + bio3_production) / biofuel_capacity;
}

double region::food_supply() const
{
    // The region's share of agricultural GDP left for food, per head.
    return agriculture_gdp() * (1 - agriculture_biofuel_ratio()) / population();
}

double region::industry_supply() const
{
    // Per head of the region's own population.
    return industry_gdp() / population();
}

double region::commerce_supply() const
{
    return commerce_gdp() / population();
}

} // namespace emissions
