#ifndef VRDN_ACHIEVEMENTS_PROGRESS_FILE_H
#define VRDN_ACHIEVEMENTS_PROGRESS_FILE_H

#include <boost/filesystem/path.hpp>

#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <map>
#include <string>

// The progress file: one "name=progress" line per achievement, in byte-wise
// name order, the progress in unsigned decimal.
namespace achievements {

// Progress by achievement name, in byte-wise name order.
using progress_map = std::map<std::string, std::uint32_t>;

// Reads any text, one entry per line, logging each: the key is the text
// before the line's last "=" (a line without one is all key) and the
// progress the number that starts the text after it (leading blanks
// skipped, anything after the number ignored; no number, or one beyond 32
// bits, reads as 0). The first line of a key wins. Names never hold a line
// break and progress never holds an "=", so every name survives the trip.
progress_map read_progress(std::istream& in);

// The bytes of the line that write_progress writes for one entry.
std::size_t line_size(const std::string& name, std::uint32_t progress);

// Writes one "name=progress" line per entry, in the map's order.
void write_progress(std::ostream& out, const progress_map& entries);

// The file's entries. A file that cannot be opened (missing, or no regular
// file: a folder, a FIFO, a device) and one past os::text_file_limit are
// logged and give none.
progress_map load_progress(const boost::filesystem::path& file);

// Replaces the file by one holding `entries`: written whole to the sibling
// with the extension ".tmp", then renamed over it. Every failure is logged,
// leaves the old file as it was and removes the temporary it made.
void save_progress(const boost::filesystem::path& file, const progress_map& entries);

} // namespace achievements

#endif
