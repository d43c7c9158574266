/*
 * Holds ten resource amounts in a valarray and adds or scales them element by element. The free
 * operators take their left operand by value and apply the compound operator to that copy.
 */
#include "emissions/records/new_resources.h"

#include "core/logging.h"

namespace emissions {

new_resources::new_resources()
    : amounts(0.0, count)
{
}

new_resources::new_resources(const std::valarray<double>& values)
    : amounts(values)
{
    // A valarray's resize sets every element to the given value, so the wrong-length input is
    // dropped and ten zeros remain.
    if (amounts.size() != count) {
        VRDN_WARNING << "new_resources created from a valarray of wrong length: " << amounts.size();
        amounts.resize(count, 0.0);
    }
}

new_resources& new_resources::operator+=(const new_resources& other)
{
    amounts += other.amounts;
    return *this;
}

new_resources& new_resources::operator*=(double factor)
{
    amounts *= factor;
    return *this;
}

new_resources operator+(new_resources a, const new_resources& b)
{
    return a += b;
}

new_resources operator*(new_resources a, double factor)
{
    return a *= factor;
}

new_resources operator*(double factor, new_resources a)
{
    return a *= factor;
}

} // namespace emissions
