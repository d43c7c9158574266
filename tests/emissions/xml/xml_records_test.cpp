// The saved form of regions, globes and the turn records they hold: element
// names and order, round trips and class versions.

#include "xml_support.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

using strings = std::vector<std::string>;

// The region's elements in the saved order, listed here by hand: the
// resource vectors and trackers apart from the attribute table.
strings region_element_names()
{
    // The order matters: the first region test compares this whole list with the written children
    // one by one, so moving a member in the region's save code means moving its name here too.
    strings names = {"ages",
                     "abandoned",
                     "banned",
                     "support",
                     "tags",
                     "resource_allocation",
                     "resource_exports",
                     "orig_resource_demands",
                     "orig_agriculture_resource_demands",
                     "orig_commerce_resource_demands",
                     "orig_industry_resource_demands",
                     "orig_residential_resource_demands",
                     "ideal_resource_demands",
                     "ideal_agriculture_resource_demands",
                     "ideal_commerce_resource_demands",
                     "ideal_industry_resource_demands",
                     "ideal_residential_resource_demands",
                     "agriculture_resource_allocation",
                     "industry_resource_allocation",
                     "commerce_resource_allocation",
                     "residential_resource_allocation",
                     "energy_resources_consumed",
                     "transport_frght_local_transmuted_from",
                     "transport_frght_intl_transmuted_from",
                     "transport_pers_local_transmuted_from",
                     "transport_pers_intl_transmuted_from",
                     "emissions_dump_co2",
                     "compatible_policies",
                     "slots",
                     "slot_history",
                     "card_scan",
                     "last_turn_emissions"};
    // The attribute rows follow last_turn_emissions, in the table's own order.
    for (const auto& row : emissions::region_attrs)
        names.push_back(row.name);
    // Five endowment ceilings, such as last_gas_endowment_production_ceil, close the region.
    for (const char* fuel : {"uranium", "water", "coal", "gas", "fueloil"})
        names.push_back(std::string("last_") + fuel + "_endowment_production_ceil");
    return names;
}

// The three attribute rows that regions of class version 5 and older lack.
std::string without_bio_empu(std::string text)
{
    // Each row is cut from its start tag through its end tag, and the whitespace before the start
    // tag is left in place.
    for (const std::string name : {"bio1_empu", "bio2_empu", "bio3_empu"}) {
        const std::size_t start = xml::find_tag(text, name);
        // The end tag `</name>` is name.size() + 3 characters long, so for bio1_empu (9 letters)
        // the erase reaches 12 characters past where its end tag begins.
        text.erase(start, text.find("</" + name + ">", start) + name.size() + 3 - start);
    }
    return text;
}

TEST(XmlRegion, WritesItsElementsInTheSavedOrder)
{
    // filled_region gives every element a value of its own, so order and round-trip checks can
    // tell the elements apart.
    const std::string text = xml::write("region", xml::filled_region());
    const strings names = xml::children(text, {"region"});
    // 32 hand-listed names, one per attribute row and five ceilings make 450, so region_attrs
    // holds 413 rows.
    EXPECT_EQ(names.size(), 450u);
    EXPECT_EQ(names, region_element_names());
    // The root region carries class_id 0 and class version 6.
    EXPECT_NE(text.find("<region class_id=\"0\" tracking_level=\"0\" version=\"6\">"), std::string::npos);
    // The three bio rows sit between gtl_production_ceil and solar_generated, and these are the
    // rows the version 5 test cuts out.
    EXPECT_NE(text.find("</gtl_production_ceil>\n\t<bio1_empu>"), std::string::npos);
    EXPECT_NE(text.find("</bio3_empu>\n\t<solar_generated>"), std::string::npos);
    // filled_region sets row i to i + 0.25, so 0.25 marks fund_contribution as row 0 and 412.25
    // marks the tox row as row 412, the last of 413.
    EXPECT_EQ(xml::content(text, "fund_contribution"), "0.25");
    EXPECT_EQ(xml::content(text, "tox_transport_frght_intl_to_commerce"), "412.25");
}

