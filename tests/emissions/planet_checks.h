#ifndef VRDN_TESTS_EMISSIONS_PLANET_CHECKS_H
#define VRDN_TESTS_EMISSIONS_PLANET_CHECKS_H

// Checks that a planet's numbers stayed plausible after many simulated years.

#include "emissions/records/attr_tables.h"
#include "emissions/records/globe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

namespace planet_checks {

// Every yearly emission, region attribute, cohort and allocation is a finite
// number, and every region still has people.
inline void expect_finite(const emissions::globe& g)
{
    for (const double e : g.historical_emissions_co2)
        EXPECT_TRUE(std::isfinite(e));
    for (const auto& [name, r] : g.regions) {
        for (const auto& row : emissions::region_attrs)
            EXPECT_TRUE(std::isfinite(r.*row.member)) << name << " " << row.name;
        for (const double people : r.ages)
            EXPECT_TRUE(std::isfinite(people)) << name;
        EXPECT_GT(r.population(), 1) << name;
        for (std::size_t k = 0; k < emissions::new_resources::count; ++k)
            EXPECT_TRUE(std::isfinite(r.resource_allocation[k])) << name << " " << k;
    }
}

} // namespace planet_checks

#endif
