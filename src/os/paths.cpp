#include "os/paths.h"

#include "core/logging.h"

#include <boost/filesystem/operations.hpp>

#include <cerrno>
#include <cstdlib>
#include <limits.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace paths {
namespace {

const char* const module_failure = "GetModuleFileNameA failed";

// The base folder named by an XDG variable, or HOME + the fallback when the
// variable is unset, empty or not absolute (such values are to be ignored);
// `named_by` is set to the variable that named it.
boost::filesystem::path xdg_base(const char* variable, const char* fallback, const char*& named_by)
{
    named_by = variable;
    const char* value = std::getenv(variable);
    if (value && value[0] == '/')
        return value;
    named_by = "HOME";
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/')
        throw folder_error(variable, {});
    return boost::filesystem::path(home) / fallback;
}

// The base folder with `subfolder` inside it, created (private to the user)
// if missing.
boost::filesystem::path get_folder_path(const char* variable, const char* fallback,
                                        const char* subfolder)
{
    const char* named_by = variable;
    const boost::filesystem::path base = xdg_base(variable, fallback, named_by);
    const boost::filesystem::path folder = base / subfolder;
    boost::system::error_code error;
    boost::filesystem::create_directories(base, error);
    if (error)
        throw folder_error(named_by, folder);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw folder_error(named_by, folder);
    if (!boost::filesystem::is_directory(folder, error))
        throw folder_error(named_by, folder);
    // A folder the user may not write in or search would lose the logs or
    // the saves later: it is refused now.
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        throw folder_error(named_by, folder);
    return folder;
}

// The executable's full path; a path that does not fit the buffer counts as a failure.
boost::filesystem::path get_module_filename()
{
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof buffer)
        throw std::runtime_error(module_failure);
    return boost::filesystem::path(std::string(buffer, static_cast<size_t>(length)));
}

boost::filesystem::path install_root()
{
    return get_module_filename().parent_path().parent_path();
}

} // namespace

folder_error::folder_error(const char* variable, boost::filesystem::path folder)
    : std::runtime_error("SHGetFolderPathAndSubDirA failed"), named_by(variable), tried(std::move(folder))
{
}

void folder_error::describe(logging::line& out) const
{
    out << logging::engine(what());
    if (tried.empty())
        out << ": neither " << logging::engine(named_by) << " nor HOME names an absolute folder";
    else
        out << " for " << logging::engine(named_by) << ": " << tried.string();
}

install_error::install_error(const std::string& problem) : std::runtime_error("the install is damaged: " + problem) {}

install_error::install_error(const boost::filesystem::path& item, const std::string& why)
    : install_error("cannot read " + logging::bounded(item.string()) + ": " + why)
{
}

boost::filesystem::path appdatadir()
{
    return get_folder_path("XDG_DATA_HOME", ".local/share", "vrdn");
}

boost::filesystem::path localappdatadir()
{
    return get_folder_path("XDG_STATE_HOME", ".local/state", "vrdn");
}

boost::filesystem::path pkgdatadir()
{
    return install_root() / "share" / "vrdn";
}

boost::filesystem::path ogreplugindir()
{
    return VRDN_OGRE_PLUGIN_DIR;
}

} // namespace paths
} // namespace os