TEST(XmlRegion, FixedSizeArraysHoldOnlyTheirEntries)
{
    const std::string text = xml::write("region", xml::filled_region());
    // Fixed-size arrays write one item per entry and no count or item_version: 101 ages, and 6
    // slots and 6 slot histories.
    EXPECT_EQ(xml::children(text, {"region", "ages"}), strings(101, "item"));
    EXPECT_EQ(xml::children(text, {"region", "slots"}), strings(6, "item"));
    EXPECT_EQ(xml::children(text, {"region", "slot_history"}), strings(6, "item"));
    // A slot holds two optionals, agent and card, and the card's value has four fields.
    EXPECT_EQ(xml::children(text, {"region", "slots", "item"}), (strings{"agent", "card"}));
    EXPECT_EQ(xml::children(text, {"region", "slots", "item", "card", "value"}),
              (strings{"id", "turns", "paused", "stalled"}));
}

TEST(XmlRegion, ReadsBackEveryElement)
{
    const emissions::region original = xml::filled_region();
    const std::string text = xml::write("region", original);
    // Reading the text and writing it again gives the same text only if every element was read
    // back into its member.
    EXPECT_EQ(xml::rewrite<emissions::region>(text, "region"), text);

    emissions::region read;
    xml::read(text, "region", read);
    EXPECT_EQ(read.ages, original.ages);
    EXPECT_TRUE(read.abandoned);
    EXPECT_EQ(read.tags.at("flood_1").temp, 7);
    EXPECT_EQ(read.resource_exports[emissions::resource::transport_frght_intl],
              original.resource_exports[emissions::resource::transport_frght_intl]);
    // Every attribute row is compared through its member pointer, and the row name labels any
    // failure.
    for (const auto& row : emissions::region_attrs)
        EXPECT_EQ(read.*row.member, original.*row.member) << row.name;
    EXPECT_EQ(read.compatible_policies, original.compatible_policies);
    // The ASSERT ends the test before the death record is dereferenced if it was not read.
    ASSERT_TRUE(read.slots[5].agent && read.slots[5].agent->dead);
    EXPECT_EQ(read.slots[5].agent->dead->cancelled_card, 11u);
    EXPECT_EQ(read.slot_history, original.slot_history);
    ASSERT_EQ(read.card_scan.size(), 1u);
    EXPECT_EQ(read.card_scan[0].results.r_attr, original.card_scan[0].results.r_attr);
    EXPECT_EQ(read.last_gas_endowment_production_ceil, 3.0);
}

TEST(XmlRegion, OlderVersionWithoutBioEmpuReadsThemAsZero)
{
    const emissions::region original = xml::filled_region();
    // Cutting the rows and lowering the version to 5 gives the form an older save holds; replace
    // changes only the first version attribute, which is the region's own.
    const std::string text = xml::replace(without_bio_empu(xml::write("region", original)), "version=\"6\"",
                                          "version=\"5\"");
    // This is the 450 elements less the three bio rows.
    ASSERT_EQ(xml::children(text, {"region"}).size(), 447u);

    emissions::region read;
    // Starting at 7 shows that the read sets the missing rows to zero rather than leaving them as
    // they were.
    read.bio1_empu = read.bio2_empu = read.bio3_empu = 7;
    xml::read(text, "region", read);
    for (const auto& row : emissions::region_attrs) {
        const bool bio_empu = row.member == &emissions::region::bio1_empu ||
                              row.member == &emissions::region::bio2_empu ||
                              row.member == &emissions::region::bio3_empu;
        // Only the three bio rows read as zero; every other row keeps its filled value.
        EXPECT_EQ(read.*row.member, bio_empu ? 0.0 : original.*row.member) << row.name;
    }

    // Version 6 needs the three rows; version 5 may not hold them.
    emissions::region ignored;
    // A version 6 region without the rows is refused, and so is a version 5 region that still
    // holds them.
    EXPECT_THROW(xml::read(without_bio_empu(xml::write("region", original)), "region", ignored),
                 boost::archive::archive_exception);
    EXPECT_THROW(xml::read(xml::replace(xml::write("region", original), "version=\"6\"", "version=\"5\""), "region",
                           ignored),
                 boost::archive::archive_exception);
}

