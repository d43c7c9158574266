#include "coro/detail/module_search.h"

#include "core/logging.h"
#include "os/paths.h"
#include "os/zip_file.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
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

enum class entry_read { whole, failed, damaged };

// Reads the entry whole into `chunk` and checks it against the archive's
// record of it: a damaged entry (one whose bytes are not those whose size
// and CRC-32 the archive records) is not loaded, nor any part of it. The
// buffer grows with what the reads give and never past the recorded size,
// so that a damaged record asks for nothing.
entry_read read_entry(ZZIP_FILE* file, const os::zip_record& record, std::vector<char>& chunk)
{
    std::array<char, 16384> block;
    uLong crc = crc32(0, nullptr, 0);
    for (;;) {
        const zzip_ssize_t got = zzip_file_read(file, block.data(), block.size());
        if (got < 0)
            return entry_read::failed;
        if (got == 0)
            break;
        const auto size = static_cast<std::size_t>(got);
        if (size > record.size - chunk.size())
            return entry_read::damaged;
        if (size > chunk.capacity() - chunk.size())
            chunk.reserve(std::min<std::size_t>(record.size, 2 * (chunk.size() + size)));
        chunk.insert(chunk.end(), block.data(), block.data() + size);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(block.data()), static_cast<uInt>(size));
    }
    return chunk.size() == record.size && crc == record.crc32 ? entry_read::whole : entry_read::damaged;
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

    // The entry's sizes and CRC-32, as the archive records them.
    const std::optional<os::zip_record> record = os::find_record(dir, entry);
    if (!record) {
        lua_pushfstring(L, "\n\tstat failure for %s (in %s)", entry.c_str(), archive.c_str());
        return;
    }

    std::vector<char> chunk;
    switch (read_entry(file.get(), *record, chunk)) {
    case entry_read::failed:
        lua_pushfstring(L, "\n\tcould not read %s (in %s)", entry.c_str(), archive.c_str());
        return;
    case entry_read::damaged:
        lua_pushfstring(L, "\n\tdamaged entry %s (in %s)", entry.c_str(), archive.c_str());
        return;
    case entry_read::whole:
        break;
    }

    if (luaL_loadbuffer(L, chunk.data(), chunk.size(), entry.c_str()) != 0) {
        const char* message = lua_tostring(L, -1);
        lua_pushfstring(L, "\n\tcould not compile %s (in %s)", message, archive.c_str());
        lua_remove(L, -2);
    }
}

} // namespace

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
