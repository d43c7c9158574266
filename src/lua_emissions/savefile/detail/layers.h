#ifndef VRDN_LUA_EMISSIONS_SAVEFILE_DETAIL_LAYERS_H
#define VRDN_LUA_EMISSIONS_SAVEFILE_DETAIL_LAYERS_H

// The two layers under a saved game's XML archive: a gzip stream with default
// parameters, scrambled with the scramble key. Writing keeps the text within
// save_text_limit(); reading keeps within the limits of what it reads. A
// stream swallows what its layers throw, so a layer's failure is also kept in
// `failure`.

#include <boost/iostreams/filtering_stream.hpp>

#include <ios>
#include <istream>
#include <memory>
#include <string>

namespace lua_emissions::savefile::detail {

// Compress, then scramble; the caller pushes the file's own stream after
// them. Text past the limit fails the stream, with its text in `failure`;
// since the scrambler hands nothing on before the chain closes, no byte has
// reached the file by then.
void push_output_layers(boost::iostreams::filtering_ostream& out, std::shared_ptr<std::string> failure);

// How much of a file one reading takes. The limits can widen as a reading
// goes on (a load reads its header within the limits of a list of saves,
// then the game within its own): what the layers took before counts against
// the new ones.
struct input_limits {
    // What is read within them, as the failures past a limit name it:
    // "saved game", "saved game header".
    const char* what;
    // The most text decompressed, counted as the decompressor hands it on
    // (a buffer at a time): more fails with "<what> of more than <text>
    // bytes of text".
    std::streamsize text;
    // The most bytes taken from the file, for a reading that never needs the
    // file's end (a header): a reader that asks for more fails with "<what>
    // past the first <file> bytes of the file". 0 takes what the text needs.
    std::streamsize file;
};

// A failure of a reading's layers, which the stream swallows.
struct input_failure {
    // Its text; empty while no layer has failed.
    std::string text;
    // Whether the gzip layer found the stream damaged ("<what> is damaged:
    // ..."), rather than a limit passed or the file unreadable.
    bool damaged = false;
};

// Decompress what unscrambling gives of `file`, within `limits`: a file that
// is not gzip, a damaged one or one past the limits fails with its text;
// `stream` names the file where it is damaged ("saved game").
// Each layer takes from the one below only what the reader above asks for.
// The text ends where the gzip stream does, once its trailer has been
// checked (gzip_input.h); a file that ends first fails, and the bytes after
// the trailer are never read. `file` outlives the chain. Returns the limits
// that the layers keep, for the reader to widen.
std::shared_ptr<input_limits> push_input_layers(boost::iostreams::filtering_istream& in, std::istream& file,
                                                std::shared_ptr<input_failure> failure, const char* stream,
                                                const input_limits& limits);

} // namespace lua_emissions::savefile::detail

#endif
