#include "emissions/region.h"

namespace emissions {

// Out of line: the record has some five hundred members to set.
region::region() = default;

} // namespace emissions
