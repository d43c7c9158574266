#ifndef VRDN_LUA_EMISSIONS_SAVEFILE_DETAIL_LAYERS_H
#define VRDN_LUA_EMISSIONS_SAVEFILE_DETAIL_LAYERS_H

// The two layers under a saved game's XML archive: a gzip stream with default
// parameters, scrambled with the scramble key. The caller pushes the file's
// own stream or device after them.

#include <boost/iostreams/filtering_stream.hpp>

#include <ios>
#include <memory>
#include <string>

namespace lua_emissions::savefile::detail {

// The most text a saved game may decompress to: the demo game after its 36
// turns is 14.6 MB of text, and a few bytes of gzip can claim far more than
// any game. Text past it fails the file as damaged bytes do.
constexpr std::streamsize max_save_text = std::streamsize{64} << 20;

// Compress, then scramble.
void push_output_layers(boost::iostreams::filtering_ostream& out);

// Decompress what unscrambling gives, at most max_save_text bytes. A stream
// swallows what its layers throw, so the text of a decompression failure (a
// file that is not gzip, a damaged one, one with too much text) is also kept
// in `failure`.
void push_input_layers(boost::iostreams::filtering_istream& in, std::shared_ptr<std::string> failure);

} // namespace lua_emissions::savefile::detail

#endif