// Replaces the first class version `from` in the written form of `value`.
template <class T>
void expect_version_refused(const char* name, const T& value, const std::string& from, const std::string& to)
{
    const std::string text = xml::write(name, value);
    // The ASSERT names the missing `from` before the read can run on unchanged text.
    ASSERT_NE(text.find(from), std::string::npos) << from;
    T read{};
    try {
        xml::read(xml::replace(text, from, to), name, read);
        // This is reached only when the raised version was accepted.
        ADD_FAILURE() << name << " with " << to << " was read";
    } catch (const boost::archive::archive_exception& e) {
        // Any other archive error, for example a parse failure caused by the edit, fails here.
        EXPECT_EQ(e.code, boost::archive::archive_exception::unsupported_class_version) << e.what();
    }
}

TEST(XmlVersions, NewerClassVersionsAreRefused)
{
    // Each record is written, its first matching class version is raised by one, and the read must
    // stop; region is at 6, globe at 1, and tags and slot at 0.
    expect_version_refused("region", emissions::region(), "version=\"6\"", "version=\"7\"");
    expect_version_refused("globe", emissions::globe(), "version=\"1\"", "version=\"2\"");
    // The agent comes from slot 5, whose death record is set, so its text holds a version 1 to
    // raise.
    expect_version_refused("agent", xml::filled_region().slots[5].agent.value(), "version=\"1\"",
                           "version=\"2\"");
    expect_version_refused("tags", emissions::tag_map(), "version=\"0\"", "version=\"1\"");
    expect_version_refused("slot", emissions::slot(), "version=\"0\"", "version=\"1\"");
}

TEST(XmlVersions, OlderGlobeAndDeathRecordsReadAlike)
{
    emissions::globe g;
    g.start_year = 1990;
    emissions::globe read;
    // A globe marked version 0 still reads start_year.
    xml::read(xml::replace(xml::write("globe", g), "version=\"1\"", "version=\"0\""), "globe", read);
    EXPECT_EQ(read.start_year, 1990);

    const emissions::agent_info dead = xml::filled_region().slots[5].agent.value();
    const std::string text = xml::write("agent", dead);
    // The first version 1 attribute becomes 0; `version="1"` is 11 characters long, so the two
    // substrings join around the new attribute.
    const std::size_t death = text.find("version=\"1\"");
    emissions::agent_info agent;
    xml::read(text.substr(0, death) + "version=\"0\"" + text.substr(death + 11), "agent", agent);
    ASSERT_TRUE(agent.dead);
    // The version 0 death record yields the same turns, killer card and cancelled card as version
    // 1.
    EXPECT_EQ(agent.dead->turns, 4u);
    EXPECT_EQ(agent.dead->killer_card, 9u);
    EXPECT_EQ(agent.dead->cancelled_card, 11u);
}

TEST(XmlGlobe, WritesItsElementsInTheSavedOrderAndReadsThemBack)
{
    emissions::globe g;
    g.cached_climate_tanomaly = 0.5;
    g.forcing_modifier = -1.25;
    // One draw after seeding moves the state off the seed, so the round trip is checked on a later
    // state.
    g.rgen.seed(77);
    g.rgen();
    g.tags["carbon_tax"].perm = 1;
    for (const char* name : {"Africa", "Europe", "Oceania"})
        g.regions[name] = xml::filled_region();
    // Oceania differs from the others, so the read can be checked against the right key.
    g.regions["Oceania"].support = 0.9;
    g.historical_emissions_co2 = {1.5, 2.5};
    g.historical_forcing = {0.1};
    g.start_year = 1990;
    g.card_scan.resize(2);
    // card_scan[0] stays default, so the list holds one record with an empty failure reason and
    // one with a tag.
    g.card_scan[1].failure_reason = emissions::failure_reason{"needs_funds"};
    g.game_over = emissions::game_over_info{12, 3};

    const std::string text = xml::write("globe", g);
    // These are the globe's thirteen children in saved order, from rgen to forcing_modifier.
    EXPECT_EQ(xml::children(text, {"globe"}),
              (strings{"rgen", "tags", "regions", "historical_emissions_co2", "historical_forcing", "start_year",
                       "card_scan", "game_over", "cached_climate_tanomaly", "cached_climate_tanomaly_delta",
                       "cached_climate_ppmv", "score", "forcing_modifier"}));
    // Each map entry is an item made of first (the key) and second (the region).
    EXPECT_EQ(xml::children(text, {"globe", "regions", "item"}), (strings{"first", "second"}));
    EXPECT_EQ(xml::children(text, {"globe", "game_over", "value"}), (strings{"card_id", "priority"}));
    // Equal texts after a read and rewrite show that every globe element came back.
    EXPECT_EQ(xml::rewrite<emissions::globe>(text, "globe"), text);

    emissions::globe read;
    xml::read(text, "globe", read);
    ASSERT_EQ(read.regions.size(), 3u);
    EXPECT_EQ(read.regions.at("Oceania").support, 0.9);
    EXPECT_EQ(read.forcing_modifier, -1.25);
    ASSERT_TRUE(read.game_over);
    EXPECT_EQ(read.game_over->card_id, 12u);
    EXPECT_EQ(read.card_scan[1].failure_reason->tag, "needs_funds");
    // The read generator and the original give the same next two draws, so the state itself was
    // restored.
    EXPECT_EQ(read.rgen(), g.rgen());
    EXPECT_EQ(read.rgen(), g.rgen());
}

