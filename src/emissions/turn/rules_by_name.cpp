/*
 * Maps the names used in rule tables to the verb objects of rules.h. Each lookup is a linear scan
 * of a fixed table of name and function pairs, built once. The templated lookups exist only for
 * double and int, through the explicit instantiations at the end.
 */
#include "emissions/turn/rules_by_name.h"

#include "emissions/turn/rules.h"

#include <cstddef>
#include <utility>

namespace emissions {

namespace {

template <class Function>
using entry = std::pair<const char*, Function>;

template <class Function, std::size_t N>
Function find(const entry<Function> (&table)[N], const std::string& name)
{
    // The first exact, case-sensitive match wins: "Sum" finds nothing.
    for (const entry<Function>& row : table)
        if (name == row.first)
            return row.second;
    // A default-constructed std::function, which is empty and tests false.
    return {};
}

} // namespace

op::tag_operator op::tag_by_name(const std::string& name)
{
    // A function-local static, built on the first call and reused by later calls.
    static const entry<tag_operator> table[] = {
        {"abs", abs<item<int>>()},           {"rel", rel<item<int>>()},
        {"prod", prod<item<int>>()},         {"tempabs", temp_abs<item<int>>()},
        {"temprel", temp_rel<item<int>>()},  {"tempprod", temp_prod<item<int>>()},
    };
    return find(table, name);
}

op::attr_operator op::attr_by_name(const std::string& name)
{
    static const entry<attr_operator> table[] = {
        {"abs", abs<double>()},
        {"rel", rel<double>()},
        {"prod", prod<double>()},
    };
    return find(table, name);
}

template <class T>
agg::aggregator<T> agg::by_name(const std::string& name)
{
    static const entry<aggregator<T>> table[] = {
        {"mean", mean<T>()},
        {"max", max<T>()},
        {"min", min<T>()},
        {"sum", sum<T>()},
    };
    return find(table, name);
}

template <class T>
pred::comparison<T> pred::by_name(const std::string& name)
{
    // For double, "==" compares exactly while "~=" uses the absolute tolerance: 0.1 + 0.2 "==" 0.3
    // is false, but "~=" is true.
    static const entry<comparison<T>> table[] = {
        {">=", std::greater_equal<T>()},
        {">", std::greater<T>()},
        {"<=", std::less_equal<T>()},
        {"<", std::less<T>()},
        {"==", std::equal_to<T>()},
        {"!=", std::not_equal_to<T>()},
        {"~=", almost_equal_to<T>()},
        {"!~=", not_almost_equal_to<T>()},
    };
    return find(table, name);
}

// These instantiations let other files call the templates for double and int, since the
// definitions live only here.
template agg::aggregator<double> agg::by_name<double>(const std::string&);
template agg::aggregator<int> agg::by_name<int>(const std::string&);
template pred::comparison<double> pred::by_name<double>(const std::string&);
template pred::comparison<int> pred::by_name<int>(const std::string&);

} // namespace emissions
