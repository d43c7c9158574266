#ifndef VRDN_EMISSIONS_RECORDS_ATTR_TABLES_H
#define VRDN_EMISSIONS_RECORDS_ATTR_TABLES_H

#include "emissions/records/globe.h"
#include "emissions/records/region.h"

#include <cstddef>
#include <iterator>
#include <string>

namespace emissions {

// One row of an attribute table, with the member it describes.
template <class Record>
struct attr_row {
    double Record::*member;
    const char* name;
    double min;
    double max;
    // Replaces NaN, as it is: a few defaults lie outside their limits.
    double nan_default;
    // How the NaN warning writes the default.
    const char* default_text;
};

// The region attribute table, in the order of the attribute members.
inline constexpr attr_row<region> region_attrs[] = {
#define REGION_ATTR(name, min, max, nan_default, default_text) \
    {&region::name, #name, min, max, nan_default, default_text},
#include "emissions/records/region_attrs.def"
#undef REGION_ATTR
};
static_assert(std::size(region_attrs) == 413, "the region attribute table has 413 rows");

// The globe attribute table, in the order of the attribute members.
inline constexpr attr_row<globe> globe_attrs[] = {
#define GLOBE_ATTR(name, min, max, nan_default, default_text) \
    {&globe::name, #name, min, max, nan_default, default_text},
#include "emissions/records/globe_attrs.def"
#undef GLOBE_ATTR
};
static_assert(std::size(globe_attrs) == 5, "the globe attribute table has 5 rows");

// The row name of an attribute member; "" for any other member.
std::string r_attr_name(double region::*member);
std::string g_attr_name(double globe::*member);

} // namespace emissions

#endif
