/*
 * Checks the operator, aggregate and comparison functions looked up by name. Tag operators change
 * the permanent or temporary part of an item, attribute operators change a double, aggregators
 * reduce a vector, and predicates compare two values. An unknown name yields an empty callable, so
 * each test checks the lookup before calling it. Integer results are expected to wrap as two's
 * complement. Double aggregates and comparisons are pinned down for NaN and for empty input.
 */
#include "emissions/turn/rules.h"
#include "emissions/turn/rules_by_name.h"
#include "support/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using emissions::item;

using test_support::int_max;
using test_support::int_min;
using test_support::nan;

// Applies the named tag operator, which must exist.
void apply(item<int>& tag, const std::string& name, int v)
{
    // The ASSERT returns only from this helper, so a missing operator is reported and the test
    // goes on with the tag unchanged.
    const emissions::op::tag_operator op = emissions::op::tag_by_name(name);
    ASSERT_TRUE(op) << name;
    op(tag, v);
}

TEST(RulesTest, PermanentTagOperatorsComputeFromTheCurrentValue)
{
    item<int> tag{5, std::nullopt};
    apply(tag, "rel", 3);
    EXPECT_EQ(tag.perm, 8);
    EXPECT_FALSE(tag.temp);
    apply(tag, "tempabs", 2);
    EXPECT_EQ(tag.temp, 2);
    // rel starts from the current value, which is the temporary 2, not the permanent 8: 2 + 3
    // gives a new permanent 5, and the temporary value stays.
    apply(tag, "rel", 3);
    EXPECT_EQ(tag.perm, 5);
    EXPECT_EQ(tag.temp, 2);
    apply(tag, "temprel", 1);
    EXPECT_EQ(tag.temp, 3);
    // prod likewise multiplies the current 3, giving 30, while current() still shows the temporary
    // 3.
    apply(tag, "prod", 10);
    EXPECT_EQ(tag.perm, 30);
    EXPECT_EQ(tag.current(), 3);
    apply(tag, "abs", -4);
    EXPECT_EQ(tag.perm, -4);
    EXPECT_EQ(tag.temp, 3);
}

TEST(RulesTest, TemporaryProductLeavesThePermanentValue)
{
    item<int> tag{4, std::nullopt};
    apply(tag, "tempprod", 3);
    EXPECT_EQ(tag.temp, 12);
    EXPECT_EQ(tag.perm, 4);
    // From the current value, the temporary one now.
    apply(tag, "tempprod", 2);
    EXPECT_EQ(tag.temp, 24);
    EXPECT_EQ(tag.perm, 4);
}

TEST(RulesTest, TagArithmeticWrapsAsTwosComplement)
{
    struct Case {
        const char* op;
        int perm;
        int v;
        int expected;
    };
    // 65536 * 65536 is 2^32 and wraps to 0. -65536 * 65537 is -2^32 - 65536, which wraps to
    // -65536.
    const Case cases[] = {
        {"rel", int_max, 1, int_min},
        {"rel", int_min, -1, int_max},
        {"prod", 65536, 65536, 0},
        {"prod", int_min, -1, int_min},
        {"prod", int_max, 2, -2},
        {"temprel", int_max, 2, int_min + 1},
        {"tempprod", -65536, 65537, -65536},
    };
    for (const Case& c : cases) {
        item<int> tag{c.perm, std::nullopt};
        apply(tag, c.op, c.v);
        EXPECT_EQ(tag.current(), c.expected) << c.op << " " << c.perm << " " << c.v;
    }
}

TEST(RulesTest, AttributeOperatorsAndNamesThatMatchNothing)
{
    double x = 4;
    // On a double, rel adds (4 + 0.5 = 4.5), prod multiplies (4.5 * 2 = 9) and abs replaces.
    emissions::op::attr_by_name("rel")(x, 0.5);
    EXPECT_EQ(x, 4.5);
    emissions::op::attr_by_name("prod")(x, 2);
    EXPECT_EQ(x, 9);
    emissions::op::attr_by_name("abs")(x, -1.25);
    EXPECT_EQ(x, -1.25);

    // The temp operators exist only for tags. Names must match exactly, with no case change or
    // trailing space.
    for (const char* name : {"tempabs", "temprel", "tempprod", "ABS", "", "rel "})
        EXPECT_FALSE(emissions::op::attr_by_name(name)) << name;
    for (const char* name : {"Abs", "temp_abs", "", "sum"})
        EXPECT_FALSE(emissions::op::tag_by_name(name)) << name;
    EXPECT_FALSE(emissions::agg::by_name<double>("avg"));
    EXPECT_FALSE(emissions::pred::by_name<int>("="));
    EXPECT_FALSE(emissions::pred::by_name<double>("~"));
}

template <class T>
T aggregate(const std::string& name, const std::vector<T>& values)
{
    // When the lookup fails the failure is recorded and T() is returned, so the calling test still
    // runs.
    const emissions::agg::aggregator<T> function = emissions::agg::by_name<T>(name);
    EXPECT_TRUE(function) << name;
    return function ? function(values) : T();
}

