#include "lua_emissions/savefile/metadata.h"

#include "emissions/xml/xml_archive.h"

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>

#include <sstream>

namespace lua_emissions::savefile {

// Five strings in this order; the record keeps the library's default class
// information (version 0, tracked only through pointers).
template <class Archive>
void serialize(Archive& ar, metadata& header, const unsigned)
{
    using boost::serialization::make_nvp;
    ar & make_nvp("mission", header.mission);
    ar & make_nvp("honorific", header.honorific);
    ar & make_nvp("player", header.player);
    ar & make_nvp("year", header.year);
    ar & make_nvp("filename", header.filename);
}

metadata describe(const emissions::history& game, const std::string& filename)
{
    std::ostringstream year;
    year << game.get_last_globe().year();
    return {game.mission_filename, game.honorific, game.player_name, year.str(), filename};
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
