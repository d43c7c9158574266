#ifndef VRDN_EMISSIONS_RECORDS_SATURATING_CAST_H
#define VRDN_EMISSIONS_RECORDS_SATURATING_CAST_H

#include <cmath>
#include <limits>
#include <type_traits>

namespace emissions {

// A double as an integer of type Int: truncated toward zero, a value beyond
// the type's range becomes the nearest end of the range, and NaN becomes 0.
// Unlike a plain conversion it is defined for every double.
template <class Int>
Int saturating_cast(double x)
{
    static_assert(std::is_integral<Int>::value, "saturating_cast converts to an integer type");
    constexpr Int lowest = std::numeric_limits<Int>::min();
    constexpr Int highest = std::numeric_limits<Int>::max();
    if (std::isnan(x))
        return 0;
    if (x <= static_cast<double>(lowest))
        return lowest;
    // The largest value may round up to the next power of two as a double, so
    // everything below that power converts exactly after truncation.
    if (x >= static_cast<double>(highest))
        return highest;
    return static_cast<Int>(x);
}

} // namespace emissions

#endif
