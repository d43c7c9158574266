#ifndef VRDN_EMISSIONS_RECORDS_QUANTITY_TABLES_H
#define VRDN_EMISSIONS_RECORDS_QUANTITY_TABLES_H

#include "emissions/records/globe.h"
#include "emissions/records/region.h"

#include <iterator>

namespace emissions {

// One row of a quantity table: the quantity's name and the member that
// computes it.
template <class Record>
struct quantity_row {
    double (Record::*quantity)() const;
    const char* name;
};

// The region quantities that scripts read, in the order of their accessors.
inline constexpr quantity_row<region> region_quantities[] = {
#define REGION_QUANTITY(name) {&region::name, #name},
#include "emissions/records/region_quantities.def"
#undef REGION_QUANTITY
};
static_assert(std::size(region_quantities) == 158, "the region quantity table has 158 rows");

// The globe quantities, in the order of their accessors.
inline constexpr quantity_row<globe> globe_quantities[] = {
#define GLOBE_QUANTITY(name) {&globe::name, #name},
#include "emissions/records/globe_quantities.def"
#undef GLOBE_QUANTITY
};
static_assert(std::size(globe_quantities) == 13, "the globe quantity table has 13 rows");

} // namespace emissions

#endif
