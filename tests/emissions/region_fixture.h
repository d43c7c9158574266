#ifndef VRDN_TESTS_EMISSIONS_REGION_FIXTURE_H
#define VRDN_TESTS_EMISSIONS_REGION_FIXTURE_H

// Small regions for the tests of the derived quantities, and access to their
// attributes by row name.

#include "emissions/records/attr_tables.h"
#include "emissions/records/region.h"

#include <stdexcept>
#include <string>

namespace fixture {

inline const char* const sector_names[] = {"agriculture", "industry", "commerce"};

// The attribute of a row name.
inline double& attr(emissions::region& r, const std::string& name)
{
    for (const auto& row : emissions::region_attrs)
        if (name == row.name)
            return r.*row.member;
    throw std::invalid_argument("no region attribute " + name);
}

// `people` aged 30 (of working age), none incapacitated, a quarter of them in
// each sector and a quarter unemployed, no robots, each sector making one kind
// of output at `gdppw` per worker, and every temporary factor neutral. With
// `people` a multiple of 4, each sector's GDP is people / 4 × gdppw (at least 1).
inline emissions::region working_region(double people, double gdppw = 0)
{
    emissions::region r;
    r.ages[30] = people;
    r.working_age = 14;
    r.retirement_age = 60;
    r.incapacity_frac_temp_product = 1;
    r.health_spending_temp_product = 1;
    r.forestry_annual_change_temp_product = 1;
    r.growthconfidence_ceiling_temp_product = 1;
    for (const std::string s : sector_names) {
        attr(r, s + "_size_ratio") = 0.25;
        attr(r, s + "_gdppw_base") = gdppw;
        attr(r, s + "_gdppw_temp_product") = 1;
        attr(r, s + "_land_gdppw_mix_frac") = 1;
    }
    return r;
}

// A region of 400 million people of working age, all of them employed, on
// whose economy nothing weighs (a burden of 1), whose GDP per head is `gpc`.
inline emissions::region region_with_gdp_per_capita(double gpc)
{
    emissions::region r = working_region(4e8, gpc);
    r.agriculture_size_ratio = 0.5;
    return r;
}

} // namespace fixture

#endif
