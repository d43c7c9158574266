#ifndef VRDN_LUA_EMISSIONS_SAVEFILE_SAVE_FILE_H
#define VRDN_LUA_EMISSIONS_SAVEFILE_SAVE_FILE_H

#include "os/read_file.h"

#include <istream>
#include <memory>

namespace lua_emissions::savefile {

// The bytes of an opened saved-game file as a stream for read_save and
// read_save_metadata, read from the file only as far as the reader goes.
// A file of more than save_file_limit() bytes is damaged: this throws
// std::length_error, with the text the loaders report, before a byte is
// read; and the stream ends at the limit should the file grow meanwhile.
// The stream reads through the file's descriptor: `file` outlives it.
std::unique_ptr<std::istream> save_file_stream(const os::input_file& file);

} // namespace lua_emissions::savefile

#endif
