#ifndef VRDN_LUA_EMISSIONS_SAVEFILE_SAVE_FORMAT_H
#define VRDN_LUA_EMISSIONS_SAVEFILE_SAVE_FORMAT_H

// A saved game as the bytes of its file: an XML archive holding the items
// "metadata" (the header record) and "history" (the game), compressed as a
// gzip stream with default parameters and scrambled with the scramble key.
// These functions take the file's own byte stream, so that anything can
// feed them: a file (save_file.h), a test's buffer, a fuzzer's input. The
// readers take the bytes as they go, never the whole file at once.

#include "emissions/turn/history.h"
#include "lua_emissions/savefile/metadata.h"

#include <istream>
#include <ostream>

namespace lua_emissions::savefile {

// Writes the saved game to `file`. A header that a list of saves could not
// read (header_refusal), an archive failure, or a game whose text would pass
// save_text_limit(), throws (a std::exception) before any byte reaches
// `file`; false when a stream reports failure once the archive is complete.
// The game is not changed.
bool write_save(std::ostream& file, const metadata& header, const emissions::history& game);

// Reads the header record and the game from the bytes of a saved file into a
// new game bound to the two maps, then the rest of the gzip stream, whose
// trailer (the CRC-32 and the length of the text) must match; the game is
// checked as check_loaded_game checks it. Bytes after the trailer are left
// unread. Anything else (bytes that do not unscramble, decompress or parse
// into a playable game, or a trailer that is wrong, cut or missing) throws a
// std::exception whose text says what failed. Where the gzip stream is
// damaged, that text is "saved game is damaged: <why>", even when the game's
// text fails to parse first: the stream is then read on to its end, within
// save_text_limit(). The header is read first as read_save_metadata reads
// it, and one that it refuses fails here with its text.
emissions::history read_save(std::istream& file, emissions::history::card_map_ptr cards,
                             emissions::history::dealer_map_ptr dealers);

// Reads only the header record at the start of the saved game: the file is
// read only as far as the header needs, and no further than header_limit
// bytes of it or of its text (a longer header fails); throws as read_save
// does.
metadata read_save_metadata(std::istream& file);

} // namespace lua_emissions::savefile

#endif
