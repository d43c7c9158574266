#include "os/logfiles.h"

#include "os/paths.h"

#include <boost/filesystem/operations.hpp>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace os {
namespace {

int saved_terminal = -1;

// Points a standard stream at a file (created or truncated). A file that
// cannot be opened leaves the stream where it was, unreported: a failed
// freopen would close the stream's descriptor, and the next file opened would
// take its number and receive what is written to the stream, crash reports
// included.
void reopen(const boost::filesystem::path& path, std::FILE* stream)
{
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file < 0)
        return;
    std::fflush(stream);
    ::dup2(file, ::fileno(stream));
    ::close(file);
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
        // Above the standard descriptors, which the redirection replaces.
        saved_terminal = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);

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
