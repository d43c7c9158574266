#ifndef VRDN_OS_READ_FILE_H
#define VRDN_OS_READ_FILE_H

#include <boost/filesystem/path.hpp>

#include <string>

namespace os {

// Appends the whole content of a file to `text`; false when the file cannot
// be opened or read to its end (a folder opens but cannot be read).
bool read_file(const boost::filesystem::path& path, std::string& text);

} // namespace os

#endif
