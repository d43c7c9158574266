#ifndef VRDN_EMISSIONS_REGION_ENTRY_H
#define VRDN_EMISSIONS_REGION_ENTRY_H

#include "emissions/region.h"

#include <string>
#include <utility>

namespace emissions {

// One element of a globe's map of regions: the name beside the record, so that
// warnings can name the region.
using region_entry = std::pair<const std::string, region>;

} // namespace emissions

#endif
