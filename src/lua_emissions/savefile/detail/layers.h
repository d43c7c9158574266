#ifndef VRDN_LUA_EMISSIONS_SAVEFILE_DETAIL_LAYERS_H
#define VRDN_LUA_EMISSIONS_SAVEFILE_DETAIL_LAYERS_H

// The two layers under a saved game's XML archive: a gzip stream with default
// parameters, scrambled with the scramble key. The caller pushes the file's
// own stream or device after them. Both directions keep the text within
// save_text_limit(). A stream swallows what its layers throw, so the text of
// a layer's failure is also kept in `failure`.

#include <boost/iostreams/filtering_stream.hpp>

#include <memory>
#include <string>

namespace lua_emissions::savefile::detail {

// Compress, then scramble. Text past the limit fails the stream, with
// its text in `failure`; since the scrambler hands nothing on
// before the chain closes, no byte has reached the file by then.
void push_output_layers(boost::iostreams::filtering_ostream& out, std::shared_ptr<std::string> failure);

// Decompress what unscrambling gives, at most the limit's bytes: a file that
// is not gzip, a damaged one or one with too much text fails with its text.
// Both layers take from the file only what the reader above asks for.
void push_input_layers(boost::iostreams::filtering_istream& in, std::shared_ptr<std::string> failure);

} // namespace lua_emissions::savefile::detail

#endif
