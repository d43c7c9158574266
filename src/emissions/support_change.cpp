/*
 * Changing support through a support_changes record leaves both arguments as they are.
 */
#include "emissions/detail/support_change.h"

namespace emissions {

void change_support(region_entry&, support_changes&)
{
}

} // namespace emissions
