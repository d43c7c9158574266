// The source steps of the production sweeps: primary resources mined,
// pumped, grown or converted, one step per source and sweep.

#include "emissions/turn/detail/simulated_year.h"

#include <algorithm>
#include <cmath>

namespace emissions::detail {

namespace {

using denominator_fn = double (*)(const region&);

// One source of one resource. A step needs headroom under the source's
// ceiling and, where a plant or a second source is named, under that one's
// too, which then counts the step as well.
struct source_step {
    double region::*production;
    double region::*production_ceil;
    double region::*share;
    denominator_fn denominator;
    double region::*factor;
    double region::*plant_production = nullptr;
    double region::*plant_ceil = nullptr;
    // The ceiling of a biofuel is what remains of the region's biofuel limit.
    bool biofuel = false;
};

double uranium_share(const region& r) { return r.share_uranium_from_convuranium; }

// Both water sources are measured against fresh water alone.
double freshwater_share(const region& r) { return r.share_water_from_freshwater; }

double coal_total(const region& r) { return r.share_coal_from_hardcoal + r.share_coal_from_softcoal; }

double gas_total(const region& r)
{
    return r.share_gas_from_convgas + r.share_gas_from_deepgas + r.share_gas_from_tightgas +
           r.share_gas_from_clathrates;
}

double fueloil_total(const region& r)
{
    return r.share_fueloil_from_tarsands + r.share_fueloil_from_convoil + r.share_fueloil_from_shaleoil +
           r.share_fueloil_from_hardcoal + r.share_fueloil_from_softcoal + r.share_fueloil_from_convgas +
           r.share_fueloil_from_tightgas + r.share_fueloil_from_deepgas + r.share_fueloil_from_clathrates +
           r.share_fueloil_from_bio1 + r.share_fueloil_from_bio2 + r.share_fueloil_from_bio3;
}

#define VRDN_SOURCE(x, resource, denominator)                                                        \
    &region::x##_production, &region::x##_production_ceil, &region::share_##resource##_from_##x,     \
        denominator, &region::x##_2_##resource
#define VRDN_PLANT(p) &region::p##_production, &region::p##_production_ceil

constexpr source_step uranium_steps[] = {
    {VRDN_SOURCE(convuranium, uranium, uranium_share)},
};

constexpr source_step water_steps[] = {
    {VRDN_SOURCE(freshwater, water, freshwater_share)},
    {VRDN_SOURCE(fossilwater, water, freshwater_share)},
};

constexpr source_step coal_steps[] = {
    {VRDN_SOURCE(hardcoal, coal, coal_total)},
    {VRDN_SOURCE(softcoal, coal, coal_total), VRDN_PLANT(hardcoal)},
};

constexpr source_step gas_steps[] = {
    {VRDN_SOURCE(convgas, gas, gas_total)},
    {VRDN_SOURCE(deepgas, gas, gas_total)},
    {VRDN_SOURCE(tightgas, gas, gas_total)},
    {VRDN_SOURCE(clathrates, gas, gas_total)},
};

constexpr source_step fueloil_steps[] = {
    {VRDN_SOURCE(tarsands, fueloil, fueloil_total)},
    {VRDN_SOURCE(convoil, fueloil, fueloil_total)},
    {VRDN_SOURCE(shaleoil, fueloil, fueloil_total), VRDN_PLANT(convoil)},
    {VRDN_SOURCE(hardcoal, fueloil, fueloil_total), VRDN_PLANT(ctl)},
    {VRDN_SOURCE(softcoal, fueloil, fueloil_total), VRDN_PLANT(ctl)},
    {VRDN_SOURCE(convgas, fueloil, fueloil_total), VRDN_PLANT(gtl)},
    {VRDN_SOURCE(tightgas, fueloil, fueloil_total), VRDN_PLANT(gtl)},
    {VRDN_SOURCE(deepgas, fueloil, fueloil_total), VRDN_PLANT(gtl)},
    {VRDN_SOURCE(clathrates, fueloil, fueloil_total), VRDN_PLANT(gtl)},
    {VRDN_SOURCE(bio1, fueloil, fueloil_total), nullptr, nullptr, true},
    {VRDN_SOURCE(bio2, fueloil, fueloil_total), VRDN_PLANT(bio1), true},
    {VRDN_SOURCE(bio3, fueloil, fueloil_total), VRDN_PLANT(bio1), true},
};

#undef VRDN_PLANT
#undef VRDN_SOURCE

bool has_headroom(const region& r, double region::*production, double region::*ceil)
{
    return r.*ceil - r.*production > 0;
}

// One step of the source: at least 1.0, more for a source with a larger share,
// so that it may overshoot its ceiling by less than a step.
bool take_step(region& r, const source_step& step, resource::index stock)
{
    if (step.biofuel)
        r.*step.production_ceil =
            r.biofuel_limit_frac * r.biofuel_capacity - r.bio1_production - r.bio2_production - r.bio3_production;
    const double fraction = r.*step.share / step.denominator(r);
    // An infinite fraction (a fossil-water share over a fresh-water share of
    // 0) would be an infinite step; it is refused like a fraction of 0.
    if (!has_headroom(r, step.production, step.production_ceil) ||
        (step.plant_ceil && !has_headroom(r, step.plant_production, step.plant_ceil)) ||
        !(fraction > 0 && std::isfinite(fraction)))
        return false;
    const double amount = std::max(1.0, 100 * fraction);
    r.*step.production += amount;
    if (step.plant_production)
        r.*step.plant_production += amount;
    r.*stock_attrs[stock] += amount * r.*step.factor;
    return true;
}

template <std::size_t n>
bool take_steps(region& r, const source_step (&steps)[n], resource::index stock)
{
    bool changed = false;
    for (const source_step& step : steps)
        changed |= take_step(r, step, stock);
    return changed;
}

} // namespace

bool produce_sources(region& r, const new_resources& global_ideal, const supply_vector& supply)
{
    const auto short_globally = [&](resource::index k) { return global_ideal[k] > supply[k]; };
    bool changed = false;
    if (short_globally(resource::uranium))
        changed |= take_steps(r, uranium_steps, resource::uranium);
    if (r.ideal_resource_demands[resource::water] - r.water - r.resource_exports[resource::water] > 0)
        changed |= take_steps(r, water_steps, resource::water);
    if (short_globally(resource::coal))
        changed |= take_steps(r, coal_steps, resource::coal);
    if (short_globally(resource::gas))
        changed |= take_steps(r, gas_steps, resource::gas);
    if (short_globally(resource::fueloil))
        changed |= take_steps(r, fueloil_steps, resource::fueloil);
    return changed;
}

} // namespace emissions::detail