TEST(XmlTurnRecords, CardScanRecordsAndEffectResultsKeepTheirForm)
{
    emissions::card_scan_result_record held;
    held.card = 4;
    // With only card set, the optional failure_reason writes just its initialized flag, and each
    // empty results list writes only count and item_version.
    std::string text = xml::write("record", held);
    EXPECT_EQ(xml::children(text, {"record"}),
              (strings{"card", "turn", "dealer", "failure_reason", "results", "economic_cost"}));
    EXPECT_EQ(xml::children(text, {"record", "failure_reason"}), strings{"initialized"});
    EXPECT_EQ(xml::children(text, {"record", "results"}), (strings{"r_tag", "g_tag", "r_attr", "g_attr"}));
    for (const std::string list : {"r_tag", "g_tag", "r_attr", "g_attr"})
        EXPECT_EQ(xml::children(text, {"record", "results", list}), (strings{"count", "item_version"})) << list;

    emissions::card_scan_result_record failed;
    failed.card = 5;
    failed.dealer = 2;
    failed.failure_reason = emissions::failure_reason{"too_poor"};
    // One g_tag pair and one g_attr pair make those two lists non-empty.
    failed.results.g_tag.push_back({"war", {0, 1}});
    failed.results.g_attr.push_back({"score", {10, 9.5}});
    text = xml::write("record", failed);
    // A set optional adds item_version and value, and the failure reason's value holds a single
    // field, tag.
    EXPECT_EQ(xml::children(text, {"record", "failure_reason"}), (strings{"initialized", "item_version", "value"}));
    EXPECT_EQ(xml::children(text, {"record", "failure_reason", "value"}), strings{"tag"});
    EXPECT_EQ(xml::children(text, {"record", "results", "g_tag", "item"}), (strings{"first", "second"}));
    // Each g_tag item is a pair whose second is itself a pair.
    EXPECT_EQ(xml::children(text, {"record", "results", "g_tag", "item", "second"}), (strings{"first", "second"}));

    emissions::card_scan_result_record read;
    xml::read(text, "record", read);
    EXPECT_EQ(read.card, 5u);
    EXPECT_EQ(read.dealer, 2u);
    // turn and economic_cost were never set, so they read back empty.
    EXPECT_FALSE(read.turn);
    EXPECT_EQ(read.failure_reason->tag, "too_poor");
    EXPECT_EQ(read.results.g_tag, failed.results.g_tag);
    EXPECT_EQ(read.results.g_attr, failed.results.g_attr);
    EXPECT_FALSE(read.economic_cost);
}

TEST(XmlTurnRecords, EmptySlotsWriteTwoUnsetValues)
{
    // A default slot has neither agent nor card, so each writes only initialized.
    const std::string text = xml::write("slot", emissions::slot());
    EXPECT_EQ(xml::children(text, {"slot", "agent"}), strings{"initialized"});
    EXPECT_EQ(xml::children(text, {"slot", "card"}), strings{"initialized"});
    // Reading over slot 0 of filled_region, which has both set, shows that the read clears them.
    emissions::slot read = xml::filled_region().slots[0];
    xml::read(text, "slot", read);
    EXPECT_FALSE(read.agent);
    EXPECT_FALSE(read.card);
}

} // namespace
