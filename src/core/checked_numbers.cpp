#include "core/checked_numbers.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace checked {
namespace {

// The number in Lua's own form ("%.14g"), so that a message shows what the
// script wrote; NaN is "nan" whatever its sign bit (0/0 sets it here).
std::string lua_form(double value)
{
    if (std::isnan(value))
        return "nan";
    char text[32];
    std::snprintf(text, sizeof text, "%.14g", value);
    return text;
}

} // namespace

bool field_of_view(double degrees)
{
    if (!finite_float(degrees))
        return false;
    const auto as_float = static_cast<float>(degrees);
    return as_float >= 0.0f && as_float < 180.0f;
}

std::string not_finite(const std::string& subject, double value)
{
    return subject + " is not a finite number: " + lua_form(value);
}

std::string not_a_field_of_view(const std::string& subject, double value)
{
    return subject + " is outside [0, 180): " + lua_form(value);
}

std::string negative(const std::string& subject, double value)
{
    return subject + " is negative: " + lua_form(value);
}

void refuse_not_finite(const char* subject, double value)
{
    throw std::runtime_error(not_finite(subject, value));
}

} // namespace checked
