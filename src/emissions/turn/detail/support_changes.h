#ifndef VRDN_EMISSIONS_TURN_DETAIL_SUPPORT_CHANGES_H
#define VRDN_EMISSIONS_TURN_DETAIL_SUPPORT_CHANGES_H

#include <map>
#include <string>

namespace emissions {

// The turn's accumulated change of public support, by region name: slot
// processing and the dealers add to it, the support change applies it.
using support_changes = std::map<std::string, double>;

} // namespace emissions

#endif
