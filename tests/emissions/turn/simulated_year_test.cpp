// The demand, production, trade and allocation of a simulated year.

#include "emissions/planet_checks.h"
#include "emissions/turn/business_as_usual.h"
#include "emissions/turn/detail/simulated_year.h"
#include "emissions/turn/simulated_year.h"
#include "emissions/world_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <string>
#include <vector>

namespace {

using emissions::globe;
using emissions::region;
namespace resource = emissions::resource;

// Collects the region names in the order the sources list holds them, so a shuffle can be compared
// as plain strings.
std::vector<std::string> names(const std::vector<emissions::region_entry*>& sources)
{
    std::vector<std::string> result;
    for (const auto* entry : sources)
        result.push_back(entry->first);
    return result;
}

// Regions are keyed by name; "only" is the key after_one_year reads back.
globe one_region_globe(const region& r)
{
    globe g;
    g.regions.emplace("only", r);
    return g;
}

// The region after a year alone on its planet.
region after_one_year(const region& r)
{
    globe g = one_region_globe(r);
    // simulate_year changes the globe in place; its returned sweep count is not needed here.
    emissions::simulate_year(g);
    return g.regions.at("only");
}

// With a default-seeded generator and three regions the shuffle takes exactly two draws and yields
// c, a, b; comparing the whole generator state makes any extra or missing draw fail.
TEST(SourcesShuffle, FromTheFirstStateTwoDrawsVisitTheLastRegionFirst)
{
    globe g;
    for (const char* name : {"a", "b", "c"})
        g.regions.emplace(name, region());
    EXPECT_EQ(names(emissions::get_sources_v(g.regions, g.rgen)), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(g.rgen, std::minstd_rand(182605794));
}

// A single region needs no draw, so the generator stays at its default state; five more regions
// then check that the shuffle is a permutation, each name appearing once after sorting.
TEST(SourcesShuffle, OneRegionDrawsNothingAndEveryRegionAppearsOnce)
{
    globe g;
    g.regions.emplace("only", region());
    EXPECT_EQ(names(emissions::get_sources_v(g.regions, g.rgen)), std::vector<std::string>{"only"});
    EXPECT_EQ(g.rgen, std::minstd_rand());

    for (const char* name : {"d", "e", "f", "g", "h"})
        g.regions.emplace(name, region());
    std::vector<std::string> shuffled = names(emissions::get_sources_v(g.regions, g.rgen));
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (std::vector<std::string>{"d", "e", "f", "g", "h", "only"}));
}

// minstd_rand yields 1 through 2147483646, so after subtracting its smallest value the draws span
// 0 through 2147483645; for highest 2 the bucket size is 2147483645 / 3 = 715827881, and highests
// at or past the span's top fall back to size 1.
TEST(SourcesShuffle, BucketsDivideExactly)
{
    // Every value the generator can yield, less its smallest, at the ends and
    // around each multiple of the bucket.
    for (const std::uint32_t highest : {1u, 2u, 3u, 7u, 23u, 24u, 100u, 1000u, 65535u, 1073741822u, 2147483644u,
                                        2147483645u, 4000000000u}) {
        const emissions::detail::bucket_divisor bucket(highest);
        const std::uint32_t size = highest >= 2147483645u ? 1 : 2147483645u / (highest + 1);
        // Fixed samples at both ends of the span and just past it.
        std::vector<std::uint32_t> values = {0, 1, 2, 2147483644u, 2147483645u};
        // Each multiple of the bucket size and the value below it, at most 50 multiples; the
        // 64-bit product keeps the bound check from wrapping.
        for (std::uint32_t k = 1; k <= 50 && std::uint64_t(k) * size <= 2147483645u; ++k)
            for (const std::uint32_t offset : {0u, 1u})
                values.push_back(k * size - offset);
        // divide must agree with plain integer division on every sample.
        for (const std::uint32_t n : values)
            EXPECT_EQ(bucket.divide(n), n / size) << n << " / " << size;
    }
}

// Quiet regions have no demand, so the year settles in one sweep without a shuffle draw, and every
// production, export, converted oil and solar figure stays 0.
TEST(SimulatedYear, NothingToProduceTakesOneSweepAndDrawsNothing)
{
    globe g;
    g.regions.emplace("a", world_fixture::quiet_region());
    g.regions.emplace("b", world_fixture::quiet_region());
    EXPECT_EQ(emissions::simulate_year(g), 1u);
    EXPECT_EQ(g.rgen, std::minstd_rand());
    for (const auto& [name, r] : g.regions) {
        for (std::size_t k = 0; k < emissions::new_resources::count; ++k) {
            EXPECT_EQ(r.resource_production()[k], 0) << name << " resource " << k;
            EXPECT_EQ(r.resource_exports[k], 0) << name << " resource " << k;
        }
        EXPECT_EQ(r.convoil_production, 0);
        EXPECT_EQ(r.solar_generated, 0);
    }
}

TEST(SimulatedYear, NobodyConsumingAFuelAllocatesNoneOfIt)
{
    // The power stations want coal (their constant 10 of energy), but no
    // consumer does: the consumers' share of the coal is 0, not NaN.
    region r = world_fixture::quiet_region();
    r.energy_mix_coal = 1;
    r.hardcoal_production_ceil = 50;
    const region after = after_one_year(r);
    // Coal is still mined for the power stations even though consumers get none of it.
    EXPECT_GT(after.hardcoal_production, 0);
    EXPECT_EQ(after.resource_allocation[resource::coal], 0);
    // Every sector's allocation is a share of what consumers use, so with nothing consumed it must
    // come out 0 rather than 0 / 0.
    for (const auto* sector : {&after.agriculture_resource_allocation, &after.commerce_resource_allocation,
                               &after.industry_resource_allocation, &after.residential_resource_allocation})
        for (std::size_t k = 0; k < emissions::new_resources::count; ++k)
            EXPECT_FALSE(std::isnan((*sector)[k])) << k;
}

// A region that needs coal for power and produces it from `hard` and `soft`
// coal ceilings that stay put.
region coal_region(double hard, double soft)
{
    region r = world_fixture::quiet_region();
    r.energy_mix_coal = 1;
    for (double region::*ceil : {&region::hardcoal_production_ceil, &region::softcoal_production_ceil})
        r.*ceil = 0;
    r.hardcoal_production_ceil = hard;
    r.softcoal_production_ceil = soft;
    // A post-peak change fraction of 1 leaves each ceiling where it is when the year updates it.
    r.hardcoal_production_ceil_change_frac_postpeak = 1;
    r.softcoal_production_ceil_change_frac_postpeak = 1;
    // Nothing mined before, so depletion starts at 0.
    r.hardcoal_produced = r.softcoal_produced = 0;
    return r;
}

TEST(SimulatedYear, ASourceStepAddsAtLeastOne)
{
    region r = coal_region(2.5, 0);
    // Almost all of the coal share goes to soft coal, whose ceiling is 0, leaving hard coal about
    // 0.00001 of the coal; each of its steps still adds at least 1, so from 0 it climbs 1, 2, 3
    // and stops above the 2.5 ceiling.
    r.share_coal_from_hardcoal = 0.001;
    r.share_coal_from_softcoal = 100;
    const region after = after_one_year(r);
    // Steps of 1.0 until the ceiling is passed.
    EXPECT_EQ(after.hardcoal_production, 3);
    EXPECT_EQ(after.hardcoal_produced, 3);
}

TEST(SimulatedYear, SoftCoalAlsoCountsAsHardCoalAndNeedsItsHeadroom)
{
    // Soft coal has a ceiling of 500 but needs room under the hard-coal ceiling as well, and that
    // ceiling is 0, so nothing is produced.
    region r = coal_region(0, 500);
    r.share_coal_from_hardcoal = 0;
    r.share_coal_from_softcoal = 10;
    EXPECT_EQ(after_one_year(r).softcoal_production, 0);

    // 150 of hard-coal headroom lets the 100 soft-coal step through.
    r.hardcoal_production_ceil = 150;
    const region after = after_one_year(r);
    // The soft-coal fraction is 1: one step of 100, which covers the demand,
    // counted in both productions.
    EXPECT_EQ(after.softcoal_production, 100);
    EXPECT_EQ(after.hardcoal_production, 100);
    EXPECT_EQ(after.hardcoal_produced, 100);
    EXPECT_EQ(after.coal, 100);
}

TEST(SimulatedYear, FossilWaterIsNotStepsWithoutAFreshWaterShare)
{
    region r = world_fixture::quiet_region();
    // A small per-robot need gives a positive water demand that only fossil water could serve.
    r.agriculture_water_per_robot = 1e-5;
    r.share_water_from_freshwater = 0;
    r.share_water_from_fossilwater = 20;
    const region after = after_one_year(r);
    EXPECT_GT(after.ideal_resource_demands[resource::water], 0);
    // With no fresh-water share no fossil-water step is taken either, and the demand stays unmet.
    EXPECT_EQ(after.fossilwater_production, 0);
    EXPECT_EQ(after.freshwater_production, 0);
    EXPECT_EQ(after.water, 0);
}

// One depletion scenario: the reserve already produced, last year's production and the ceiling
// expected after the year.
struct ceiling_case {
    const char* what;
    double produced;
    double last_production;
    double expected_ceil;
};

TEST(SimulatedYear, CeilingsMoveWithDepletion)
{
    // Discovered 1000 with half recoverable: depletion is produced / 500.
    const ceiling_case cases[] = {
        {"below half, at its ceiling: pre-peak", 100, 200, 200 * 1.5},
        {"below half, under its ceiling: post-peak", 100, 150, 200 * 0.5},
        {"past half: post-peak", 300, 200, 200 * 0.5},
        {"exhausted", 500, 200, 0},
        {"no reserve: depletion NaN", 0, 200, 0},
    };
    // produced 100 gives depletion 0.2, and last production 200 equals the ceiling, so the
    // pre-peak fraction makes 200 * 1.5 = 300; produced 300 gives 0.6, past half, so post-peak 200
    // * 0.5 = 100; produced 500 gives 1, exhausted, ceiling 0.
    for (const ceiling_case& c : cases) {
        region r = world_fixture::quiet_region();
        // Only the no-reserve case gets 0 discovered, which makes depletion 0 / 0.
        r.convgas_discovered = c.produced == 0 && c.expected_ceil == 0 ? 0 : 1000;
        r.convgas_recoverable_frac = 0.5;
        r.convgas_produced = c.produced;
        r.convgas_production = c.last_production;
        r.convgas_production_ceil = 200;
        r.convgas_production_ceil_change_frac_prepeak = 1.5;
        r.convgas_production_ceil_change_frac_postpeak = 0.5;
        const region after = after_one_year(r);
        EXPECT_DOUBLE_EQ(after.convgas_production_ceil, c.expected_ceil) << c.what;
        // Quiet regions want no gas, so nothing is produced and the produced total stays as set.
        EXPECT_EQ(after.convgas_production, 0) << c.what;
        EXPECT_EQ(after.convgas_produced, c.produced) << c.what;
    }
}

TEST(SimulatedYear, PowerComesFromRenewablesFirstThenFuelOfAnotherRegion)
{
    // "buyer" wants energy from half solar and half coal; only "seller" has coal.
    region buyer = world_fixture::quiet_region();
    // Spread over the robots, this makes the agriculture energy need 100 at the start of the year.
    buyer.agriculture_energy_per_robot = 100.0 / buyer.agriculture_robots;
    buyer.energy_mix_solar = 0.5;
    buyer.solar_capacity_theoretical = 1000;
    buyer.solar_capacity_frac = 1;
    buyer.energy_mix_coal = 0.5;
    // With the other renewable shares at 0, solar and coal are the only sources in the mix.
    for (const auto mix : {&region::energy_mix_hydro, &region::energy_mix_wind, &region::energy_mix_tidal,
                           &region::energy_mix_fusion, &region::energy_mix_biomass, &region::energy_mix_geothermal})
        buyer.*mix = 0;
    // The buyer cannot mine coal, so its coal half must come from the seller.
    buyer.hardcoal_production_ceil = buyer.softcoal_production_ceil = 0;
    region seller = coal_region(1000, 0);
    // The seller needs no power itself, so all of its coal goes to the buyer.
    seller.energy_mix_coal = 0;
    seller.share_coal_from_hardcoal = 1;
    seller.share_coal_from_softcoal = 0;
    globe g;
    g.regions.emplace("buyer", buyer);
    g.regions.emplace("seller", seller);
    const unsigned sweeps = emissions::simulate_year(g);
    // Two regions take a shuffle draw, and the import needs more than one sweep.
    EXPECT_GT(sweeps, 1u);
    EXPECT_NE(g.rgen, std::minstd_rand());
    const region& b = g.regions.at("buyer");
    const region& s = g.regions.at("seller");
    const double demand = b.ideal_resource_demands[resource::energy];
    // Business as usual grew the robots a little.
    EXPECT_NEAR(demand, 100, 0.01);
    // Solar covers its half first, coal covers the rest, and the seller's coal exports equal
    // exactly what the buyer burned.
    EXPECT_DOUBLE_EQ(b.solar_generated, demand * 0.5);
    EXPECT_DOUBLE_EQ(b.energy_resources_consumed[resource::coal], demand * 0.5);
    EXPECT_DOUBLE_EQ(b.energy, demand);
    EXPECT_DOUBLE_EQ(s.resource_exports[resource::coal], b.energy_resources_consumed[resource::coal]);
    EXPECT_EQ(s.energy_resources_consumed[resource::coal], 0);
}

TEST(SimulatedYear, TransportTakesEnergyFromTheRegionItselfOnly)
{
    region r = world_fixture::quiet_region();
    // 50 units of local passenger transport, made entirely from energy, with solar capacity far
    // above the need.
    r.agriculture_transport_pers_local_per_robot = 50.0 / r.agriculture_robots;
    r.transport_pers_local_mix_energy = 1;
    r.energy_mix_solar = 1;
    r.solar_capacity_theoretical = 1e6;
    r.solar_capacity_frac = 1;
    const region after = after_one_year(r);
    const double demand = after.ideal_resource_demands[resource::transport_pers_local];
    EXPECT_NEAR(demand, 50, 0.01);
    EXPECT_DOUBLE_EQ(after.transport_pers_local, demand);
    // The whole demand is converted from energy, and that energy is booked among the region's own
    // exports.
    EXPECT_DOUBLE_EQ(after.transport_pers_local_transmuted_from[resource::energy], demand);
    EXPECT_DOUBLE_EQ(after.resource_exports[resource::energy], demand);
}

TEST(SimulatedYear, ManyYearsOfAPlanetStayFinite)
{
    // Twelve regions through thirty simulated and ended years: each year must settle in under 1000
    // sweeps, and the final globe must pass the finiteness check.
    globe g = world_fixture::plausible_globe(12);
    for (int year = 0; year < 30; ++year) {
        const unsigned sweeps = emissions::simulate_year(g);
        emissions::end_year(g);
        EXPECT_LT(sweeps, 1000u) << "year " << year;
    }
    planet_checks::expect_finite(g);
}

} // namespace
