#ifndef VRDN_EMISSIONS_RECORDS_ATTR_LIMITS_H
#define VRDN_EMISSIONS_RECORDS_ATTR_LIMITS_H

#include "emissions/records/globe.h"
#include "emissions/records/region.h"

#include <string>
#include <utility>

namespace emissions {

// Clamp every attribute of a region to the limits of its row; a NaN is
// replaced by the row's default and warned about, naming the region.
void limit_region_attrs(std::pair<const std::string, region>& entry);

// The same for the globe's attributes.
void limit_globe_attrs(globe& g);

} // namespace emissions

#endif
