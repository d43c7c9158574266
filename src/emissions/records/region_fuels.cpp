// The fuels of a region: the recoverable amounts of its mined sources, and
// its endowment of each fuel, the sources of the fuel taken together.

#include "emissions/records/region.h"

#include <array>
#include <cstddef>

namespace emissions {

namespace {

// One mined source of a fuel.
struct deposit {
    // Each field names one of the region's attributes for this source, and each is read through a
    // region object.
    double region::*discovered;
    double region::*recoverable_frac;
    double region::*produced;
    double region::*production;
    double region::*production_ceil;
    // Whether what can be recovered of it counts towards the fuel's endowment.
    bool endowed;
};

// For example, VRDN_DEPOSIT(hardcoal, true) points at hardcoal_discovered,
// hardcoal_recoverable_frac, hardcoal_produced, hardcoal_production and hardcoal_production_ceil.
#define VRDN_DEPOSIT(d, endowed)                                                              \
    deposit                                                                                   \
    {                                                                                         \
        &region::d##_discovered, &region::d##_recoverable_frac, &region::d##_produced,        \
            &region::d##_production, &region::d##_production_ceil, endowed                    \
    }

struct fuel {
    // The array has room for four sources, and only the first count entries are filled. Every loop
    // below stops at count, so the unused entries are never read.
    std::array<deposit, 4> deposits;
    // Count must match the number of sources in each initializer below, and adding a fifth source
    // needs a larger array.
    std::size_t count;
    // The production ceiling at the start of the turn.
    double region::*last_production_ceil;
};

// Uranium has a single source, so its sums equal that one source's values.
constexpr fuel uranium_fuel{
    {VRDN_DEPOSIT(convuranium, true)}, 1, &region::last_uranium_endowment_production_ceil};
constexpr fuel water_fuel{
    {VRDN_DEPOSIT(freshwater, true), VRDN_DEPOSIT(fossilwater, true)},
    2,
    &region::last_water_endowment_production_ceil};
constexpr fuel coal_fuel{
    {VRDN_DEPOSIT(hardcoal, true), VRDN_DEPOSIT(softcoal, true)},
    2,
    &region::last_coal_endowment_production_ceil};
// Tight gas is produced, but none of it is counted as recoverable.
constexpr fuel gas_fuel{
    {VRDN_DEPOSIT(convgas, true), VRDN_DEPOSIT(deepgas, true), VRDN_DEPOSIT(tightgas, false),
     VRDN_DEPOSIT(clathrates, true)},
    4,
    &region::last_gas_endowment_production_ceil};
constexpr fuel fueloil_fuel{
    {VRDN_DEPOSIT(tarsands, true), VRDN_DEPOSIT(convoil, true), VRDN_DEPOSIT(shaleoil, true)},
    3,
    &region::last_fueloil_endowment_production_ceil};

#undef VRDN_DEPOSIT

// This is the same product as the region's per-source *_recoverable() members.
double recoverable(const region& r, const deposit& d)
{
    return (r.*d.discovered) * (r.*d.recoverable_frac);
}

double endowment_recoverable(const region& r, const fuel& f)
{
    // Only endowed sources are summed. For example, with gas where convgas gives 100 × 0.5,
    // deepgas 40 × 0.25 and clathrates 20 × 0.5, and tightgas is skipped, the sum is 50 + 10 + 10
    // = 70.
    double total = 0.0;
    for (std::size_t i = 0; i < f.count; ++i)
        if (f.deposits[i].endowed)
            total += recoverable(r, f.deposits[i]);
    return total;
}

// The sum of one attribute over the fuel's sources.
double endowment_sum(const region& r, const fuel& f, double region::*deposit::*attr)
{
    // The argument is a pointer to a deposit field that is itself a region member pointer, so one
    // function serves produced, production and ceiling. These sums ignore the endowed flag and
    // include tight gas.
    double total = 0.0;
    for (std::size_t i = 0; i < f.count; ++i)
        total += r.*(f.deposits[i].*attr);
    return total;
}

double endowment_produced(const region& r, const fuel& f)
{
    return endowment_sum(r, f, &deposit::produced);
}

double endowment_production(const region& r, const fuel& f)
{
    return endowment_sum(r, f, &deposit::production);
}

double endowment_production_ceil(const region& r, const fuel& f)
{
    return endowment_sum(r, f, &deposit::production_ceil);
}

double endowment_remaining(const region& r, const fuel& f)
{
    // The result is not clamped, so it turns negative when more has been produced than the endowed
    // sources count as recoverable.
    return endowment_recoverable(r, f) - endowment_produced(r, f);
}

double endowment_production_potential(const region& r, const fuel& f)
{
    // The headroom left under the ceiling this turn. For example, a ceiling of 40 with production
    // of 30 gives 10.
    return endowment_production_ceil(r, f) - endowment_production(r, f);
}

double endowment_production_ceil_delta(const region& r, const fuel& f)
{
    // The current summed ceiling is compared with the value stored for the start of the turn.
    return endowment_production_ceil(r, f) - (r.*f.last_production_ceil);
}

// How close production runs to its ceiling, at most 1; 1 also for no
// production under no ceiling.
double stress(const region& r, const fuel& f)
{
    // For example, 30 under a ceiling of 40 gives 0.75, and 50 under 40 gives 1.25, which is
    // capped to 1. Positive production under a zero ceiling gives infinity, which is also capped
    // to 1.
    const double ratio = endowment_production(r, f) / endowment_production_ceil(r, f);
    return ratio < 1 ? ratio : 1;
}

} // namespace

// These per-source members have no endowed check, so tightgas_recoverable() can be nonzero even
// though the gas endowment leaves it out.
double region::convuranium_recoverable() const { return convuranium_discovered * convuranium_recoverable_frac; }
double region::freshwater_recoverable() const { return freshwater_discovered * freshwater_recoverable_frac; }
double region::fossilwater_recoverable() const { return fossilwater_discovered * fossilwater_recoverable_frac; }
double region::hardcoal_recoverable() const { return hardcoal_discovered * hardcoal_recoverable_frac; }
double region::softcoal_recoverable() const { return softcoal_discovered * softcoal_recoverable_frac; }
double region::convgas_recoverable() const { return convgas_discovered * convgas_recoverable_frac; }
double region::deepgas_recoverable() const { return deepgas_discovered * deepgas_recoverable_frac; }
double region::tightgas_recoverable() const { return tightgas_discovered * tightgas_recoverable_frac; }
double region::clathrates_recoverable() const { return clathrates_discovered * clathrates_recoverable_frac; }
double region::tarsands_recoverable() const { return tarsands_discovered * tarsands_recoverable_frac; }
double region::convoil_recoverable() const { return convoil_discovered * convoil_recoverable_frac; }
double region::shaleoil_recoverable() const { return shaleoil_discovered * shaleoil_recoverable_frac; }

// The eight endowment quantities of one fuel.
#define VRDN_FUEL_QUANTITIES(f)                                                                      \
    double region::f##_endowment_recoverable() const { return endowment_recoverable(*this, f##_fuel); } \
    double region::f##_endowment_produced() const { return endowment_produced(*this, f##_fuel); }       \
    double region::f##_endowment_production() const { return endowment_production(*this, f##_fuel); }   \
    double region::f##_endowment_production_ceil() const                                             \
    {                                                                                                \
        return endowment_production_ceil(*this, f##_fuel);                                           \
    }                                                                                                \
    double region::f##_endowment_remaining() const { return endowment_remaining(*this, f##_fuel); }     \
    double region::f##_endowment_production_potential() const                                        \
    {                                                                                                \
        return endowment_production_potential(*this, f##_fuel);                                      \
    }                                                                                                \
    double region::f##_endowment_production_ceil_delta() const                                       \
    {                                                                                                \
        return endowment_production_ceil_delta(*this, f##_fuel);                                     \
    }                                                                                                \
    double region::f##_stress() const { return stress(*this, f##_fuel); }

// Each use defines eight members that forward to the helpers above with the matching f##_fuel
// constant.
VRDN_FUEL_QUANTITIES(uranium)
VRDN_FUEL_QUANTITIES(water)
VRDN_FUEL_QUANTITIES(coal)
VRDN_FUEL_QUANTITIES(gas)
VRDN_FUEL_QUANTITIES(fueloil)

#undef VRDN_FUEL_QUANTITIES

} // namespace emissions
