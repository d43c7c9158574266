// The resources of a region: what its sectors and households demand, and
// what it produces.

#include "emissions/records/detail/region_detail.h"
#include "emissions/records/region.h"
#include "emissions/records/region_sectors.h"

#include <cmath>
#include <valarray>

namespace emissions {

using detail::agriculture_sector;
using detail::commerce_sector;
using detail::industry_sector;
using detail::resource_vector;
using detail::sector;

namespace detail {

new_resources resource_vector(const region& r, const resource_attrs& attrs)
{
    // The vector has one value per attribute and keeps the attributes' order.
    std::valarray<double> values(attrs.size());
    for (std::size_t i = 0; i < attrs.size(); ++i)
        values[i] = r.*attrs[i];
    return new_resources(values);
}

} // namespace detail

namespace {

// Only the robots demand resources; the workers demand nothing here.
new_resources resource_demands(const region& r, const sector& s)
{
    // The per-robot vector is scaled by the robot count. For example, 2 energy per robot with 50
    // robots gives a demand of 100 energy.
    return resource_vector(r, s.resource_per_robot) * (r.*s.robots);
}

} // namespace

new_resources region::agriculture_resource_demands_per_robot() const
{
    // These accessors return the unscaled per-robot vector that resource_demands multiplies.
    return resource_vector(*this, agriculture_sector.resource_per_robot);
}

new_resources region::industry_resource_demands_per_robot() const
{
    return resource_vector(*this, industry_sector.resource_per_robot);
}

new_resources region::commerce_resource_demands_per_robot() const
{
    return resource_vector(*this, commerce_sector.resource_per_robot);
}

new_resources region::agriculture_resource_demands() const { return resource_demands(*this, agriculture_sector); }
new_resources region::industry_resource_demands() const { return resource_demands(*this, industry_sector); }
new_resources region::commerce_resource_demands() const { return resource_demands(*this, commerce_sector); }

// Fewer than one person per house counts as one.
double region::residential_houses() const
{
    // The result is rounded down. For example, 1050 people at 4 per house gives 262 houses.
    return std::floor(population() / detail::at_least(1, residential_pph));
}

new_resources region::residential_resource_demands() const
{
    const double houses = residential_houses();
    // Only the energy and the two personal transport entries are set, and the rest stay at their
    // defaults.
    new_resources demands;
    demands[resource::energy] = houses * residential_enph;
    demands[resource::transport_pers_local] = houses * residential_transport_pers_local_ph;
    demands[resource::transport_pers_intl] = houses * residential_transport_pers_intl_ph;
    return demands;
}

new_resources region::consumer_resource_demands() const
{
    // The four vectors are added entry by entry in resource order.
    return agriculture_resource_demands() + commerce_resource_demands() + industry_resource_demands() +
           residential_resource_demands();
}

new_resources region::resource_production() const
{
    // Production is read from the stock attribute of each resource, in resource order.
    return resource_vector(*this, detail::stock_attrs);
}

} // namespace emissions
