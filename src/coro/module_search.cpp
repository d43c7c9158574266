#include "coro/detail/module_search.h"

#include "core/logging.h"
#include "luaR/lua_params.h"
#include "os/paths.h"
#include "os/zip_entry.h"

#include <algorithm>

namespace Coro {
namespace {

// The archive's entry for a module: ui.menu is "ui/menu.luac".
std::string entry_name(const std::string& module)
{
    std::string entry(module);
    std::replace(entry.begin(), entry.end(), '.', '/');
    return entry + ".luac";
}

// A reason ": WHY", or nothing when there is none.
std::string because(const std::string& reason)
{
    return reason.empty() ? std::string() : ": " + reason;
}

} // namespace

// Every reason names the entry with all its bytes: a module name that holds
// a NUL names no entry, and its reason says so of the whole name.
void search_archive(lua_State* L, const std::string& module, const std::string& archive)
{
    std::string problem;
    const os::zip_archive dir = os::open_zip(archive, problem);
    if (!dir) {
        luaR::push_string(L, "\n\tcould not open " + archive + ": " + problem);
        return;
    }

    // A damaged entry (one whose bytes are not those whose size and CRC-32
    // the archive records) is not loaded, nor any part of it.
    const std::string entry = entry_name(module);
    const std::string in_archive = " (in " + archive + ")";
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
        luaR::push_string(L, "\n\tcould not open " + logging::bounded(entry) + in_archive + ": " + why);
        return;
    }
    case os::zip_read::unrecorded:
        luaR::push_string(L, "\n\tstat failure for " + logging::bounded(entry) + in_archive);
        return;
    case os::zip_read::failed:
    case os::zip_read::too_large:
        luaR::push_string(L, "\n\tcould not read " + entry + in_archive + because(read.reason));
        return;
    case os::zip_read::damaged:
        luaR::push_string(L, "\n\tdamaged entry " + entry + in_archive + because(read.reason));
        return;
    case os::zip_read::whole:
        break;
    }

    if (luaL_loadbuffer(L, chunk.bytes.get(), chunk.size, entry.c_str()) != 0) {
        const std::string message = luaR::string_at(L, -1);
        lua_pop(L, 1);
        luaR::push_string(L, "\n\tcould not compile " + message + in_archive);
    }
}

// The archive is the one of the package data folder, which the install
// provides: it holds the install's chunks, normally precompiled. (Scripts may
// load chunks of their own too, precompiled ones included: they are trusted
// code.)
int load_from_zip(lua_State* L)
{
    search_archive(L, luaR::checked_string(L, 1), (os::paths::pkgdatadir() / "modules.zip").string());
    return 1;
}

} // namespace Coro
