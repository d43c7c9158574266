// The planet-wide quantities: sums and means over the regions, and figures of
// the emission series.

#include "emissions/records/globe.h"

#include <limits>

namespace emissions {

namespace {

// The sum of one term per region, in name order, from 0.
template <class Term>
double sum_over_regions(const globe& g, Term term)
{
    double total = 0.0;
    for (const auto& entry : g.regions)
        total += term(entry.second);
    return total;
}

// Calls the given region member on each region, in name order, and sums the results; the
// population and every per-head figure rest on this.
double region_total(const globe& g, double (region::*quantity)() const)
{
    return sum_over_regions(g, [quantity](const region& r) { return (r.*quantity)(); });
}

// A region quantity summed over the regions, per head of the planet.
double per_head(const globe& g, double (region::*quantity)() const)
{
    // The divisor is the planet's summed population, so with no regions this is 0/0, a NaN.
    return region_total(g, quantity) / g.population();
}

} // namespace

// The newest year's emissions; NaN before any year has been simulated.
double globe::emissions() const
{
    if (historical_emissions_co2.empty())
        return std::numeric_limits<double>::quiet_NaN();
    return historical_emissions_co2.back();
}

// Adds every year's emissions, so 0 for an empty series.
double globe::cumulative_emissions_co2() const
{
    double total = 0.0;
    for (const double year_emissions : historical_emissions_co2)
        total += year_emissions;
    return total;
}

double globe::year() const
{
    // One calendar year per simulated entry, so with `start_year` 100 and three entries the year
    // is 103.
    return static_cast<double>(historical_emissions_co2.size()) + start_year;
}

double globe::population() const
{
    return region_total(*this, &region::population);
}

// The HDI of each region is weighted by its people; with no regions both sums stay 0 and the mean
// is NaN.
double globe::hdi_mean_pop() const
{
    double weighted = 0.0;
    double weights = 0.0;
    for (const auto& entry : regions) {
        const double people = entry.second.population();
        weighted = weighted + entry.second.hdi() * people;
        weights = weights + people;
    }
    return weighted / weights;
}

double globe::income_minus_impacts() const
{
    double total = 0.0;
    for (const auto& entry : regions) {
        total += entry.second.income();
        // Only the regions' own scan records are taken off; a record without an economic cost
        // takes nothing off, and the globe's own `card_scan` is not read.
        for (const card_scan_result_record& record : entry.second.card_scan)
            if (record.economic_cost)
                total -= static_cast<double>(*record.economic_cost);
    }
    return total;
}

double globe::food_supply() const
{
    return per_head(*this, &region::agriculture_gdp);
}

// The food left once the biofuel crops are taken out.
double globe::food_turnsleft() const
{
    // Only the share of agricultural GDP not turned into biofuel counts: 100 of GDP at a biofuel
    // ratio of 0.25 leaves 75, which is then divided by the planet's population.
    return sum_over_regions(*this, [](const region& r) {
               return r.agriculture_gdp() * (1 - r.agriculture_biofuel_ratio());
           }) /
           population();
}

double globe::gdp_per_capita() const
{
    return per_head(*this, &region::gdp);
}

double globe::commerce_supply() const
{
    return per_head(*this, &region::commerce_gdp);
}

double globe::industry_supply() const
{
    return per_head(*this, &region::industry_gdp);
}

double globe::commercial_ratio() const
{
    // Totals, not per-head figures: 50 of commerce over 20 of agriculture plus 30 of industry
    // gives 1.
    return region_total(*this, &region::commerce_gdp) /
           (region_total(*this, &region::agriculture_gdp) + region_total(*this, &region::industry_gdp));
}

// Only a strict leader counts: a tie for the lead, or a NaN, gives -1.
double globe::most_plentiful_fuel() const
{
    // Each fuel's production potential is summed over the regions; the winner's enum index comes
    // back as a double, so callers compare it with `resource::uranium` and its siblings.
    const double u = region_total(*this, &region::uranium_endowment_production_potential);
    const double c = region_total(*this, &region::coal_endowment_production_potential);
    const double g = region_total(*this, &region::gas_endowment_production_potential);
    const double f = region_total(*this, &region::fueloil_endowment_production_potential);
    if (u > c && u > g && u > f)
        return resource::uranium;
    if (c > u && c > g && c > f)
        return resource::coal;
    if (g > u && g > c && g > f)
        return resource::gas;
    if (f > u && f > c && f > g)
        return resource::fueloil;
    return -1;
}

} // namespace emissions
