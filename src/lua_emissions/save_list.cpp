// emissions.list_saves: the header records of the saved games, unsorted.

#include "lua_emissions/saved_games.h"

#include "core/logging.h"
#include "luaR/boundary.h"
#include "lua_emissions/detail/save_names.h"
#include "lua_emissions/savefile/save_file.h"
#include "lua_emissions/savefile/save_format.h"
#include "os/read_file.h"

#include <boost/filesystem/operations.hpp>

#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <string>

namespace lua_emissions::load {

namespace fs = boost::filesystem;

namespace {

// "09:05 2011-03-01": local hour and minute, then the unpadded year, month
// and day.
std::string local_time_text(std::time_t time, const fs::path& file)
{
    // A failed conversion throws, which ends the whole listing with a Lua error through the outer
    // catch in list_saves.
    std::tm local{};
    if (!::localtime_r(&time, &local))
        throw std::runtime_error("cannot convert the modification time of " + logging::bounded(file.string()));
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0; for example, tm_year 111 and tm_mon 2 print as
    // 2011-03.
    std::snprintf(text, sizeof text, "%02d:%02d %d-%02d-%02d", local.tm_hour, local.tm_min, local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday);
    return text;
}

void set_string(lua_State* L, const char* key, const std::string& value)
{
    // The explicit length keeps any embedded NUL characters in the value.
    lua_pushlstring(L, value.data(), value.size());
    lua_setfield(L, -2, key);
}

// The row of one file, on top of the stack.
void push_row(lua_State* L, const fs::path& file, const savefile::metadata& header)
{
    // A file-system error here is not caught per file, so it ends the whole listing.
    const std::time_t time = fs::last_write_time(file);
    lua_newtable(L);
    // Seconds since the epoch, as a Lua number.
    lua_pushnumber(L, static_cast<lua_Number>(time));
    lua_setfield(L, -2, "time");
    set_string(L, "time_s", local_time_text(time, file));
    set_string(L, "filename", file.filename().string());
    set_string(L, "mission", header.mission);
    set_string(L, "honorific", header.honorific);
    set_string(L, "player", header.player);
    set_string(L, "year", header.year);
    set_string(L, "meta_filename", header.filename);
}

} // namespace

int list_saves(lua_State* L)
{
    lua_newtable(L);
    // An absolute index, since each row is built above the result table.
    const int result = lua_gettop(L);
    int row = 1;
    try {
        for (fs::directory_iterator entry(detail::save_folder(L)), end; entry != end; ++entry) {
            const fs::path& file = entry->path();
            // An exact, case-sensitive comparison with the save extension; files with no dot give
            // an empty extension and are skipped.
            if (detail::save_extension_of(file) != detail::save_extension)
                continue;
            const os::input_file opened(file);
            // A file that cannot be opened is skipped with a warning.
            if (!opened.is_open()) {
                VRDN_WARNING << "bad file: " << logging::outside(file.string());
                continue;
            }
            savefile::metadata header;
            try {
                // Streamed from the file: only its header is read, within a
                // limit of its own, not the game.
                header = savefile::read_save_metadata(*savefile::save_file_stream(opened));
            } catch (const std::exception& e) {
                VRDN_WARNING << "error while loading metadata for " << logging::outside(file.string()) << ": "
                             << e;
                // A header that fails to read skips only this file.
                continue;
            }
            push_row(L, file, header);
            // The row number grows only when a row is stored, so the rows stay numbered 1 to n
            // with no holes.
            lua_rawseti(L, result, row++);
        }
    } catch (const std::exception& e) {
        VRDN_WARNING << e;
        luaR::error(L, "exception while listing: '" + logging::bounded(e) + "'");
    }
    // Leaves the result table as the single value returned.
    lua_settop(L, result);
    return 1;
}

} // namespace lua_emissions::load
