// emissions.save_history, load_history and delete_history.

#include "lua_emissions/saved_games.h"

#include "core/logging.h"
#include "luaR/boundary.h"
#include "lua_emissions/detail/maps.h"
#include "lua_emissions/detail/save_names.h"
#include "lua_emissions/history_type.h"
#include "lua_emissions/savefile/replacement_file.h"
#include "lua_emissions/savefile/save_file.h"
#include "lua_emissions/savefile/save_format.h"
#include "os/read_file.h"

#include <boost/filesystem/operations.hpp>

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace lua_emissions::load {

namespace fs = boost::filesystem;

int save_history(lua_State* L)
{
    // Argument 2 is the name and argument 1 the game; the name is checked before any folder is
    // made.
    const std::string name = detail::checked_save_name(L, 2);
    const fs::path folder = detail::save_folder(L);
    try {
        // An existing folder is no error; any failure to make it becomes a Lua error.
        fs::create_directories(folder);
    } catch (const std::exception& e) {
        VRDN_WARNING << e;
        luaR::error(L, "exception while making save directory: '" + logging::bounded(e) + "'");
    }
    const fs::path file = folder / name;
    // The extension check uses the joined path, so the name itself must carry the save extension.
    detail::check_save_type(L, file);
    const emissions::history& game = check_history(L, 1);
    // The header records the save name as given.
    const savefile::metadata header = savefile::describe(game, name);

    // The file of that name stays as it is until the new one is complete.
    std::optional<savefile::replacement_file> replacement;
    try {
        // Opening the replacement stream is the first touch of the target; if it fails, the Lua
        // error names the full path.
        replacement.emplace(file);
    } catch (const std::exception&) {
        luaR::error(L, "bad file: " + logging::bounded(file.string()));
    }
    bool written = false;
    try {
        written = savefile::write_save(replacement->stream(), header, game);
    } catch (const std::exception& e) {
        luaR::error(L, "exception while saving: " + logging::bounded(e));
    }
    // If the write returns false or the commit fails, the replacement is never committed and a
    // plain "writing failed" error is raised.
    if (!written || !replacement->commit())
        return luaL_error(L, "writing failed");
    return 0;
}

int load_history(lua_State* L)
{
    const fs::path file = detail::save_folder(L) / detail::checked_save_name(L, 1);
    // The card and dealer maps are fetched and then moved into read_save, which builds the loaded
    // game with these definitions.
    auto cards = detail::card_map(L);
    auto dealers = detail::dealer_map(L);
    // The extension is checked before the file is opened.
    detail::check_save_type(L, file);
    const os::input_file opened(file);
    if (!opened.is_open())
        luaR::error(L, "bad file: " + logging::bounded(file.string()));
    // Read into a game of its own: a bad file leaves nothing behind.
    std::shared_ptr<emissions::history> game;
    try {
        game = std::make_shared<emissions::history>(
            savefile::read_save(*savefile::save_file_stream(opened), std::move(cards), std::move(dealers)));
    } catch (const std::exception& e) {
        luaR::error(L, "exception while loading: " + logging::bounded(e));
    }
    // The new game reaches Lua only once it has been read completely.
    push_history(L, std::move(game));
    return 1;
}

int delete_history(lua_State* L)
{
    const fs::path file = detail::save_folder(L) / detail::checked_save_name(L, 1);
    try {
        // Removing a missing file only returns false; other file-system errors become Lua errors.
        fs::remove(file);
    } catch (const std::exception& e) {
        luaR::error(L, "exception while deleting: " + logging::bounded(e));
    }
    return 0;
}

} // namespace lua_emissions::load
