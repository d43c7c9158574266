#include "os/read_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

namespace {

class FileErrors : public std::error_category {
public:
    const char* name() const noexcept override { return "file"; }
    std::string message(int) const override { return "not a regular file"; }
};

std::error_code system_error()
{
    return {errno, std::generic_category()};
}

} // namespace

std::error_code make_error_code(file_error error)
{
    static const FileErrors category;
    return {static_cast<int>(error), category};
}

input_file::input_file(const boost::filesystem::path& path)
{
    // The path's status first, so that a device is never opened (opening
    // one can act on it); then the status of what was opened, so that a
    // FIFO put in the file's place in between is refused as well. Opening
    // without waiting is what makes that second look possible.
    struct stat status;
    if (::stat(path.c_str(), &status) != 0) {
        why = system_error();
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        why = file_error::not_regular;
        return;
    }
    const int opened = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (opened < 0) {
        why = system_error();
        return;
    }
    if (::fstat(opened, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(opened);
        why = file_error::not_regular;
        return;
    }
    // Readers of the descriptor expect blocking reads, which a regular file
    // gives anyway.
    ::fcntl(opened, F_SETFL, ::fcntl(opened, F_GETFL) & ~O_NONBLOCK);
    descriptor = opened;
}

input_file::~input_file()
{
    if (descriptor >= 0)
        ::close(descriptor);
}

int input_file::release()
{
    const int handed = descriptor;
    descriptor = -1;
    return handed;
}

file_read read_file(const boost::filesystem::path& path, std::string& text, std::size_t limit)
{
    const input_file file(path);
    if (!file.is_open())
        return {file_read::cannot_open, file.problem()};
    const std::size_t start = text.size();
    struct stat status;
    if (::fstat(file.handle(), &status) == 0 && status.st_size > 0)
        text.reserve(start + std::min(static_cast<std::size_t>(status.st_size), limit));
    // The size the status gave may change while the file is read, and some
    // files (under /proc) give none: the limit holds for what is read.
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(file.handle(), chunk, sizeof chunk);
        if (got == 0)
            return {file_read::read, {}};
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const std::error_code problem = system_error();
            text.resize(start);
            return {file_read::cannot_open, problem};
        }
        if (static_cast<std::size_t>(got) > limit - (text.size() - start)) {
            text.resize(start);
            return {file_read::too_large, std::make_error_code(std::errc::file_too_large)};
        }
        text.append(chunk, static_cast<std::size_t>(got));
    }
}

} // namespace os
