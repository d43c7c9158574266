/*
 * Writes a file under a unique temporary name beside its target, moving it into place only at
 * commit. Each buffer the stream flushes goes through sink into write_all, which loops over
 * partial writes and records a failure in `failed` instead of throwing. commit flushes, syncs,
 * closes and renames; the destructor removes the temporary unless commit succeeded.
 */
#include "lua_emissions/savefile/replacement_file.h"

#include <boost/iostreams/categories.hpp>
#include <boost/iostreams/stream.hpp>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>
#include <unistd.h>

namespace lua_emissions::savefile {

// The stream's device: hands every buffer to the file, which remembers any
// failure for `commit`.
struct replacement_file::sink {
    using char_type = char;
    using category = boost::iostreams::sink_tag;

    std::streamsize write(const char* bytes, std::streamsize count)
    {
        file->write_all(bytes, static_cast<std::size_t>(count));
        return count;
    }

    replacement_file* file;
};

replacement_file::replacement_file(const boost::filesystem::path& target) : target(target)
{
    // A name of fixed length, so that a target name near the length limit
    // still has a temporary.
    std::string pattern = (target.parent_path() / ".vrdn-save-XXXXXX").string();
    // mkstemp rewrites the XXXXXX in pattern in place, so pattern then holds the created name.
    fd = ::mkstemp(pattern.data());
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(), "cannot create a temporary file");
    temporary = pattern;
    out = std::make_unique<boost::iostreams::stream<sink>>(sink{this});
}

replacement_file::~replacement_file()
{
    // The stream goes first: destroying it may flush through sink into write_all, which needs the
    // descriptor still open.
    out.reset();
    close_file();
    if (!committed)
        std::remove(temporary.c_str());
}

std::ostream& replacement_file::stream()
{
    return *out;
}

void replacement_file::write_all(const char* bytes, std::size_t count)
{
    while (count > 0 && !failed) {
        const ssize_t written = ::write(fd, bytes, count);
        // An interrupted write is retried; any other error, or a write of zero bytes, marks the
        // file failed.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            failed = true;
            return;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
}

bool replacement_file::close_file()
{
    if (fd < 0)
        return true;
    const bool closed = ::close(fd) == 0;
    fd = -1;
    return closed;
}

bool replacement_file::commit()
{
    // A second commit returns the first's result: after a failed one fd is -1, so it returns
    // false.
    if (committed || fd < 0)
        return committed;
    out->flush();
    if (!*out)
        failed = true;
    if (!failed && ::fsync(fd) != 0)
        failed = true;
    if (!close_file())
        failed = true;
    if (failed || std::rename(temporary.c_str(), target.c_str()) != 0)
        return false;
    committed = true;
    return true;
}

} // namespace lua_emissions::savefile
