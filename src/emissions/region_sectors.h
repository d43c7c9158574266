#ifndef VRDN_EMISSIONS_REGION_SECTORS_H
#define VRDN_EMISSIONS_REGION_SECTORS_H

// The attributes of the three economic sectors, so that each sector quantity
// is computed once for all three.

#include "emissions/new_resources.h"
#include "emissions/region.h"

#include <array>
#include <cstddef>

namespace emissions::detail {

// One attribute per resource, in resource order.
using resource_attrs = std::array<double region::*, new_resources::count>;

// The attributes named prefix + resource + suffix, in resource order.
#define VRDN_RESOURCE_ATTRS(prefix, suffix)                                                   \
    ::emissions::detail::resource_attrs                                                       \
    {                                                                                         \
        &region::prefix##uranium##suffix, &region::prefix##water##suffix,                     \
            &region::prefix##coal##suffix, &region::prefix##gas##suffix,                      \
            &region::prefix##fueloil##suffix, &region::prefix##energy##suffix,                \
            &region::prefix##transport_pers_local##suffix,                                    \
            &region::prefix##transport_frght_local##suffix,                                   \
            &region::prefix##transport_pers_intl##suffix,                                     \
            &region::prefix##transport_frght_intl##suffix                                     \
    }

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
        VRDN_RESOURCE_ATTRS(s##_, _per_robot), VRDN_RESOURCE_ATTRS(s##_emissions_per_, )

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
