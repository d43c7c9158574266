#ifndef VRDN_SHADERS_DETAIL_STATE_H
#define VRDN_SHADERS_DETAIL_STATE_H

// The shader module's process-wide memory: the last float written under each
// constant name, and whether any look-up or write has failed yet.

#include <map>
#include <string>

namespace shaders::detail {

// Last float written by constant name, whatever pass received it.
std::map<std::string, float>& param_values();

// Records a failure; true only for the first one of the run, which alone may
// be reported.
bool first_failure();

// Forgets every value and failure; for tests that need a fresh run.
void reset();

} // namespace shaders::detail

#endif
