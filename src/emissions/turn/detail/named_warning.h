#ifndef VRDN_EMISSIONS_TURN_DETAIL_NAMED_WARNING_H
#define VRDN_EMISSIONS_TURN_DETAIL_NAMED_WARNING_H

#include "core/logging.h"

// Starts a warning line under the name of the operation that logs it, for
// helpers that warn on behalf of several operations.
#define VRDN_NAMED_WARNING(operation) ::logging::message(std::clog, ::logging::base_name(__FILE__), __LINE__, operation)

#endif
