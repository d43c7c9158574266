#ifndef VRDN_LUA_EMISSIONS_SAVEFILE_METADATA_H
#define VRDN_LUA_EMISSIONS_SAVEFILE_METADATA_H

#include "emissions/turn/history.h"

#include <string>

namespace emissions {
class xml_iarchive;
class xml_oarchive;
} // namespace emissions

namespace lua_emissions::savefile {

// The header record at the start of a saved game, which lists of saves read
// without the game behind it.
struct metadata {
    std::string mission;
    std::string honorific;
    std::string player;
    // The last globe's year as a stream writes a double by default.
    std::string year;
    // The name the game was saved under.
    std::string filename;
};

// The header of `game` saved under `filename`.
metadata describe(const emissions::history& game, const std::string& filename);

// The archive item "metadata".
void write_metadata(emissions::xml_oarchive& ar, const metadata& header);
metadata read_metadata(emissions::xml_iarchive& ar);

} // namespace lua_emissions::savefile

#endif
