#ifndef VRDN_OS_LOGFILES_H
#define VRDN_OS_LOGFILES_H

#include <boost/filesystem/path.hpp>

namespace os {

// Moves a log file aside: "_old" is put before its extension (the part of
// the file name from its last "."), replacing an older file of that name.
// A missing file and every other failure are silently ignored.
void rotate_log(const boost::filesystem::path& path);

// Rotates "vrdn.out.txt" and "vrdn.err.txt" of the local application-data
// folder and reopens standard output and standard error on them. The
// terminal's standard error is kept first, for the crash messages. Throws
// std::runtime_error "SHGetFolderPathAndSubDirA failed" when the folder
// cannot be had.
void redirect_streams();

// The terminal's standard error as it was before the first redirection, or
// -1 while the streams have not been redirected.
int terminal_stderr();

} // namespace os

#endif
