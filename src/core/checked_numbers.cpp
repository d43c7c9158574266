#include "core/checked_numbers.h"

#include <algorithm>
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

// The camera's own box keeps eight orders of magnitude below the float range;
// in world terms, through the scale of the nodes it hangs on, the scene's
// world bounds hold it (a hundred times wider, so that a camera on nodes of
// scale 1 meets this limit first).
constexpr float frustum_limit = 1e30f;

bool within_frustum_limit(float extent)
{
    return std::fabs(extent) <= frustum_limit; // false for NaN
}

} // namespace

frustum_box box_of(const lens& settings)
{
    const float tan_y = std::tan(settings.fovy_radians * 0.5f);
    const float tan_x = tan_y * settings.aspect;
    const float near_focal = settings.near_distance / settings.focal_length;
    const float offset_x = settings.offset_x * near_focal;
    const float offset_y = settings.offset_y * near_focal;
    const float half_w = tan_x * settings.near_distance;
    const float half_h = tan_y * settings.near_distance;
    const float far_distance = settings.far_distance == 0.0f ? 100000.0f : settings.far_distance;
    const float far_ratio = far_distance / settings.near_distance;
    const float left = -half_w + offset_x;
    const float right = half_w + offset_x;
    const float bottom = -half_h + offset_y;
    const float top = half_h + offset_y;
    return {{std::min(left, left * far_ratio), std::min(bottom, bottom * far_ratio), -far_distance},
            {std::max(right, right * far_ratio), std::max(top, top * far_ratio), 0.0f}};
}

bool frustum_in_range(const lens& settings)
{
    const frustum_box box = box_of(settings);
    for (int axis = 0; axis < 3; ++axis) {
        if (!within_frustum_limit(box.min[axis]) || !within_frustum_limit(box.max[axis]))
            return false;
    }
    return true;
}

std::string overflows_frustum(const std::string& subject, double value)
{
    return subject + " overflows the view frustum: " + lua_form(value);
}

std::string overflows_world(const std::string& subject, double value)
{
    return subject + " overflows the world's bounds: " + lua_form(value);
}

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

double seconds(double value, const char* subject)
{
    if (std::isnan(value))
        throw std::runtime_error(not_seconds(subject));
    return value;
}

std::string not_seconds(const std::string& subject)
{
    return subject + " is not a number: nan";
}

void refuse_not_finite(const char* subject, double value)
{
    throw std::runtime_error(not_finite(subject, value));
}

} // namespace checked
