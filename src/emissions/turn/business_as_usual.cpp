// Business as usual: the sector shares, robots and households of a region as
// it grows richer.

#include "emissions/turn/business_as_usual.h"

#include "emissions/records/attr_limits.h"
#include "emissions/turn/detail/bau_sectors.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace emissions {

using detail::bau_sector;
using detail::robot_order;

namespace {

// The development stage of a GDP per head, 1 to 4.
int development_stage(double gdp_per_head)
{
    if (gdp_per_head < 5000)
        return 1;
    if (gdp_per_head < 18000)
        return 2;
    if (gdp_per_head < 40000)
        return 3;
    return 4;
}

struct robot_growth {
    double base;
    double threshold;
    double width;
};

// By stage 1 to 4, then in `robot_order` (agriculture, commerce, industry).
constexpr robot_growth robot_growth_rows[4][3] = {
    {{1.075, 0.3, 0.1}, {1.038, 5, 2}, {1.053, 15, 5}},
    {{1.075, 3.5, 1.5}, {1.038, 10, 4}, {1.06, 30, 10}},
    {{1.068, 50, 10}, {1.03, 15, 10}, {1.053, 25, 7}},
    {{1.06, 600, 300}, {1.015, 90, 25}, {1.015, 75, 15}},
};

void grow_sector_robots(region& r, const bau_sector& s, const robot_growth& row, double confidence)
{
    grow_robots(r.*s.economy->robots, r.*s.robot_reduction, r.*s.robot_growth_ceil, r.*s.max_robotspw,
                detail::workforce(r, *s.economy), row.base, confidence, row.threshold, row.width);
}

void grow_all_robots(region& r, int stage, double confidence)
{
    for (std::size_t i = 0; i < std::size(robot_order); ++i)
        grow_sector_robots(r, *robot_order[i], robot_growth_rows[stage - 1][i], confidence);
}

// How far the economy trusts its growth: last year's expectation met gives at
// least 1, a miss lowers it steeply down to the floor.
double growth_confidence(const region& r, double gdp_per_head)
{
    const double ceiling = r.growthconfidence_ceiling_base * r.growthconfidence_ceiling_temp_product;
    const double floor = std::min(r.growthconfidence_floor, ceiling);
    double k = std::min(gdp_per_head / r.bau_expected_gdppc, ceiling);
    if (k < 1)
        k = std::max(10 * (k - 0.9), floor);
    return k;
}

// A richer region needs a smaller share in agriculture, as long as it still
// feeds itself; the freed share goes to industry and commerce.
void shift_sector_sizes(region& r, double gdp_per_head)
{
    const double a0 = r.agriculture_size_ratio;
    const double total = a0 + r.industry_size_ratio + r.commerce_size_ratio;
    if (a0 > r.agriculture_ringfencing_limit) {
        const double a = 0.75 * std::exp(-0.00009 * gdp_per_head) + 0.01;
        r.agriculture_size_ratio = a;
        if (r.food_supply() < 500) {
            r.agriculture_size_ratio = a0;
        } else {
            const double f = 0.2 + 0.6 * (1 - std::exp(0.1 - 0.00008 * gdp_per_head));
            r.agriculture_size_ratio = a * total;
            r.industry_size_ratio = (1 - a - f) * total;
            r.commerce_size_ratio = f * total;
        }
    }
    const double sum = r.agriculture_size_ratio + r.industry_size_ratio + r.commerce_size_ratio;
    if (sum > 1) {
        r.agriculture_size_ratio /= sum;
        r.industry_size_ratio /= sum;
        r.commerce_size_ratio /= sum;
    }
}

} // namespace

void grow_robots(double& robots, double& robot_reduction, double robot_growth_ceil, double max_robotspw,
                 double workforce, double base_growth, double confidence, double threshold, double width)
{
    const double per_worker = robots / workforce;
    double q = (base_growth - 1) * confidence + 1;
    if (per_worker > threshold && confidence > 0) {
        const double t = (q - 1) * (1 - (per_worker - threshold) / width);
        q = t < 0.00005 ? 1.00005 : 1 + t;
    }
    const double grown = std::min(std::min(max_robotspw, q * per_worker) * workforce, robot_growth_ceil * robots);
    robot_reduction = grown / robots * robot_reduction;
    robots = grown;
}

void bau(region_entry& entry)
{
    region& r = entry.second;
    const double g0 = r.gdp_per_capita();
    const int stage0 = development_stage(g0);
    const double k = growth_confidence(r, g0);
    if (k >= 1) {
        for (const bau_sector* s : robot_order)
            r.*s->min_robotspw =
                0.95 * std::min(r.*s->max_robotspw, r.*s->economy->robots / detail::workforce(r, *s->economy));
    }
    if (stage0 == 4) {
        grow_all_robots(r, 4, k);
    } else {
        shift_sector_sizes(r, g0);
        // Stages 1 to 3 are judged after the shift; a region that only now
        // reaches the last stage grows no robots this year.
        const double g1 = r.gdp_per_capita();
        const int stage1 = development_stage(g1);
        if (stage1 == 2)
            r.residential_pph = std::max(r.residential_pph - 0.05 * k, 2.0);
        else if (stage1 == 3)
            r.residential_pph = std::max(r.residential_pph - 0.04 * k, 2.0);
        if (stage1 < 4)
            grow_all_robots(r, stage1, k);
    }
    r.bau_expected_gdppc = 1.01 * r.gdp_per_capita();
    limit_region_attrs(entry);
}

} // namespace emissions
