/*
 * Writes and reads the header record as the archive item "metadata": five strings named by one
 * table of fields. The same table drives the length refusals, so both walk the strings in one
 * order.
 */
#include "lua_emissions/savefile/metadata.h"

#include "emissions/xml/xml_archive.h"

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>

#include <sstream>

namespace lua_emissions::savefile {

namespace {

// The record's strings in the order of its element names.
struct field {
    const char* element;
    std::string metadata::*member;
    // As a refusal names it.
    const char* what;
};

// Member pointers let serialize and header_refusal share one list; its order is the order of the
// XML elements and of the refusals.
const field fields[] = {
    {"mission", &metadata::mission, "mission name"}, {"honorific", &metadata::honorific, "honorific"},
    {"player", &metadata::player, "player name"},    {"year", &metadata::year, "year"},
    {"filename", &metadata::filename, "save name"},
};

} // namespace

// Five strings in this order; the record keeps the library's default class
// information (version 0, tracked only through pointers).
template <class Archive>
void serialize(Archive& ar, metadata& header, const unsigned)
{
    // One body serves both directions: & writes on an output archive and reads on an input one.
    for (const field& f : fields)
        ar & boost::serialization::make_nvp(f.element, header.*f.member);
}

metadata describe(const emissions::history& game, const std::string& filename)
{
    std::ostringstream year;
    year << game.get_last_globe().year();
    return {game.mission_filename, game.honorific, game.player_name, year.str(), filename};
}

std::string header_string_refusal(const char* what, std::size_t size)
{
    // A size equal to the limit passes: 512 bytes stands, 513 is refused.
    if (size <= header_string_limit)
        return {};
    return std::string(what) + " is longer than " + std::to_string(header_string_limit) + " bytes: " +
           std::to_string(size) + " bytes";
}

std::string header_refusal(const metadata& header)
{
    // The first refusal in table order wins, so a header with both a long mission and a long
    // player name reports only the mission.
    for (const field& f : fields)
        if (std::string refusal = header_string_refusal(f.what, (header.*f.member).size()); !refusal.empty())
            return refusal;
    return {};
}

void write_metadata(emissions::xml_oarchive& ar, const metadata& header)
{
    ar << boost::serialization::make_nvp("metadata", header);
}

metadata read_metadata(emissions::xml_iarchive& ar)
{
    metadata header;
    ar >> boost::serialization::make_nvp("metadata", header);
    return header;
}

} // namespace lua_emissions::savefile
