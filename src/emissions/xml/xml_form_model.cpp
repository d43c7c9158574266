// The XML form of the model records: resource vectors, tags, regions and the
// globe. Element names and order are the saved-game format.

#include "emissions/records/attr_tables.h"
#include "emissions/xml/detail/xml_instantiate.h"

#include <iterator>
#include <map>
#include <string>

namespace emissions {

namespace {

using boost::serialization::make_nvp;

// Pairs an element name with a pointer to the region member it holds, so a table drives the loop
// in serialize and the table's order is the order in the file.
template <class Value>
struct region_element {
    const char* name;
    Value region::*member;
};

// Stringizes the member's own name, so renaming a member renames its element and breaks reading of
// existing saved games.
#define VRDN_REGION_ELEMENT(name) {#name, &region::name}

// The region's resource vectors, in the order they are written: the "orig_"
// demands before the "ideal_" ones, the sector allocations as agriculture,
// industry, commerce, residential.
constexpr region_element<new_resources> resource_vectors[] = {
    VRDN_REGION_ELEMENT(resource_allocation),
    VRDN_REGION_ELEMENT(resource_exports),
    VRDN_REGION_ELEMENT(orig_resource_demands),
    VRDN_REGION_ELEMENT(orig_agriculture_resource_demands),
    VRDN_REGION_ELEMENT(orig_commerce_resource_demands),
    VRDN_REGION_ELEMENT(orig_industry_resource_demands),
    VRDN_REGION_ELEMENT(orig_residential_resource_demands),
    VRDN_REGION_ELEMENT(ideal_resource_demands),
    VRDN_REGION_ELEMENT(ideal_agriculture_resource_demands),
    VRDN_REGION_ELEMENT(ideal_commerce_resource_demands),
    VRDN_REGION_ELEMENT(ideal_industry_resource_demands),
    VRDN_REGION_ELEMENT(ideal_residential_resource_demands),
    VRDN_REGION_ELEMENT(agriculture_resource_allocation),
    VRDN_REGION_ELEMENT(industry_resource_allocation),
    VRDN_REGION_ELEMENT(commerce_resource_allocation),
    VRDN_REGION_ELEMENT(residential_resource_allocation),
    VRDN_REGION_ELEMENT(energy_resources_consumed),
    VRDN_REGION_ELEMENT(transport_frght_local_transmuted_from),
    VRDN_REGION_ELEMENT(transport_frght_intl_transmuted_from),
    VRDN_REGION_ELEMENT(transport_pers_local_transmuted_from),
    VRDN_REGION_ELEMENT(transport_pers_intl_transmuted_from),
};
// Adding or dropping a vector fails the build until this count changes with it, which makes a
// change to the saved form deliberate.
static_assert(std::size(resource_vectors) == 21, "a region holds 21 resource vectors");

// The start-of-turn fuel ceilings, written after the attributes.
constexpr region_element<double> last_ceilings[] = {
    VRDN_REGION_ELEMENT(last_uranium_endowment_production_ceil),
    VRDN_REGION_ELEMENT(last_water_endowment_production_ceil),
    VRDN_REGION_ELEMENT(last_coal_endowment_production_ceil),
    VRDN_REGION_ELEMENT(last_gas_endowment_production_ceil),
    VRDN_REGION_ELEMENT(last_fueloil_endowment_production_ceil),
};

#undef VRDN_REGION_ELEMENT

// The region's class version that first stored the three "bio?_empu" rows.
constexpr unsigned bio_empu_version = 6;

// Compares member pointers rather than element names; it is consulted only while reading a region
// older than bio_empu_version.
bool is_bio_empu(double region::*member)
{
    return member == &region::bio1_empu || member == &region::bio2_empu || member == &region::bio3_empu;
}

} // namespace

template <class Archive>
void serialize(Archive& ar, new_resources& r, const unsigned version)
{
    xml_detail::check_class_version(r, version);
    // Elements are named by resource::names in index order, so entry 0 is saved under
    // resource::names[0]; reordering that table changes the saved form.
    for (std::size_t i = 0; i < new_resources::count; ++i)
        ar & make_nvp(resource::names[i], r[i]);
}

template <class Archive>
void serialize(Archive& ar, item<int>& i, const unsigned version)
{
    xml_detail::check_class_version(i, version);
    ar & make_nvp("perm", i.perm);
    ar & make_nvp("temp", i.temp);
}

template <class Archive>
void serialize(Archive& ar, tag_map& tags, const unsigned version)
{
    xml_detail::check_class_version(tags, version);
    // The tag map is saved through its std::map base, as one element "base" holding "count",
    // "item_version" and one "item" per tag, with "first" the tag name and "second" the perm/temp
    // pair.
    ar & make_nvp("base", static_cast<std::map<std::string, item<int>>&>(tags));
}

template <class Archive>
void serialize(Archive& ar, region& r, const unsigned version)
{
    // A stored version above 6 throws here; versions 0 to 6 are read.
    xml_detail::check_class_version(r, version);
    ar & make_nvp("ages", r.ages);
    ar & make_nvp("abandoned", r.abandoned);
    ar & make_nvp("banned", r.banned);
    ar & make_nvp("support", r.support);
    ar & make_nvp("tags", r.tags);
    for (const auto& vector : resource_vectors)
        ar & make_nvp(vector.name, r.*vector.member);
    ar & make_nvp("emissions_dump_co2", r.emissions_dump_co2);
    ar & make_nvp("compatible_policies", r.compatible_policies);
    ar & make_nvp("slots", r.slots);
    ar & make_nvp("slot_history", r.slot_history);
    ar & make_nvp("card_scan", r.card_scan);
    ar & make_nvp("last_turn_emissions", r.last_turn_emissions);
    for (const auto& row : region_attrs) {
        // Only when reading a stored version 5 or lower are the three bio?_empu rows set to 0
        // without reading an element, so the rows after them line up with the older file. Writing
        // always saves every row.
        if (Archive::is_loading::value && version < bio_empu_version && is_bio_empu(row.member))
            r.*row.member = 0.0;
        else
            ar & make_nvp(row.name, r.*row.member);
    }
    // These come after every row of region_attrs, in table order, for both archives.
    for (const auto& ceiling : last_ceilings)
        ar & make_nvp(ceiling.name, r.*ceiling.member);
}

// The five globe attributes come last, although they are the record's first
// members.
template <class Archive>
void serialize(Archive& ar, globe& g, const unsigned version)
{
    // A stored version above 1 throws; versions 0 and 1 are read alike, since nothing below
    // depends on the version.
    xml_detail::check_class_version(g, version);
    // On reading, a "seed" that is not a reachable generator state throws xml_form_error.
    ar & make_nvp("rgen", g.rgen);
    ar & make_nvp("tags", g.tags);
    ar & make_nvp("regions", g.regions);
    ar & make_nvp("historical_emissions_co2", g.historical_emissions_co2);
    ar & make_nvp("historical_forcing", g.historical_forcing);
    ar & make_nvp("start_year", g.start_year);
    ar & make_nvp("card_scan", g.card_scan);
    ar & make_nvp("game_over", g.game_over);
    for (const auto& row : globe_attrs)
        ar & make_nvp(row.name, g.*row.member);
}

// Instantiates each record's serialize for both archives; region and globe are reached through
// these when a history is written or read.
VRDN_XML_FORM(new_resources)
VRDN_XML_FORM(item<int>)
VRDN_XML_FORM(tag_map)
VRDN_XML_FORM(region)
VRDN_XML_FORM(globe)

} // namespace emissions
