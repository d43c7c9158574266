#ifndef VRDN_OS_PATHS_H
#define VRDN_OS_PATHS_H

#include <boost/filesystem/path.hpp>

#include <stdexcept>
#include <string>

namespace logging {
class line;
}

namespace os {
namespace paths {

// A user folder that cannot be had: its text is "SHGetFolderPathAndSubDirA
// failed"; it keeps the variable that named the folder and the folder tried
// (empty when no variable named an absolute one), which can be of any size
// and hold any bytes, for the one line `describe` makes of them.
class folder_error : public std::runtime_error {
public:
    folder_error(const char* variable, boost::filesystem::path folder);
    // Adds to `out` "SHGetFolderPathAndSubDirA failed for XDG_DATA_HOME: " and
    // the folder, quoted as the log quotes outside text, or
    // "SHGetFolderPathAndSubDirA failed: neither XDG_DATA_HOME nor HOME names
    // an absolute folder".
    void describe(logging::line& out) const;

private:
    const char* named_by;
    boost::filesystem::path tried;
};

// A folder or file of the package data folder that start-up reads and
// cannot (missing, unreadable, or a file where a folder belongs): the install
// is damaged. Its text is "the install is damaged: " and the problem.
class install_error : public std::runtime_error {
public:
    // The problem in the words of whoever found it (the rendering engine
    // naming a resource it cannot find).
    explicit install_error(const std::string& problem);
    // The problem is "cannot read ", the item's path, ": " and why.
    install_error(const boost::filesystem::path& item, const std::string& why);
};

// The user's roaming application-data folder, `vrdn` inside it, created if
// missing: $XDG_DATA_HOME/vrdn (default ~/.local/share/vrdn), mode 0700.
// Throws folder_error when the folder cannot be had, or is there but the
// user may not write in it or search it.
boost::filesystem::path appdatadir();

// The user's local application-data folder, `vrdn` inside it, created if
// missing: $XDG_STATE_HOME/vrdn (default ~/.local/state/vrdn), mode 0700.
// Throws folder_error when the folder cannot be had, or is there but the
// user may not write in it or search it.
boost::filesystem::path localappdatadir();

// The package data folder: the install root (the parent of the executable's
// folder), then `share`, then `vrdn`.
boost::filesystem::path pkgdatadir();

// The folder the rendering engine's plug-ins are loaded from.
boost::filesystem::path ogreplugindir();

} // namespace paths
} // namespace os

#endif
