#ifndef VRDN_TESTS_SUPPORT_NUMBERS_H
#define VRDN_TESTS_SUPPORT_NUMBERS_H

#include <limits>

// Edge values for tables of cases. A test file takes those it uses with
// `using test_support::nan;` and so on: a using-declaration may repeat in
// one translation unit, as it does when a unity build joins test files.
namespace test_support {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr int int_max = std::numeric_limits<int>::max();
constexpr int int_min = std::numeric_limits<int>::min();

} // namespace test_support

#endif
