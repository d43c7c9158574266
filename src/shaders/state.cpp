/*
 * Holds the shader module's shared run state: the last float written per constant name, and
 * whether a failure was already seen.
 */
#include "shaders/detail/state.h"

namespace shaders::detail {
namespace {

bool warning_given = false;

} // namespace

std::map<std::string, float>& param_values()
{
    static std::map<std::string, float> values;
    return values;
}

bool first_failure()
{
    const bool first = !warning_given;
    warning_given = true;
    return first;
}

void reset()
{
    param_values().clear();
    warning_given = false;
}

} // namespace shaders::detail
