#ifndef VRDN_EMISSIONS_TURN_RULES_H
#define VRDN_EMISSIONS_TURN_RULES_H

// The verbs of cards and dealers: value operators that effects apply to tags
// and attributes, aggregators over the regions and the approximate
// comparisons. Tag arithmetic is 32-bit and wraps as two's complement.

#include "emissions/records/item.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace emissions {

inline int wrapping_add(int a, int b)
{
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

inline int wrapping_subtract(int a, int b)
{
    return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

inline int wrapping_multiply(int a, int b)
{
    return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

namespace op {

// Each operator takes the target by reference and the rule's value. On a tag
// the permanent forms compute from the current value (the temporary one while
// it is set) and store into `perm`; the temporary forms store into `temp`.
template <class Target> struct abs;
template <class Target> struct rel;
template <class Target> struct prod;
template <class Target> struct temp_abs;
template <class Target> struct temp_rel;
template <class Target> struct temp_prod;

template <>
struct abs<item<int>> {
    void operator()(item<int>& x, int v) const { x.perm = v; }
};

template <>
struct rel<item<int>> {
    void operator()(item<int>& x, int v) const { x.perm = wrapping_add(x.current(), v); }
};

template <>
struct prod<item<int>> {
    void operator()(item<int>& x, int v) const { x.perm = wrapping_multiply(x.current(), v); }
};

template <>
struct temp_abs<item<int>> {
    void operator()(item<int>& x, int v) const { x.temp = v; }
};

template <>
struct temp_rel<item<int>> {
    void operator()(item<int>& x, int v) const { x.temp = wrapping_add(x.current(), v); }
};

template <>
struct temp_prod<item<int>> {
    void operator()(item<int>& x, int v) const { x.temp = wrapping_multiply(x.current(), v); }
};

template <>
struct abs<double> {
    void operator()(double& x, double v) const { x = v; }
};

template <>
struct rel<double> {
    void operator()(double& x, double v) const { x = x + v; }
};

template <>
struct prod<double> {
    void operator()(double& x, double v) const { x = x * v; }
};

} // namespace op

namespace agg {

inline double add(double a, double b) { return a + b; }
inline int add(int a, int b) { return wrapping_add(a, b); }

// The sum in order from 0.
template <class T>
struct sum {
    T operator()(const std::vector<T>& values) const
    {
        T total = 0;
        for (const T value : values)
            total = add(total, value);
        return total;
    }
};

// The sum over the count: NaN for no doubles; for ints the quotient is
// truncated toward zero, and no ints give 0.
template <class T>
struct mean;

template <>
struct mean<double> {
    double operator()(const std::vector<double>& values) const
    {
        return sum<double>()(values) / static_cast<double>(values.size());
    }
};

template <>
struct mean<int> {
    int operator()(const std::vector<int>& values) const
    {
        if (values.empty())
            return 0;
        return static_cast<int>(sum<int>()(values) / static_cast<long long>(values.size()));
    }
};

// The first value, replaced by each later one that `better` prefers; so a
// NaN is never taken, but stays when it comes first. No values give 0.
template <class T, class Better>
T select(const std::vector<T>& values, Better better)
{
    if (values.empty())
        return 0;
    T result = values.front();
    for (std::size_t i = 1; i < values.size(); ++i)
        if (better(values[i], result))
            result = values[i];
    return result;
}

template <class T>
struct max {
    T operator()(const std::vector<T>& values) const
    {
        return select(values, [](T value, T result) { return value > result; });
    }
};

template <class T>
struct min {
    T operator()(const std::vector<T>& values) const
    {
        return select(values, [](T value, T result) { return value < result; });
    }
};

} // namespace agg

namespace pred {

// Doubles within 2^-52 of each other, an absolute tolerance; a NaN is
// neither almost equal nor not almost equal to anything. Ints compare exactly.
constexpr double tolerance = 2.220446049250313e-16;

template <class T> struct almost_equal_to;
template <class T> struct not_almost_equal_to;

template <>
struct almost_equal_to<double> {
    bool operator()(double a, double b) const { return tolerance >= std::fabs(a - b); }
};

template <>
struct not_almost_equal_to<double> {
    bool operator()(double a, double b) const { return std::fabs(a - b) > tolerance; }
};

template <>
struct almost_equal_to<int> {
    bool operator()(int a, int b) const { return a == b; }
};

template <>
struct not_almost_equal_to<int> {
    bool operator()(int a, int b) const { return a != b; }
};

} // namespace pred

} // namespace emissions

#endif
