/*
 * Checks tag_map::find_ns, which returns an iterator pair over the tags whose namespace, the part
 * of a name before its first "_", matches the namespace of the query, in name order. The helper
 * names collects the keys of that range, and each case fills a fresh map and compares. The second
 * test writes through the range to show its iterators are mutable.
 */
#include "emissions/records/item.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ns_case {
    std::vector<std::string> tags;
    std::string ns;
    std::vector<std::string> expected;
};

std::vector<std::string> names(const emissions::tag_map& tags, const std::string& ns)
{
    std::vector<std::string> found;
    const auto range = tags.find_ns(ns);
    for (auto it = range.first; it != range.second; ++it)
        found.push_back(it->first);
    return found;
}

TEST(TagNamespace, FindsEveryTagOfTheNamespaceInNameOrder)
{
    const std::vector<ns_case> cases = {
        {{"justplayed_card_3", "played_card_3", "played_dealer_2", "playedx_1"},
         "played",
         {"played_card_3", "played_dealer_2"}},
        {{}, "played", {}},
        {{"justplayed_card_3", "playedx_1"}, "played", {}},
        // A name without "_" has no namespace.
        {{"played", "played_card_1"}, "played", {"played_card_1"}},
        // Only the part before the first "_" of the query is its namespace.
        {{"played_card_1", "played_dealer_1"}, "played_card", {"played_card_1", "played_dealer_1"}},
        // Namespaces that extend another one by a character below "_".
        {{"ab2_y", "ab_x", "abA_z", "ab-_w"}, "ab", {"ab_x"}},
        {{"ab2_y", "ab_x", "ab_y"}, "ab2", {"ab2_y"}},
        {{"_lead", "a_b"}, "", {"_lead"}},
    };
    for (const ns_case& c : cases) {
        emissions::tag_map tags;
        for (const std::string& name : c.tags)
            tags[name].perm = 1;
        EXPECT_EQ(names(tags, c.ns), c.expected) << "namespace '" << c.ns << "'";
    }
}

TEST(TagNamespace, RangeAllowsChangingTheTags)
{
    emissions::tag_map tags;
    tags["ab_x"].perm = 1;
    tags["ab2_y"].perm = 1;
    const auto range = tags.find_ns("ab");
    for (auto it = range.first; it != range.second; ++it)
        it->second.temp = 9;
    // Setting temp to 9 makes current() report 9 for ab_x, while ab2_y, outside namespace "ab",
    // keeps its permanent 1.
    EXPECT_EQ(tags["ab_x"].current(), 9);
    EXPECT_EQ(tags["ab2_y"].current(), 1);
}

} // namespace
