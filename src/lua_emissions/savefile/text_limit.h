#ifndef VRDN_LUA_EMISSIONS_SAVEFILE_TEXT_LIMIT_H
#define VRDN_LUA_EMISSIONS_SAVEFILE_TEXT_LIMIT_H

// The one limit on the XML text of a saved game, which the writer and the
// reader both keep: a game whose text would pass it is not saved, and a file
// whose text passes it fails to load as damaged bytes do (a few bytes of gzip
// can claim far more text than any game); so does a file larger than that
// text can make. Reading the header alone (for a list of saves) keeps a
// limit of its own, header_limit (metadata.h).

#include <ios>

namespace lua_emissions::savefile {

// 256 MiB. The demo game (8 regions) is 14.6 MB of text after 36 five-year
// turns and 41.3 MB after 100; a game of 40 regions with an agent in each is
// 70.8 MB after 36 turns and 194.8 MB after 100.
constexpr std::streamsize default_save_text_limit = std::streamsize{256} << 20;

// The limit now in force: default_save_text_limit unless set otherwise.
std::streamsize save_text_limit();

// Sets the limit (tests use a small one); gives the one it replaces.
std::streamsize set_save_text_limit(std::streamsize bytes);

// The size of the largest file that the writer can make of save_text_limit()
// bytes of text: zlib's bound on deflating that much at its default
// parameters, with the gzip header and trailer (scrambling keeps the size).
// A larger file is refused as damaged before a byte of it is read.
std::streamsize save_file_limit();

} // namespace lua_emissions::savefile

#endif
