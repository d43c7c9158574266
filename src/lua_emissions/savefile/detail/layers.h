#ifndef VRDN_LUA_EMISSIONS_SAVEFILE_DETAIL_LAYERS_H
#define VRDN_LUA_EMISSIONS_SAVEFILE_DETAIL_LAYERS_H

// The two layers under a saved game's XML archive: a gzip stream with default
// parameters, scrambled with the scramble key. The caller pushes the file's
// own stream or device after them.

#include <boost/iostreams/filtering_stream.hpp>

#include <memory>
#include <string>

namespace lua_emissions::savefile::detail {

// Compress, then scramble.
void push_output_layers(boost::iostreams::filtering_ostream& out);

// Decompress what unscrambling gives. A stream swallows what its layers
// throw, so the text of a decompression failure (a file that is not gzip, a
// damaged one) is also kept in `failure`.
void push_input_layers(boost::iostreams::filtering_istream& in, std::shared_ptr<std::string> failure);

} // namespace lua_emissions::savefile::detail

#endif
