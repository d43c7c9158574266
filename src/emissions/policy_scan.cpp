/*
 * The policy requirement scan; as written it changes none of its arguments.
 */
#include "emissions/detail/policy_scan.h"

namespace emissions {

void policy_requirement_scan(const card_map&, const history&, const globe&, std::minstd_rand&, region_entry&)
{
}

} // namespace emissions
