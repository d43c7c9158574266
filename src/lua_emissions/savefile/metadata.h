#ifndef VRDN_LUA_EMISSIONS_SAVEFILE_METADATA_H
#define VRDN_LUA_EMISSIONS_SAVEFILE_METADATA_H

#include "emissions/turn/history.h"

#include <cstddef>
#include <ios>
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

// The most bytes of each string of a header that the engine writes, so that
// every save it writes lists: a byte takes up to six in the XML ("&quot;"),
// so the largest header is 12.3 KiB of text, its tags and a year of 13
// characters included.
constexpr std::size_t header_string_limit = 512;

// 32 KiB: the most text, and the most bytes of the file, that reading the
// header alone takes (a list of saves reads only headers). Deflate codes a
// byte of text in 15 bits at most, so even the largest header is read,
// 4 KiB of the file at a time, within it. A file that claims a longer
// header (a few bytes of gzip can claim megabytes of text) costs a list no
// more than a real save does.
constexpr std::streamsize header_limit = std::streamsize{32} << 10;

// The header of `game` saved under `filename`.
metadata describe(const emissions::history& game, const std::string& filename);

// Why `size` bytes of `what` ("player name") cannot stand in a header:
// "<what> is longer than 512 bytes: <size> bytes"; empty when they can.
std::string header_string_refusal(const char* what, std::size_t size);

// The refusal of the record's first string that a header cannot hold; empty
// when it holds them all.
std::string header_refusal(const metadata& header);

// The archive item "metadata".
void write_metadata(emissions::xml_oarchive& ar, const metadata& header);
metadata read_metadata(emissions::xml_iarchive& ar);

} // namespace lua_emissions::savefile

#endif
