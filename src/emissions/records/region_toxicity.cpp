// The toxicity of a region's land, by source and in total.

#include "emissions/records/region.h"

namespace emissions {

// Each density divides by land_area without a guard, so an area of 0 gives an infinite or NaN
// double.
double region::agriculture_toxicity_density() const { return agriculture_toxicity_total / land_area; }
double region::industry_toxicity_density() const { return industry_toxicity_total / land_area; }
double region::commerce_toxicity_density() const { return commerce_toxicity_total / land_area; }
double region::other_toxicity_density() const { return other_toxicity_total / land_area; }

double region::agriculture_toxicity_density_per_turn() const { return agriculture_toxicity_per_turn / land_area; }
double region::industry_toxicity_density_per_turn() const { return industry_toxicity_per_turn / land_area; }
double region::commerce_toxicity_density_per_turn() const { return commerce_toxicity_per_turn / land_area; }
double region::other_toxicity_density_per_turn() const { return other_toxicity_per_turn / land_area; }

double region::toxicity_total() const
{
    // The total is the sum of the four sources' totals.
    return agriculture_toxicity_total + industry_toxicity_total + commerce_toxicity_total + other_toxicity_total;
}

double region::toxicity_density() const
{
    // Up to rounding, this equals the sum of the four per-source densities.
    return toxicity_total() / land_area;
}

double region::toxicity_total_per_turn() const
{
    // These are the four per-turn amounts summed before any division by area.
    return agriculture_toxicity_per_turn + industry_toxicity_per_turn + commerce_toxicity_per_turn +
           other_toxicity_per_turn;
}

// The sum of the densities, each divided on its own.
double region::toxicity_density_per_turn() const
{
    // Up to rounding, this equals toxicity_total_per_turn() divided by land_area.
    return agriculture_toxicity_density_per_turn() + industry_toxicity_density_per_turn() +
           commerce_toxicity_density_per_turn() + other_toxicity_density_per_turn();
}

} // namespace emissions
