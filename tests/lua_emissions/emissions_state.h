#ifndef VRDN_TESTS_LUA_EMISSIONS_EMISSIONS_STATE_H
#define VRDN_TESTS_LUA_EMISSIONS_EMISSIONS_STATE_H

// A Lua state with the standard libraries and the emissions module in its
// preload table, reading a policies file and missions from a scripts folder;
// by default the package's own demo data of the source tree.

#include "emissions/turn/history.h"
#include "lua_emissions/emissions_module.h"
#include "lua_emissions/new_game.h"

#include <lua.hpp>

#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>

#include <fstream>
#include <optional>
#include <string>

inline boost::filesystem::path demo_scripts_folder()
{
    return boost::filesystem::path(VRDN_TEST_SOURCE_DIR) / ".." / ".." / "share" / "vrdn" / "scripts";
}

class EmissionsState {
public:
    explicit EmissionsState(const boost::filesystem::path& scripts = demo_scripts_folder(),
                            const boost::filesystem::path& save = "/nonexistent-save-folder")
        : L(luaL_newstate()), scripts(scripts.string())
    {
        luaL_openlibs(L);
        lua_emissions::preload_module(L, "emissions", (scripts / "policies.lua").c_str(), scripts.c_str(),
                                      save.c_str());
    }
    ~EmissionsState() { lua_close(L); }
    EmissionsState(const EmissionsState&) = delete;
    EmissionsState& operator=(const EmissionsState&) = delete;

    // Runs the Lua code protected: the error message, or empty when it ran.
    std::string run(const std::string& code)
    {
        if (luaL_loadbuffer(L, code.data(), code.size(), "=test") || lua_pcall(L, 0, 0, 0)) {
            std::string message = lua_isstring(L, -1) ? lua_tostring(L, -1) : "(no message)";
            lua_pop(L, 1);
            return message.empty() ? "(empty message)" : message;
        }
        return {};
    }

    // A new game of the mission, or none with the error in `error`.
    std::optional<emissions::history> new_game(const std::string& mission, std::string* error = nullptr)
    {
        struct call {
            EmissionsState* self;
            std::string mission;
            std::optional<emissions::history> game;
        } c{this, mission, std::nullopt};
        const auto run = [](lua_State* L) {
            auto* c = static_cast<call*>(lua_touserdata(L, 1));
            c->game = lua_emissions::new_game(L, c->mission, "player", "Dr", c->self->scripts);
            return 0;
        };
        if (run_required() && lua_cpcall(L, run, &c) != 0) {
            if (error)
                *error = lua_tostring(L, -1);
            lua_pop(L, 1);
        }
        return std::move(c.game);
    }

    lua_State* const L;

private:
    bool run_required() { return run("require 'emissions'").empty(); }

    std::string scripts;
};

// A scripts folder of its own, removed with the object.
class ScratchScripts {
public:
    ScratchScripts()
        : folder(boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("vrdn-scripts-%%%%%%%%"))
    {
        boost::filesystem::create_directories(folder);
    }
    ~ScratchScripts()
    {
        boost::system::error_code ignored;
        boost::filesystem::remove_all(folder, ignored);
    }
    ScratchScripts(const ScratchScripts&) = delete;
    ScratchScripts& operator=(const ScratchScripts&) = delete;

    void write(const std::string& name, const std::string& text) const
    {
        boost::filesystem::create_directories((folder / name).parent_path());
        std::ofstream(folder / name, std::ios::binary) << text;
    }

    const boost::filesystem::path folder;
};

#endif
