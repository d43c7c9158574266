#ifndef VRDN_FRONTEND_SHELL_SETTINGS_H
#define VRDN_FRONTEND_SHELL_SETTINGS_H

#include <boost/filesystem/path.hpp>

#include <istream>
#include <map>
#include <string>

// The player's settings: "settings.cfg", one key=value line per key, read at
// start-up and read, changed and saved by scripts through the `settings`
// module (settings_module.h). Every value is a string; the engine itself
// reads only the texture quality. Main thread only.
namespace settings {

// The settings file; set by every reading.
extern boost::filesystem::path path;
// The store, in ascending byte-wise key order.
extern std::map<std::string, std::string> variables;
// True once a reading has run to its end.
extern bool loaded;

// Reads the file into the store: keys missing from the store are added with
// the file's values or their defaults; keys already there keep their values.
// A file that cannot be parsed is moved aside as ".corrupt". Failures are
// logged, not thrown.
void init_settings(const boost::filesystem::path& file);
// The same reading of a text already opened as `file` (a stream that failed
// to open gives the defaults); the file's path is set as above and used to
// move the file aside.
void init_settings(const boost::filesystem::path& file, std::istream& in);

// The stored texture quality; empty (and logged) before the first reading.
std::string get_texture_quality();

} // namespace settings

#endif
