#ifndef VRDN_LUA_EMISSIONS_SAVEFILE_REPLACEMENT_FILE_H
#define VRDN_LUA_EMISSIONS_SAVEFILE_REPLACEMENT_FILE_H

#include <boost/filesystem/path.hpp>

#include <cstddef>
#include <memory>
#include <ostream>

namespace lua_emissions::savefile {

// A file that takes the place of `target` only once it is whole. The bytes
// go to a new temporary file beside the target (a hidden name that does not
// end in ".vrsav", so lists of saves never show it); `commit` checks that
// every byte reached it, syncs and closes it, then renames it over the
// target in one step. Until then the target is untouched, and a replacement
// that is destroyed without a successful commit removes its temporary.
class replacement_file {
public:
    // Creates the temporary; std::system_error when it cannot.
    explicit replacement_file(const boost::filesystem::path& target);
    ~replacement_file();
    replacement_file(const replacement_file&) = delete;
    replacement_file& operator=(const replacement_file&) = delete;

    // The stream that fills the temporary.
    std::ostream& stream();

    // True when the target now holds everything written; false after any
    // failure (a short write, a full disk, a failed sync, close or rename),
    // the temporary removed and the target as it was.
    bool commit();

    const boost::filesystem::path& temporary_path() const { return temporary; }

private:
    struct sink;

    void write_all(const char* bytes, std::size_t count);
    // Closes the descriptor once; false when closing reported an error.
    bool close_file();

    boost::filesystem::path target;
    boost::filesystem::path temporary;
    int fd = -1;
    bool failed = false;
    bool committed = false;
    std::unique_ptr<std::ostream> out;
};

} // namespace lua_emissions::savefile

#endif
