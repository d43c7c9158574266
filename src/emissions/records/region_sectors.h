#ifndef VRDN_EMISSIONS_RECORDS_REGION_SECTORS_H
#define VRDN_EMISSIONS_RECORDS_REGION_SECTORS_H

// The attributes of the ten resources and of the three economic sectors, so
// that each resource and sector quantity is computed once for all of them.

#include "emissions/records/new_resources.h"
#include "emissions/records/region.h"

#include <array>
#include <cstddef>

namespace emissions::detail {

// One attribute per resource, in resource order.
using resource_attrs = std::array<double region::*, new_resources::count>;

// The attributes of one resource: the attribute of its name, and per sector
// the resource used per robot and the emissions per unit of the resource.
struct resource_row {
    double region::*stock;
    double region::*agriculture_per_robot;
    double region::*industry_per_robot;
    double region::*commerce_per_robot;
    double region::*agriculture_emissions_per;
    double region::*industry_emissions_per;
    double region::*commerce_emissions_per;
};

// One row per row of the resource table.
inline constexpr resource_row resource_rows[] = {
#define RESOURCE(name)                                                                        \
    {&region::name,                                                                           \
     &region::agriculture_##name##_per_robot, &region::industry_##name##_per_robot,           \
     &region::commerce_##name##_per_robot,                                                    \
     &region::agriculture_emissions_per_##name, &region::industry_emissions_per_##name,       \
     &region::commerce_emissions_per_##name},
#include "emissions/records/resources.def"
#undef RESOURCE
};

// One column of the rows, in resource order.
constexpr resource_attrs resource_column(double region::*resource_row::*column)
{
    resource_attrs attrs{};
    for (std::size_t i = 0; i < attrs.size(); ++i)
        attrs[i] = resource_rows[i].*column;
    return attrs;
}

// What a region holds of each resource this year.
inline constexpr resource_attrs stock_attrs = resource_column(&resource_row::stock);

// The vector of the region's values of the attributes.
new_resources resource_vector(const region& r, const resource_attrs& attrs);

// One kind of the sector's output: its share of the sector and its weighting
// in the sector's footprint.
struct mix_part {
    double region::*frac;
    double region::*weighting;
};

struct sector {
    double region::*size_ratio;
    double region::*robots;
    double region::*robots_green_frac;
    double region::*empw;
    double region::*empr;
    double region::*gdppw_base;
    double region::*gdppw_temp_product;
    new_resources region::*resource_allocation;
    resource_attrs resource_per_robot;
    resource_attrs emissions_per_resource;
    std::array<mix_part, 4> mix;
    std::size_t mix_parts;
};

#define VRDN_SECTOR_ATTRS(s)                                                                  \
    &region::s##_size_ratio, &region::s##_robots, &region::s##_robots_green_frac,             \
        &region::s##_empw, &region::s##_empr, &region::s##_gdppw_base,                        \
        &region::s##_gdppw_temp_product, &region::s##_resource_allocation,                    \
        resource_column(&resource_row::s##_per_robot),                                        \
        resource_column(&resource_row::s##_emissions_per)

#define VRDN_MIX_PART(k) mix_part{&region::k##_gdppw_mix_frac, &region::k##_gdppw_weighting}

inline constexpr sector agriculture_sector{
    VRDN_SECTOR_ATTRS(agriculture),
    {VRDN_MIX_PART(agriculture_land), VRDN_MIX_PART(agriculture_meat),
     VRDN_MIX_PART(agriculture_livestock), VRDN_MIX_PART(agriculture_sea)},
    4};

inline constexpr sector industry_sector{
    VRDN_SECTOR_ATTRS(industry),
    {VRDN_MIX_PART(industry_land), VRDN_MIX_PART(industry_sea)},
    2};

inline constexpr sector commerce_sector{
    VRDN_SECTOR_ATTRS(commerce),
    {VRDN_MIX_PART(commerce_land), VRDN_MIX_PART(commerce_sea)},
    2};

#undef VRDN_MIX_PART
#undef VRDN_SECTOR_ATTRS

// The sector's workers: its share of the able working population, at least 1.
double workforce(const region& r, const sector& s);

} // namespace emissions::detail

#endif
