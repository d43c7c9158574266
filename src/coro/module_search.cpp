#include "coro/detail/module_search.h"

#include "core/logging.h"
#include "os/paths.h"
#include "os/zip_file.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Coro {
namespace {

struct FileCloser {
    void operator()(ZZIP_FILE* file) const { zzip_file_close(file); }
};

// The archive's entry for a module: ui.menu is "ui/menu.luac".
std::string entry_name(const char* module)
{
    std::string entry(module);
    std::replace(entry.begin(), entry.end(), '.', '/');
    return entry + ".luac";
}

// Pushes the module's chunk from the archive, or the reason why there is
// none. The archive is opened afresh for every search and closed again.
void search_archive(lua_State* L, const char* module, const std::string& archive)
{
    std::string problem;
    const os::zip_archive dir = os::open_zip(archive, problem);
    if (!dir) {
        lua_pushfstring(L, "\n\tcould not open %s: %s", archive.c_str(), problem.c_str());
        return;
    }

    const std::string entry = entry_name(module);
    const std::unique_ptr<ZZIP_FILE, FileCloser> file(zzip_file_open(dir.get(), entry.c_str(), 0));
    if (!file) {
        // Any name reaches here, of any size: the reason quotes an excerpt.
        lua_pushfstring(L, "\n\tcould not open %s (in %s): %s", logging::excerpt(entry).str().c_str(),
                        archive.c_str(), zzip_strerror_of(dir.get()));
        return;
    }

    ZZIP_STAT stat;
    if (zzip_file_stat(file.get(), &stat) != 0 || stat.st_size < 0) {
        lua_pushfstring(L, "\n\tstat failure for %s (in %s)", entry.c_str(), archive.c_str());
        return;
    }

    // A damaged entry can give fewer bytes than it claims: such a chunk is not
    // loaded, rather than loading whatever part of it was read.
    std::vector<char> chunk(static_cast<size_t>(stat.st_size));
    const zzip_ssize_t got = zzip_file_read(file.get(), chunk.data(), chunk.size());
    if (got < 0 || static_cast<size_t>(got) != chunk.size()) {
        lua_pushfstring(L, "\n\tcould not read %s (in %s)", entry.c_str(), archive.c_str());
        return;
    }

    if (luaL_loadbuffer(L, chunk.data(), chunk.size(), entry.c_str()) != 0) {
        const char* message = lua_tostring(L, -1);
        lua_pushfstring(L, "\n\tcould not compile %s (in %s)", message, archive.c_str());
        lua_remove(L, -2);
    }
}

} // namespace

// Lua bytecode is not verified, so chunks come only from the archive of the
// package data folder, which the install provides.
int load_from_zip(lua_State* L)
{
    const char* module = luaL_checkstring(L, 1);
    search_archive(L, module, (os::paths::pkgdatadir() / "modules.zip").string());
    return 1;
}

} // namespace Coro
