/*
 * Implements the clamps of the toolkit's drawing limits. The two bounding functions test a value
 * with `within` and return it unchanged when it is inside. Otherwise they clamp it to the nearest
 * end, or set NaN to 0, and warn with the widget's name. reference_pixels and texture_side only
 * truncate and cap.
 */
#include "toolkit/bounds.h"

#include "core/logging.h"
#include "toolkit/manager.h"

#include <algorithm>
#include <cmath>

namespace Toolkit {

namespace {

// Compared as the floats the overlay elements store, so that an animation
// that ends on a bound a rounding error past it is within. NaN is not.
bool within(double value, double bound)
{
    // Example: bound 8192 and value 8192.0004 fail the first test, but the value is below 16384
    // and rounds to 8192.0f as a float, so it is within. NaN fails both comparisons.
    return value <= bound || (value < 2.0 * bound && static_cast<float>(value) <= static_cast<float>(bound));
}

} // namespace

double bounded_size(double fraction, const std::string& widget, const char* dimension)
{
    // The bound as a fraction of the render-target height, matching `fraction`.
    const double largest = max_extent / Manager::magic_height;
    // Checked in reference pixels, with fabs so a negative size meets the same bound.
    if (within(std::fabs(fraction) * Manager::magic_height, max_extent))
        return fraction;
    // clamp keeps the sign, so a negative size stays negative at its end.
    const double bounded = std::isnan(fraction) ? 0.0 : std::clamp(fraction, -largest, largest);
    VRDN_WARNING << widget << ": " << dimension << " of " << fraction * Manager::magic_height
                 << " reference pixels taken as " << bounded * Manager::magic_height;
    return bounded;
}

double bounded_place(double pixels, const std::string& widget, const char* edge)
{
    if (within(std::fabs(pixels), max_place))
        return pixels;
    const double bounded = std::isnan(pixels) ? 0.0 : std::clamp(pixels, -max_place, max_place);
    VRDN_WARNING << widget << ": " << edge << " at " << pixels << " pixels taken as " << bounded;
    return bounded;
}

std::uint32_t reference_pixels(double fraction)
{
    const double pixels = fraction * Manager::magic_height;
    // The negated test also sends NaN to 0, along with negatives and zero.
    if (!(pixels > 0.0))
        return 0;
    // Capping before the cast keeps a huge value inside the range of uint32_t.
    return static_cast<std::uint32_t>(std::min(pixels, max_extent));
}

std::uint32_t texture_side(std::uint32_t texels)
{
    return std::min(texels, max_texture_size);
}

Layout::area_data texture_area(const Layout::area_data& measured)
{
    // Only the size is capped; x and y pass through.
    return {measured.x, measured.y, texture_side(measured.width), texture_side(measured.height)};
}

} // namespace Toolkit
