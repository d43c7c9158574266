#ifndef VRDN_OS_PATHS_H
#define VRDN_OS_PATHS_H

#include <boost/filesystem/path.hpp>

namespace os {
namespace paths {

// The user's roaming application-data folder, `vrdn` inside it, created if
// missing: $XDG_DATA_HOME/vrdn (default ~/.local/share/vrdn), mode 0700.
boost::filesystem::path appdatadir();

// The user's local application-data folder, `vrdn` inside it, created if
// missing: $XDG_STATE_HOME/vrdn (default ~/.local/state/vrdn), mode 0700.
boost::filesystem::path localappdatadir();

// The package data folder: the install root (the parent of the executable's
// folder), then `share`, then `vrdn`.
boost::filesystem::path pkgdatadir();

// The folder the rendering engine's plug-ins are loaded from.
boost::filesystem::path ogreplugindir();

} // namespace paths
} // namespace os

#endif
