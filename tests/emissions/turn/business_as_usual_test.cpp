// Business as usual: robots, sector shares, households, and the cut-back to
// the year's allocation; the demands with transport and power fuel.

#include "emissions/region_fixture.h"
#include "emissions/turn/business_as_usual.h"
#include "emissions/world_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <valarray>

namespace {

using emissions::region;
using emissions::region_entry;
namespace resource = emissions::resource;

// Inputs of one grow_robots call and the robot count it should leave; the other arguments, 10
// workers and base growth 1.05, are fixed in the loop.
struct robot_case {
    const char* what;
    double growth_ceil;
    double max_robotspw;
    double confidence;
    double threshold;
    double width;
    double expected_robots;
};

TEST(GrowRobots, GrowthDampingAndCeilings)
{
    // 100 robots, 10 workers: 10 robots per worker; base growth 1.05.
    const robot_case cases[] = {
        {"below the threshold: (b - 1) k + 1", 10, 1e9, 1, 20, 4, 105},
        {"half-way through the damping width", 10, 1e9, 1, 8, 4, 102.5},
        {"beyond threshold plus width: the least growth", 10, 1e9, 1, 5, 2, 100.005},
        {"confidence 0: no growth and no damping", 10, 1e9, 0, 5, 2, 100},
        {"negative confidence shrinks", 10, 1e9, -1, 5, 2, 95},
        {"within the largest robots per worker", 10, 10.2, 1, 20, 4, 102},
        {"within the growth ceiling", 1.01, 1e9, 1, 20, 4, 101},
    };
    for (const robot_case& c : cases) {
        double robots = 100;
        double reduction = 2;
        // With threshold 8 and width 4, 10 robots per worker lie half-way through the damping,
        // halving the 0.05 growth to 102.5; with threshold 5 and width 2 the damping is complete
        // and growth falls to 1.00005, while negative confidence still shrinks by the full 5%.
        emissions::grow_robots(robots, reduction, c.growth_ceil, c.max_robotspw, 10, 1.05, c.confidence, c.threshold,
                               c.width);
        // The caps bind last: 10.2 robots per worker × 10 workers = 102, and a growth ceiling of
        // 1.01 gives 101.
        EXPECT_DOUBLE_EQ(robots, c.expected_robots) << c.what;
        // The reduction scales by the same factor as the robots, e.g. 2 × 105 / 100 = 2.1.
        EXPECT_DOUBLE_EQ(reduction, c.expected_robots / 100 * 2) << c.what;
    }
}

TEST(GrowRobots, NoRobotsStayNone)
{
    double robots = 0;
    double reduction = 1;
    emissions::grow_robots(robots, reduction, 2, 1e9, 10, 1.05, 1, 5, 2);
    EXPECT_EQ(robots, 0);
    // With no robots the factor new / old is 0 / 0, so the reduction becomes NaN while the count
    // stays 0.
    EXPECT_TRUE(std::isnan(reduction));
}

TEST(RegionResourceDemands, TransportAndPowerStationsAddTheirFuel)
{
    region r = world_fixture::quiet_region();
    r.agriculture_transport_pers_local_per_robot = 1e-5;
    r.agriculture_energy_per_robot = 2e-5;
    r.transport_pers_local_mix_energy = 0.1;
    r.transport_pers_intl_mix_energy = 0.2;
    r.transport_frght_local_mix_energy = 0.3;
    r.transport_frght_intl_mix_energy = 0.4;
    r.transport_pers_local_mix_fueloil = 0.5;
    r.transport_frght_intl_mix_fueloil = 0.25;
    r.energy_mix_uranium = 0.1;
    r.energy_mix_coal = 0.2;
    r.energy_mix_gas = 0.3;
    r.energy_mix_fueloil = 0.4;
    r.energy_uranium_efficiency = 2;
    r.energy_coal_efficiency = 4;
    r.energy_gas_efficiency = 1;
    r.energy_fueloil_efficiency = 0.5;
    const emissions::new_resources consumer = r.consumer_resource_demands();
    // The expectations count a further 10 of each transport kind beyond the consumer demands, and
    // 10 more energy when sizing power fuel; only local personal transport also has a consumer
    // part, from the agriculture attribute above.
    const double local = consumer[resource::transport_pers_local] + 10;
    const double energy = consumer[resource::energy] + local * 0.1 + 10 * 0.2 + 10 * 0.3 + 10 * 0.4;
    const double fueloil = local * 0.5 + 10 * 0.25;
    // Transport adds amount × energy mix to energy and amount × fueloil mix to fueloil; each power
    // fuel then takes (energy + 10) × its mix share / its efficiency, e.g. coal (E + 10) × 0.2 /
    // 4.
    const emissions::new_resources d = emissions::region_resource_demands(r);
    EXPECT_DOUBLE_EQ(d[resource::energy], energy);
    EXPECT_DOUBLE_EQ(d[resource::uranium], (energy + 10) * 0.1 / 2);
    EXPECT_DOUBLE_EQ(d[resource::coal], (energy + 10) * 0.2 / 4);
    EXPECT_DOUBLE_EQ(d[resource::gas], (energy + 10) * 0.3 / 1);
    EXPECT_DOUBLE_EQ(d[resource::fueloil], fueloil + (energy + 10) * 0.4 / 0.5);
    // Water and the four transport entries come back as the consumer demands, unchanged by the
    // fuel that serves transport.
    for (const auto k : {resource::water, resource::transport_pers_local, resource::transport_frght_local,
                         resource::transport_pers_intl, resource::transport_frght_intl})
        EXPECT_EQ(d[k], consumer[k]) << k;
}

// A region of 400 million workers at `gpc` a head, with a few robots and a
// biofuel capacity, so that every quantity of business as usual is a number.
region_entry economy(double gpc)
{
    // Growth ceiling 2 and a million robots per worker keep the robot caps out of reach, and the
    // expected GDP per head equals the actual one, so the expectation is met.
    region r = fixture::region_with_gdp_per_capita(gpc);
    r.agriculture_robots = r.industry_robots = r.commerce_robots = 1000;
    r.agriculture_robot_reduction = r.industry_robot_reduction = r.commerce_robot_reduction = 1;
    r.agriculture_robot_growth_ceil = r.industry_robot_growth_ceil = r.commerce_robot_growth_ceil = 2;
    r.agriculture_max_robotspw = r.industry_max_robotspw = r.commerce_max_robotspw = 1e6;
    r.biofuel_capacity = 1;
    r.growthconfidence_ceiling_base = 1;
    r.bau_expected_gdppc = gpc;
    r.agriculture_ringfencing_limit = 0.07;
    r.residential_pph = 3;
    return {"north", r};
}

TEST(Bau, ARichRegionKeepsItsSharesAndGrowsRobotsOfTheLastStage)
{
    region_entry entry = economy(50000);
    emissions::bau(entry);
    const region& r = entry.second;
    EXPECT_EQ(r.agriculture_size_ratio, 0.5);
    EXPECT_EQ(r.industry_size_ratio, 0.25);
    EXPECT_EQ(r.commerce_size_ratio, 0.25);
    EXPECT_EQ(r.residential_pph, 3);
    // Confidence 1, few robots per worker: the stage-4 base growth.
    EXPECT_DOUBLE_EQ(r.agriculture_robots, 1060);
    // Agriculture grows 6% and the other sectors 1.5%, and the next expectation is set 1% above
    // the GDP per head just reached.
    EXPECT_DOUBLE_EQ(r.commerce_robots, 1015);
    EXPECT_DOUBLE_EQ(r.industry_robots, 1015);
    EXPECT_DOUBLE_EQ(r.bau_expected_gdppc, 1.01 * r.gdp_per_capita());
}

TEST(Bau, AgricultureShrinksAsTheRegionGrowsRicher)
{
    region_entry entry = economy(10000);
    const double g0 = entry.second.gdp_per_capita();
    emissions::bau(entry);
    const region& r = entry.second;
    // At a GDP per head of about 10000, a = 0.75 e^−0.9 + 0.01 ≈ 0.315 and f = 0.2 + 0.6 (1 −
    // e^−0.7) ≈ 0.502, leaving about 0.183 for industry.
    const double a = 0.75 * std::exp(-0.00009 * g0) + 0.01;
    const double f = 0.2 + 0.6 * (1 - std::exp(0.1 - 0.00008 * g0));
    EXPECT_DOUBLE_EQ(r.agriculture_size_ratio, a);
    EXPECT_DOUBLE_EQ(r.industry_size_ratio, 1 - a - f);
    EXPECT_DOUBLE_EQ(r.commerce_size_ratio, f);
}

TEST(Bau, AgricultureStaysWhenTheRegionCouldNotFeedItself)
{
    region_entry entry = economy(600);
    emissions::bau(entry);
    // At 600 a head the shares set by the fixture come back unchanged.
    EXPECT_EQ(entry.second.agriculture_size_ratio, 0.5);
    EXPECT_EQ(entry.second.industry_size_ratio, 0.25);
    EXPECT_EQ(entry.second.commerce_size_ratio, 0.25);
}

TEST(Bau, RingFencedAgricultureIsKeptButTheSharesAreNormalised)
{
    region_entry entry = economy(10000);
    region& r = entry.second;
    r.agriculture_size_ratio = 0.05;
    r.industry_size_ratio = 0.6;
    r.commerce_size_ratio = 0.6;
    emissions::bau(entry);
    // Agriculture at 0.05 is under the 0.07 ring-fencing limit and is kept; the three shares add
    // to 1.25 and each is divided by it: 0.04, 0.48 and 0.48.
    EXPECT_DOUBLE_EQ(r.agriculture_size_ratio, 0.05 / 1.25);
    EXPECT_DOUBLE_EQ(r.industry_size_ratio, 0.6 / 1.25);
    EXPECT_DOUBLE_EQ(r.commerce_size_ratio, 0.6 / 1.25);
}

TEST(Bau, HouseholdsShrinkInTheMiddleStages)
{
    region_entry entry = economy(10000);
    emissions::bau(entry);
    // At 10000 a head, 3 people per house fall by 0.05 in one call.
    EXPECT_DOUBLE_EQ(entry.second.residential_pph, 3 - 0.05);
}

TEST(Bau, AMissedExpectationLowersConfidence)
{
    // 0.95 of the expectation: confidence 10 × (0.95 − 0.9) = 0.5, so the
    // minimum robots per worker stay, and robots grow at half the base rate.
    region_entry entry = economy(50000);
    entry.second.bau_expected_gdppc = entry.second.gdp_per_capita() / 0.95;
    entry.second.agriculture_min_robotspw = 0.5;
    emissions::bau(entry);
    EXPECT_EQ(entry.second.agriculture_min_robotspw, 0.5);
    // Half the 6% stage growth: 1000 × 1.03.
    EXPECT_NEAR(entry.second.agriculture_robots, 1030, 1e-9);
}

// A region whose agriculture ideally needs 100 units, with 1000 robots.
region_entry supplied(double allocated)
{
    region_entry entry = economy(50000);
    region& r = entry.second;
    r.ideal_agriculture_resource_demands[resource::energy] = 60;
    r.ideal_agriculture_resource_demands[resource::water] = 40;
    // Ideal demand is 60 + 40 = 100 and water is fully supplied, so the energy allocation sets the
    // supplied share: 10 allocated gives (10 + 40) / 100 = 0.5.
    r.agriculture_resource_allocation[resource::energy] = allocated;
    r.agriculture_resource_allocation[resource::water] = 40;
    // A tiny minimum of robots per worker, so no sector sheds workers unless a test raises it.
    r.agriculture_min_robotspw = 1e-6;
    r.industry_min_robotspw = r.commerce_min_robotspw = 1e-6;
    return entry;
}

TEST(UnemploymentAsUsual, ShortSupplyIdlesRobots)
{
    region_entry entry = supplied(10);
    emissions::unemployment_as_usual(entry);
    // 1000 robots × 0.5 supplied = 500, and the reduction records the same 0.5.
    EXPECT_DOUBLE_EQ(entry.second.agriculture_robots, 500);
    EXPECT_DOUBLE_EQ(entry.second.agriculture_robot_reduction, 0.5);
    // Enough robots per worker everywhere: no sector sheds workers.
    EXPECT_EQ(entry.second.agriculture_size_ratio, 0.5);
    EXPECT_EQ(entry.second.industry_size_ratio, 0.25);
}

TEST(UnemploymentAsUsual, ASectorThatNeedsNothingKeepsItsRobots)
{
    region_entry entry = economy(50000);
    emissions::unemployment_as_usual(entry);
    // No ideal demands are set, so nothing falls short and robots and reduction are untouched.
    EXPECT_EQ(entry.second.industry_robots, 1000);
    EXPECT_EQ(entry.second.industry_robot_reduction, 1);
}

TEST(UnemploymentAsUsual, TooFewRobotsPerWorkerShedWorkers)
{
    // Fully supplied, but 1e8 robots for 2e8 workers, below 1 robot per worker.
    region_entry entry = supplied(60);
    region& r = entry.second;
    r.agriculture_robots = 1e8;
    r.agriculture_min_robotspw = 1;
    const double able = r.population_working_age_able();
    emissions::unemployment_as_usual(entry);
    EXPECT_DOUBLE_EQ(r.agriculture_robots, 1e8);
    // The sector keeps only the workers its robots need at the minimum of 1 a worker: 1e8 workers
    // out of all able people of working age.
    EXPECT_DOUBLE_EQ(r.agriculture_size_ratio, 1e8 / 1.0 / able);
    EXPECT_EQ(r.industry_size_ratio, 0.25);
}

TEST(UnemploymentAsUsual, WorkingAgesOutsideTheCohortsCountWithinThem)
{
    // A NaN working age counts from 0, a retirement age beyond 100 up to the
    // last cohort; a reversed band is empty and counts 1.
    const struct {
        double working_age;
        double retirement_age;
        double able;
    } cases[] = {
        {std::nan(""), 1e9, std::floor((1 - 0.0) * 4e8)},
        {70, 20, 1},
    };
    // A NaN working age with retirement 1e9 counts all 4e8 as able, so 0.1 / 4e8 is raised to the
    // 0.01 floor; the reversed band counts 1, giving 0.1.
    for (const auto& c : cases) {
        region_entry entry = supplied(60);
        region& r = entry.second;
        r.incapacity_frac_base = 0;
        r.working_age = c.working_age;
        r.retirement_age = c.retirement_age;
        r.agriculture_robots = 1e8;
        r.agriculture_min_robotspw = 1e9;
        ClogCapture quiet;
        emissions::unemployment_as_usual(entry);
        // Before the limits: 1e8 robots at 1e9 a worker need 0.1 workers.
        EXPECT_DOUBLE_EQ(r.agriculture_size_ratio, std::max(0.01, 1e8 / 1e9 / c.able)) << c.working_age;
    }
}

TEST(UnemploymentAsUsual, HouseholdsFollowTheResidentialSupply)
{
    region_entry entry = economy(50000);
    region& r = entry.second;
    const double houses = r.residential_houses();
    r.ideal_residential_resource_demands[resource::energy] = houses * 2;
    r.residential_resource_allocation[resource::energy] = houses;
    r.residential_house_nonreduction = 0.8;
    emissions::unemployment_as_usual(entry);
    // Half the ideal residential energy is allocated, so the house non-reduction of 0.8 is
    // multiplied by 0.5 to give 0.4.
    EXPECT_DOUBLE_EQ(r.residential_house_nonreduction, 0.4);
}

} // namespace
