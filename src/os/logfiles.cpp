#include "logfiles.h"

#include "paths.h"

#include <boost/filesystem/operations.hpp>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace os {
namespace {

int saved_terminal = -1;

// Reopens a standard stream on a file (created or truncated). A failure
// leaves the stream as the C runtime leaves it, unreported.
void reopen(const boost::filesystem::path& path, std::FILE* stream)
{
    std::FILE* reopened = std::freopen(path.c_str(), "w", stream);
    static_cast<void>(reopened);
}

} // namespace

void rotate_log(const boost::filesystem::path& path)
{
    const std::string name = path.filename().string();
    const std::string::size_type dot = name.rfind('.');
    const std::string old_name = dot == std::string::npos
        ? name + "_old"
        : name.substr(0, dot) + "_old" + name.substr(dot);
    // The rename replaces an older file of that name in one step.
    boost::system::error_code ignored;
    boost::filesystem::rename(path, path.parent_path() / old_name, ignored);
}

void redirect_streams()
{
    const boost::filesystem::path folder = paths::localappdatadir();
    if (saved_terminal < 0)
        saved_terminal = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);

    const boost::filesystem::path out = folder / "vrdn.out.txt";
    rotate_log(out);
    reopen(out, stdout);

    const boost::filesystem::path err = folder / "vrdn.err.txt";
    rotate_log(err);
    reopen(err, stderr);
    // Standard error stays unbuffered, as it starts: the crash reports write
    // below the C stream, and nothing written before a crash may be lost.
    std::setvbuf(stderr, nullptr, _IONBF, 0);
}

int terminal_stderr()
{
    return saved_terminal;
}

} // namespace os
