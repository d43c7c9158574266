/*
 * Bundles, for each of three sectors, its sector object and member pointers into region, so one
 * routine can grow or cut back any sector's robots and demands by indirection. robot_order fixes
 * the walk order, with commerce before industry.
 */
#ifndef VRDN_EMISSIONS_TURN_DETAIL_BAU_SECTORS_H
#define VRDN_EMISSIONS_TURN_DETAIL_BAU_SECTORS_H

// The attributes of a sector that business as usual grows and cuts back.

#include "emissions/records/region_sectors.h"

namespace emissions::detail {

struct bau_sector {
    const sector* economy;
    double region::*robot_reduction;
    double region::*robot_growth_ceil;
    double region::*max_robotspw;
    double region::*min_robotspw;
    new_resources region::*ideal_demands;
};

// Token pasting builds every name from the sector word, so a sector lacking its sector object or
// any of the five region members fails to compile.
#define VRDN_BAU_SECTOR(s)                                                                          \
    bau_sector                                                                                      \
    {                                                                                               \
        &s##_sector, &region::s##_robot_reduction, &region::s##_robot_growth_ceil,                  \
            &region::s##_max_robotspw, &region::s##_min_robotspw, &region::ideal_##s##_resource_demands \
    }

inline constexpr bau_sector bau_agriculture = VRDN_BAU_SECTOR(agriculture);
inline constexpr bau_sector bau_industry = VRDN_BAU_SECTOR(industry);
inline constexpr bau_sector bau_commerce = VRDN_BAU_SECTOR(commerce);

#undef VRDN_BAU_SECTOR

// The order in which robots grow and idle.
inline constexpr const bau_sector* robot_order[] = {&bau_agriculture, &bau_commerce, &bau_industry};

} // namespace emissions::detail

#endif
