#include "coro/detail/module_search.h"

#include "core/logging.h"
#include "os/paths.h"
#include "os/zip_entry.h"

#include <algorithm>

namespace Coro {
namespace {

// The archive's entry for a module: ui.menu is "ui/menu.luac".
std::string entry_name(const char* module)
{
    std::string entry(module);
    std::replace(entry.begin(), entry.end(), '.', '/');
    return entry + ".luac";
}

} // namespace

void search_archive(lua_State* L, const char* module, const std::string& archive)
{
    std::string problem;
    const os::zip_archive dir = os::open_zip(archive, problem);
    if (!dir) {
        lua_pushfstring(L, "\n\tcould not open %s: %s", archive.c_str(), problem.c_str());
        return;
    }

    // A damaged entry (one whose bytes are not those whose size and CRC-32
    // the archive records) is not loaded, nor any part of it.
    const std::string entry = entry_name(module);
    os::zip_content chunk;
    const os::zip_outcome read = os::read_entry(dir, entry, chunk);
    switch (read.status) {
    case os::zip_read::missing:
    case os::zip_read::unsupported: {
        // The reader's reason (an encrypted entry's), else zziplib's text.
        const std::string why =
            !read.reason.empty()
                ? read.reason
                : os::zip_problem(read.status == os::zip_read::missing ? ZZIP_ENOENT : ZZIP_UNSUPP_COMPR, archive);
        // Any name reaches here, of any size: the reason quotes an excerpt.
        lua_pushfstring(L, "\n\tcould not open %s (in %s): %s", logging::bounded(entry).c_str(),
                        archive.c_str(), why.c_str());
        return;
    }
    case os::zip_read::unrecorded:
        lua_pushfstring(L, "\n\tstat failure for %s (in %s)", logging::bounded(entry).c_str(),
                        archive.c_str());
        return;
    case os::zip_read::failed:
    case os::zip_read::too_large:
        lua_pushfstring(L, "\n\tcould not read %s (in %s)%s%s", entry.c_str(), archive.c_str(),
                        read.reason.empty() ? "" : ": ", read.reason.c_str());
        return;
    case os::zip_read::damaged:
        lua_pushfstring(L, "\n\tdamaged entry %s (in %s)%s%s", entry.c_str(), archive.c_str(),
                        read.reason.empty() ? "" : ": ", read.reason.c_str());
        return;
    case os::zip_read::whole:
        break;
    }

    if (luaL_loadbuffer(L, chunk.bytes.get(), chunk.size, entry.c_str()) != 0) {
        const char* message = lua_tostring(L, -1);
        lua_pushfstring(L, "\n\tcould not compile %s (in %s)", message, archive.c_str());
        lua_remove(L, -2);
    }
}

// The archive is the one of the package data folder, which the install
// provides: it holds the install's chunks, normally precompiled. (Scripts may
// load chunks of their own too, precompiled ones included: they are trusted
// code.)
int load_from_zip(lua_State* L)
{
    const char* module = luaL_checkstring(L, 1);
    search_archive(L, module, (os::paths::pkgdatadir() / "modules.zip").string());
    return 1;
}

} // namespace Coro
