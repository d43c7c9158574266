/*
 * Opens a saved-game file's descriptor as an istream whose device reads it directly. A file
 * already larger than save_file_limit() is refused, and the device stops at that many bytes
 * however far the reader goes.
 */
#include "lua_emissions/savefile/save_file.h"

#include "lua_emissions/savefile/text_limit.h"

#include <boost/iostreams/categories.hpp>
#include <boost/iostreams/stream.hpp>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace lua_emissions::savefile {

namespace {

// The file's descriptor as a stream's device, giving at most `left` bytes.
struct bounded_source {
    using char_type = char;
    using category = boost::iostreams::source_tag;

    std::streamsize read(char* bytes, std::streamsize count)
    {
        for (;;) {
            if (left == 0)
                return -1;
            const ssize_t got = ::read(descriptor, bytes, static_cast<std::size_t>(std::min(count, left)));
            // EINTR is retried; any other read error throws std::ios_base::failure.
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                throw std::ios_base::failure("cannot read the saved game");
            if (got == 0)
                return -1;
            left -= got;
            return got;
        }
    }

    int descriptor;
    std::streamsize left;
};

} // namespace

std::unique_ptr<std::istream> save_file_stream(const os::input_file& file)
{
    const std::streamsize limit = save_file_limit();
    struct stat status;
    if (::fstat(file.handle(), &status) != 0)
        throw std::runtime_error("cannot read the saved game");
    // fstat checks the size before any byte is read; a file exactly at the limit passes.
    if (status.st_size > limit)
        throw std::length_error("saved game file of more than " + std::to_string(limit) + " bytes");
    return std::make_unique<boost::iostreams::stream<bounded_source>>(bounded_source{file.handle(), limit});
}

} // namespace lua_emissions::savefile
