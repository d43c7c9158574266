#ifndef VRDN_EMISSIONS_RECORDS_NEW_RESOURCES_H
#define VRDN_EMISSIONS_RECORDS_NEW_RESOURCES_H

#include <cstddef>
#include <iterator>
#include <valarray>

namespace emissions {

// The indices of the ten resources, one per row of the resource table. A
// namespace of their own keeps them apart from the region's attributes of the
// same names.
namespace resource {
enum index : std::size_t {
#define RESOURCE(name) name,
#include "emissions/records/resources.def"
#undef RESOURCE
};

// The resources' names, by index.
inline constexpr const char* names[] = {
#define RESOURCE(name) #name,
#include "emissions/records/resources.def"
#undef RESOURCE
};
} // namespace resource

// Ten resource amounts, indexed by `resource::index`. A vector always holds exactly
// ten values.
class new_resources {
public:
    static constexpr std::size_t count = std::size(resource::names);

    // Ten zeros.
    new_resources();
    // Copies the values; any other length than ten is a fault elsewhere: it is
    // logged and gives ten zeros.
    explicit new_resources(const std::valarray<double>& values);

    double& operator[](std::size_t index) { return amounts[index]; }
    double operator[](std::size_t index) const { return amounts[index]; }
    const std::valarray<double>& values() const { return amounts; }

    new_resources& operator+=(const new_resources& other);
    new_resources& operator*=(double factor);

private:
    std::valarray<double> amounts;
};

new_resources operator+(new_resources a, const new_resources& b);
new_resources operator*(new_resources a, double factor);
new_resources operator*(double factor, new_resources a);

} // namespace emissions

#endif
