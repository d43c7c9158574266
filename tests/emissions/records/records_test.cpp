/*
 * Checks the plain record types of the emissions model: the ten-element resource vector
 * new_resources with its construction, indexing and arithmetic, the perm/temp pair item, and the
 * starting and copied states of region and globe. expect_amounts is the shared check. It compares
 * lengths first and then every index, so a wrong-length result fails once instead of being read
 * out of range. The construction tests read ClogCapture's text to require a warning for a rejected
 * length and no warning for a good one.
 */
#include "emissions/records/globe.h"
#include "emissions/records/new_resources.h"
#include "emissions/records/region.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <valarray>

namespace {

using emissions::new_resources;

// ASSERT_EQ inside a void helper returns from the helper only, so the calling test keeps running
// but the index loop is skipped on a length mismatch.
void expect_amounts(const new_resources& r, const std::valarray<double>& expected)
{
    ASSERT_EQ(r.values().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(r[i], expected[i]) << "index " << i;
}

TEST(NewResources, DefaultIsTenZeros)
{
    expect_amounts(new_resources(), std::valarray<double>(0.0, 10));
}

TEST(NewResources, TenValuesAreCopiedWithoutWarning)
{
    const std::valarray<double> values = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ClogCapture log;
    new_resources r(values);
    expect_amounts(r, values);
    EXPECT_EQ(log.text(), "");
    // In the resource order, transport_frght_intl is index 9 and fueloil is index 4, so they hold
    // 10 and 5 here.
    EXPECT_EQ(r[emissions::resource::transport_frght_intl], 10);
    EXPECT_EQ(r[emissions::resource::fueloil], 5);
}

TEST(NewResources, WrongLengthIsLoggedAndGivesTenZeros)
{
    for (std::size_t length : {0, 9, 11}) {
        ClogCapture log;
        // Every element is 7, so any input copied through would show as nonzero where zeros are
        // required.
        new_resources r(std::valarray<double>(7.0, length));
        expect_amounts(r, std::valarray<double>(0.0, 10));
        EXPECT_NE(log.text().find("\tnew_resources created from a valarray of wrong length: " +
                                  std::to_string(length) + "\n"),
                  std::string::npos)
            << log.text();
    }
}

TEST(NewResources, ArithmeticIsElementWise)
{
    new_resources a(std::valarray<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const new_resources b(std::valarray<double>(0.5, 10));
    expect_amounts(a + b, {1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5, 10.5});
    expect_amounts(2.0 * a, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20});
    expect_amounts(a * 0.0, std::valarray<double>(0.0, 10));
    // operator[] hands back a writable element: water is index 1, and only that slot changes.
    a[emissions::resource::water] = -1;
    expect_amounts(a, {1, -1, 3, 4, 5, 6, 7, 8, 9, 10});
}

TEST(Item, ReadsTheTemporaryValueWhileItIsSet)
{
    emissions::item<int> tag;
    EXPECT_EQ(tag.current(), 0);
    tag.perm = 5;
    EXPECT_EQ(tag.current(), 5);
    tag.temp = 7;
    EXPECT_EQ(tag.current(), 7);
    // A temporary 0 still hides perm 5, because current() asks whether temp is set, not whether it
    // is nonzero; only reset() uncovers perm again.
    tag.temp = 0;
    EXPECT_EQ(tag.current(), 0);
    tag.temp.reset();
    EXPECT_EQ(tag.current(), 5);
}

TEST(Region, FreshRegion)
{
    const emissions::region r;
    EXPECT_EQ(r.support, 0.5);
    EXPECT_FALSE(r.banned);
    EXPECT_TRUE(r.tags.empty());
    EXPECT_TRUE(r.compatible_policies.empty());
    EXPECT_TRUE(r.card_scan.empty());
    for (const emissions::slot& s : r.slots) {
        EXPECT_FALSE(s.agent);
        EXPECT_FALSE(s.card);
    }
    for (const auto& history : r.slot_history)
        EXPECT_TRUE(history.empty());

    using emissions::region;
    // Pointers to data members let one loop require all twenty-one resource vectors to start as
    // ten zeros.
    for (new_resources region::*vector : {
             &region::resource_allocation, &region::resource_exports, &region::ideal_resource_demands,
             &region::ideal_agriculture_resource_demands, &region::ideal_commerce_resource_demands,
             &region::ideal_industry_resource_demands, &region::ideal_residential_resource_demands,
             &region::orig_resource_demands, &region::orig_agriculture_resource_demands,
             &region::orig_commerce_resource_demands, &region::orig_industry_resource_demands,
             &region::orig_residential_resource_demands, &region::agriculture_resource_allocation,
             &region::industry_resource_allocation, &region::commerce_resource_allocation,
             &region::residential_resource_allocation, &region::energy_resources_consumed,
             &region::transport_frght_local_transmuted_from, &region::transport_frght_intl_transmuted_from,
             &region::transport_pers_local_transmuted_from, &region::transport_pers_intl_transmuted_from})
        expect_amounts(r.*vector, std::valarray<double>(0.0, 10));
}

TEST(Region, CopiesAreIndependent)
{
    emissions::region a;
    a.industry_empw = 0.5;
    a.tags["played_card_1"].perm = 1;
    a.slots[5].agent = emissions::agent_info{"Ada", emissions::agent_info::death_info{}};
    a.resource_exports[emissions::resource::coal] = 3;

    // b is changed in a scalar, a map entry, an optional nested in a slot and a resource vector; a
    // keeps every old value, so a copy shares none of them.
    emissions::region b = a;
    b.industry_empw = 0;
    b.tags["played_card_1"].perm = 2;
    b.slots[5].agent->dead.reset();
    b.resource_exports[emissions::resource::coal] = 4;

    EXPECT_EQ(a.industry_empw, 0.5);
    EXPECT_EQ(a.tags["played_card_1"].perm, 1);
    EXPECT_TRUE(a.slots[5].agent->dead);
    EXPECT_EQ(a.resource_exports[emissions::resource::coal], 3);
}

TEST(Globe, GeneratorIsTheMinimalStandardOneFromStateOne)
{
    emissions::globe g;
    // From state 1 the first draw is the multiplier 48271, and the second is 48271 × 48271 mod
    // (2^31 − 1) = 182605794.
    EXPECT_EQ(g.rgen(), 48271u);
    EXPECT_EQ(g.rgen(), 182605794u);
    EXPECT_TRUE(g.regions.empty());
    EXPECT_TRUE(g.historical_emissions_co2.empty());
    EXPECT_FALSE(g.game_over);
}

TEST(Globe, CopyReplaysTheSameDraws)
{
    emissions::globe g;
    // Three draws are discarded before copying, so equal streams show that the advanced state is
    // copied rather than restarted.
    g.rgen.discard(3);
    emissions::globe copy = g;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(g.rgen(), copy.rgen());
}

} // namespace
