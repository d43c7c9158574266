#ifndef VRDN_OS_READ_FILE_H
#define VRDN_OS_READ_FILE_H

#include <boost/filesystem/path.hpp>

#include <cstddef>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>

// The one way to open a file from outside (the data folders, the
// application-data folders, a path on the command line): only a regular file,
// once links are followed, is read. Anything else (a FIFO, a device, a
// folder, a link loop) is a file that cannot be opened, and opening never
// waits: a FIFO without a writer is refused at once, and a device is never
// opened at all.
namespace os {

// Past this size a small text file (the settings, the achievements'
// progress, the rendering configuration) counts as damaged: a real one holds
// a few kilobytes.
constexpr std::size_t text_file_limit = std::size_t{1} << 20;
// No size limit.
constexpr std::size_t any_size = std::numeric_limits<std::size_t>::max();

// The reason beside the system's own (errno values of the generic category)
// why a file from outside is not opened.
enum class file_error { not_regular = 1 };
std::error_code make_error_code(file_error error);

// A file from outside, open for reading; closed with the object.
class input_file {
public:
    explicit input_file(const boost::filesystem::path& path);
    ~input_file();
    input_file(const input_file&) = delete;
    input_file& operator=(const input_file&) = delete;

    bool is_open() const { return descriptor >= 0; }
    // The descriptor; -1 when the file is not open.
    int handle() const { return descriptor; }
    // Why the file is not open.
    std::error_code problem() const { return why; }
    // Hands the descriptor over to the caller, who closes it; -1 when the
    // file is not open.
    int release();

private:
    int descriptor = -1;
    std::error_code why;
};

// What came of reading a file.
struct file_read {
    enum outcome { read, cannot_open, too_large } outcome;
    // Why the file was not read; a file past the limit is "File too large".
    std::error_code problem;

    explicit operator bool() const { return outcome == read; }
};

// Appends the whole of a file to `text`. A file that cannot be opened or
// read to its end, or that holds more than `limit` bytes, appends nothing.
file_read read_file(const boost::filesystem::path& path, std::string& text, std::size_t limit = any_size);

} // namespace os

namespace std {
template <>
struct is_error_code_enum<os::file_error> : true_type {};
} // namespace std

#endif
