#ifndef VRDN_TESTS_EMISSIONS_XML_XML_SUPPORT_H
#define VRDN_TESTS_EMISSIONS_XML_XML_SUPPORT_H

// Writing records to XML text and back, and looking at the elements of the
// text, for the tests of the saved form.

#include "emissions/records/attr_tables.h"
#include "emissions/xml/xml_archive.h"
#include "emissions/xml/xml_containers.h"
#include "emissions/xml/xml_form.h"

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace xml {

// `value` as the one item `name` of a complete archive.
template <class T>
std::string write(const char* name, const T& value)
{
    std::ostringstream out;
    {
        emissions::xml_oarchive archive(out);
        archive << boost::serialization::make_nvp(name, value);
    }
    return out.str();
}

// Reads the item `name` of an archive into `value`; the archive's errors
// propagate.
template <class T>
void read(const std::string& text, const char* name, T& value)
{
    std::istringstream in(text);
    emissions::xml_iarchive archive(in);
    archive >> boost::serialization::make_nvp(name, value);
}

// Written, read back into a fresh value and written again: the two texts
// are equal when every element came back.
template <class T>
std::string rewrite(const std::string& text, const char* name)
{
    T copy{};
    read(text, name, copy);
    return write(name, copy);
}

// The names of the child elements of the first element reached by `path`
// (element names from the archive's item down), in document order.
inline std::vector<std::string> children(const std::string& text, std::initializer_list<std::string> path)
{
    const std::vector<std::string> wanted(path);
    std::vector<std::string> open;
    std::vector<std::string> found;
    bool inside = false;
    for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        const char kind = text[at + 1];
        if (kind == '?' || kind == '!')
            continue;
        const std::size_t name_start = at + (kind == '/' ? 2 : 1);
        const std::string name = text.substr(name_start, text.find_first_of(" />", name_start) - name_start);
        const bool self_closing = text[text.find('>', at) - 1] == '/';
        if (kind == '/') {
            open.pop_back();
            if (inside && open.size() < wanted.size())
                return found;
            continue;
        }
        // The archive's own root element is not part of a path.
        if (name != "boost_serialization" && inside && open.size() == wanted.size())
            found.push_back(name);
        if (name != "boost_serialization" && !self_closing)
            open.push_back(name);
        if (open == wanted)
            inside = true;
    }
    return found;
}

// Where the first start tag of `name` at or after `from` begins.
inline std::size_t find_tag(const std::string& text, const std::string& name, std::size_t from = 0)
{
    for (std::size_t at = text.find("<" + name, from); at != std::string::npos;
         at = text.find("<" + name, at + 1)) {
        const char next = text[at + 1 + name.size()];
        if (next == '>' || next == ' ')
            return at;
    }
    return std::string::npos;
}

// The text between the first start tag of `name` at or after `from` and its
// end tag.
inline std::string content(const std::string& text, const std::string& name, std::size_t from = 0)
{
    const std::size_t start = text.find('>', find_tag(text, name, from)) + 1;
    return text.substr(start, text.find("</" + name + ">", start) - start);
}

// `text` with the first occurrence of `from` replaced by `to`.
inline std::string replace(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// Where the last child element of the first `parent` element begins and
// ends (past its end tag). The child's own content may not hold another
// start tag of its name.
inline std::pair<std::size_t, std::size_t> last_child(const std::string& text, const std::string& parent)
{
    const std::size_t parent_end = text.find("</" + parent + ">", find_tag(text, parent));
    const std::size_t child_end_tag = text.rfind("</", parent_end - 1);
    const std::string name = text.substr(child_end_tag + 2, text.find('>', child_end_tag) - child_end_tag - 2);
    std::size_t start = text.rfind("<" + name + ">", child_end_tag);
    const std::size_t with_attributes = text.rfind("<" + name + " ", child_end_tag);
    if (with_attributes != std::string::npos && (start == std::string::npos || with_attributes > start))
        start = with_attributes;
    return {start, text.find('>', child_end_tag) + 1};
}

// `text` without the last child element of the first `parent` element.
inline std::string drop_last_child(std::string text, const std::string& parent)
{
    const auto [start, end] = last_child(text, parent);
    return text.erase(start, end - start);
}

// `text` with the last child element of the first `parent` element twice.
inline std::string repeat_last_child(std::string text, const std::string& parent)
{
    const auto [start, end] = last_child(text, parent);
    return text.insert(end, text.substr(start, end - start));
}

// A region in which every element holds something of its own: attribute i
// is i + 0.25, every resource amount differs, and the tags, slots, slot
// histories and card-scan records are set.
inline emissions::region filled_region()
{
    emissions::region r;
    for (std::size_t i = 0; i < r.ages.size(); ++i)
        r.ages[i] = 1000.0 * i + 0.1;
    r.abandoned = true;
    r.support = 0.3;
    for (std::size_t i = 0; i < std::size(emissions::region_attrs); ++i)
        r.*emissions::region_attrs[i].member = i + 0.25;
    r.tags["flood_1"].perm = -4;
    r.tags["flood_1"].temp = 7;
    r.tags["quiet"].perm = 2;
    double amount = 0.5;
    for (emissions::new_resources* v :
         {&r.resource_allocation, &r.resource_exports, &r.ideal_resource_demands, &r.orig_resource_demands,
          &r.agriculture_resource_allocation, &r.transport_pers_intl_transmuted_from})
        for (std::size_t i = 0; i < emissions::new_resources::count; ++i)
            (*v)[i] = amount++;
    r.emissions_dump_co2 = 12.5;
    r.compatible_policies = {3, 1, 4000000000u};
    r.slots[0].agent = emissions::agent_info{"Ada", std::nullopt};
    r.slots[0].card = emissions::slot::card_info{17, 2, true, false};
    r.slots[5].agent = emissions::agent_info{"Bo", emissions::agent_info::death_info{4, 9, std::nullopt, 11}};
    r.slot_history[2] = {{"recruited", "Ada"}, {}, {"played", "17"}};
    emissions::card_scan_result_record record;
    record.card = 17;
    record.turn = 0;
    record.results.r_attr.push_back({"support_level", {0.5, 0.25}});
    record.results.r_tag.push_back({"flood_1", {0, 7}});
    record.economic_cost = 250;
    r.card_scan.push_back(record);
    r.last_turn_emissions = 99.0;
    r.last_gas_endowment_production_ceil = 3.0;
    return r;
}

} // namespace xml

#endif
