#ifndef VRDN_EMISSIONS_TURN_RULES_BY_NAME_H
#define VRDN_EMISSIONS_TURN_RULES_BY_NAME_H

// The rule verbs as rule tables name them. Each lookup matches the name
// exactly and gives an empty function for a name that matches none, which the
// reader of the table rejects.

#include "emissions/records/item.h"

#include <functional>
#include <string>
#include <vector>

namespace emissions {

namespace op {

using tag_operator = std::function<void(item<int>&, int)>;
using attr_operator = std::function<void(double&, double)>;

// "abs", "rel", "prod", "tempabs", "temprel", "tempprod".
tag_operator tag_by_name(const std::string& name);
// "abs", "rel", "prod": attributes have no temporary forms.
attr_operator attr_by_name(const std::string& name);

} // namespace op

namespace agg {

template <class T>
using aggregator = std::function<T(const std::vector<T>&)>;

// "mean", "max", "min", "sum"; for double and int.
template <class T>
aggregator<T> by_name(const std::string& name);

} // namespace agg

namespace pred {

// The first operand is the model's value, the second the rule's.
template <class T>
using comparison = std::function<bool(T, T)>;

// ">=", ">", "<=", "<", "==", "!=", "~=", "!~="; for double and int.
template <class T>
comparison<T> by_name(const std::string& name);

} // namespace pred

} // namespace emissions

#endif
