// The start of a simulated year: demands, business as usual, and the reset of
// the year's production.

#include "emissions/turn/business_as_usual.h"
#include "emissions/turn/detail/simulated_year.h"

namespace emissions::detail {

namespace {

// Last year's production is compared with the ceiling before it is cleared:
// a source short of half its reserve that ran at its ceiling grows it, any
// other source with reserve left moves by the post-peak factor, and an
// exhausted one (or one whose depletion is not a number) closes.
void move_ceiling(region& r, const extractable_source& x)
{
    double& ceil = r.*x.production_ceil;
    const double depletion = r.*x.produced / (r.*x.discovered * r.*x.recoverable_frac);
    if (depletion < 0.5 && r.*x.production >= ceil)
        ceil *= r.*x.ceil_change_prepeak;
    else if (depletion < 1.0)
        ceil *= r.*x.ceil_change_postpeak;
    else
        ceil = 0;
    r.*x.production = 0;
}

} // namespace

new_resources state_demands(globe& g)
{
    new_resources global_consumer;
    for (region_entry& entry : g.regions) {
        region& r = entry.second;
        r.orig_resource_demands = region_resource_demands(r);
        r.orig_agriculture_resource_demands = r.agriculture_resource_demands();
        r.orig_commerce_resource_demands = r.commerce_resource_demands();
        r.orig_industry_resource_demands = r.industry_resource_demands();
        r.orig_residential_resource_demands = r.residential_resource_demands();
        bau(entry);
        global_consumer += r.consumer_resource_demands();
    }
    return global_consumer;
}

new_resources reset_year(globe& g)
{
    new_resources global_ideal;
    for (region_entry& entry : g.regions) {
        region& r = entry.second;
        r.ideal_resource_demands = region_resource_demands(r);
        global_ideal += r.ideal_resource_demands;
        r.ideal_agriculture_resource_demands = r.agriculture_resource_demands();
        r.ideal_commerce_resource_demands = r.commerce_resource_demands();
        r.ideal_industry_resource_demands = r.industry_resource_demands();
        r.ideal_residential_resource_demands = r.residential_resource_demands();
        for (const auto stock : stock_attrs)
            r.*stock = 0;
        for (const extractable_source& x : extractable_sources)
            move_ceiling(r, x);
        for (const auto production : {&region::bio1_production, &region::bio2_production, &region::bio3_production,
                                      &region::ctl_production, &region::gtl_production})
            r.*production = 0;
        for (const auto vector : {&region::resource_exports, &region::energy_resources_consumed,
                                  &region::transport_pers_local_transmuted_from,
                                  &region::transport_frght_local_transmuted_from,
                                  &region::transport_pers_intl_transmuted_from,
                                  &region::transport_frght_intl_transmuted_from})
            r.*vector = new_resources();
        for (const auto generated : {&region::solar_generated, &region::hydro_generated, &region::wind_generated,
                                     &region::tidal_generated, &region::fusion_generated,
                                     &region::biomass_generated, &region::geothermal_generated})
            r.*generated = 0;
    }
    return global_ideal;
}

} // namespace emissions::detail