TEST(RulesTest, DoubleAggregates)
{
    EXPECT_EQ(aggregate<double>("max", {3, 7, 7, 1}), 7);
    EXPECT_EQ(aggregate<double>("min", {2.5, -1, 4}), -1);
    EXPECT_EQ(aggregate<double>("sum", {0.5, 1.5, 2}), 4);
    EXPECT_EQ(aggregate<double>("mean", {1, 2}), 1.5);
    // A NaN is never taken, but stays when it comes first.
    EXPECT_EQ(aggregate<double>("max", {1, nan, 3}), 3);
    EXPECT_EQ(aggregate<double>("max", {1, nan}), 1);
    EXPECT_EQ(aggregate<double>("min", {1, nan}), 1);
    EXPECT_TRUE(std::isnan(aggregate<double>("max", {nan, 1})));
    EXPECT_TRUE(std::isnan(aggregate<double>("min", {nan, -1, 4})));

    // On empty input sum, max and min give 0, while mean gives NaN.
    EXPECT_EQ(aggregate<double>("sum", {}), 0);
    EXPECT_TRUE(std::isnan(aggregate<double>("mean", {})));
    EXPECT_EQ(aggregate<double>("max", {}), 0);
    EXPECT_EQ(aggregate<double>("min", {}), 0);
}

TEST(RulesTest, IntegerAggregates)
{
    // The integer mean truncates toward zero: -7 / 2 gives -3, and -3 / 2 gives -1.
    EXPECT_EQ(aggregate<int>("mean", {1, 2}), 1);
    EXPECT_EQ(aggregate<int>("mean", {-1, -2}), -1);
    EXPECT_EQ(aggregate<int>("mean", {-2, -5}), -3);
    EXPECT_EQ(aggregate<int>("max", {3, 7, 7, 1}), 7);
    EXPECT_EQ(aggregate<int>("min", {3, -7, 1}), -7);
    EXPECT_EQ(aggregate<int>("sum", {int_max, 1}), int_min);
    // The sum wraps to int_min before it is halved.
    EXPECT_EQ(aggregate<int>("mean", {int_max, 1}), int_min / 2);

    // For integers an empty mean gives 0 as well, unlike the NaN of the double version.
    for (const char* name : {"mean", "max", "min", "sum"})
        EXPECT_EQ(aggregate<int>(name, {}), 0) << name;
}

// Each case compares the model's value a with the rule's value b.
template <class T>
struct comparison_case {
    const char* pred;
    T a;
    T b;
    bool expected;
};

template <class T>
void expect_comparisons(const std::vector<comparison_case<T>>& cases)
{
    for (const comparison_case<T>& c : cases) {
        const emissions::pred::comparison<T> compare = emissions::pred::by_name<T>(c.pred);
        ASSERT_TRUE(compare) << c.pred;
        EXPECT_EQ(compare(c.a, c.b), c.expected) << c.a << " " << c.pred << " " << c.b;
    }
}

TEST(RulesTest, DoubleComparisonsTakeTheModelsValueFirst)
{
    // The "~=" tolerance sits near 2.22e-16: 0 matches 2.220446049250313e-16 but not 2.3e-16, and
    // 1e9 against 1e9 + 1e-6 counts as apart. With a NaN, both "~=" and "!~=" are false, while
    // "!=" is true.
    expect_comparisons<double>({
        {">=", 2, 1, true},          {">=", 1, 1, true},        {">", 1, 1, false},
        {"<=", 2, 1, false},         {"<", 1, 2, true},         {"==", 0.1 + 0.2, 0.3, false},
        {"!=", nan, nan, true},      {"==", nan, nan, false},   {">=", nan, 1, false},
        {"~=", 0.1 + 0.2, 0.3, true}, {"!~=", 0.1 + 0.2, 0.3, false},
        {"~=", 1e9, 1e9 + 1e-6, false}, {"!~=", 1e9, 1e9 + 1e-6, true},
        {"~=", 0, 2.220446049250313e-16, true}, {"!~=", 0, 2.3e-16, true},
        {"~=", nan, 1, false},       {"!~=", nan, 1, false},    {"~=", 1, nan, false},
        {"!~=", 1, nan, false},
    });
}

TEST(RulesTest, IntegerComparisonsAreExact)
{
    // For integers "~=" behaves exactly like "==", even for int_min against int_max.
    expect_comparisons<int>({
        {">=", 2, 1, true},  {">", 1, 2, false}, {"<=", 1, 1, true},          {"<", 1, 1, false},
        {"==", 3, 3, true},  {"!=", 3, 3, false}, {"~=", 3, 3, true},         {"~=", 3, 4, false},
        {"!~=", 3, 4, true}, {"!~=", 3, 3, false}, {"!~=", int_min, int_max, true}, {"~=", int_min, int_max, false},
    });
}

} // namespace
