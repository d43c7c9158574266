#include "lua_emissions/new_game.h"

#include "core/logging.h"
#include "luaR/boundary.h"
#include "luaR/frame_loan.h"
#include "lua_emissions/detail/load_text.h"
#include "lua_emissions/detail/maps.h"
#include "lua_emissions/read.h"

#include <boost/filesystem/path.hpp>

#include <utility>

namespace lua_emissions {

namespace {

// A name that stays inside the scripts folder: not empty, relative, no ".."
// component and no NUL (Lua strings may hold one).
bool confined(const std::string& mission)
{
    if (mission.empty() || mission.find('\0') != std::string::npos)
        return false;
    const boost::filesystem::path path(mission);
    if (path.has_root_path())
        return false;
    for (const auto& part : path)
        if (part == "..")
            return false;
    return true;
}

// The private environment of a mission script: three readers, each lent
// its part of the starting globe for as long as the game is being made.
void make_mission_environment(lua_State* L, const luaR::frame_loan& loan, emissions::globe& start)
{
    lua_newtable(L);
    const std::pair<luaR::reg, void*> readers[] = {
        {luaR::reg::of<read_globe>("globe"), &start},
        {luaR::reg::of<read_region>("region"), &start.regions},
        {luaR::reg::of<read_emissions>("emissions"), &start.historical_emissions_co2},
    };
    for (const auto& [reader, part] : readers) {
        loan.push_closure(L, reader, part);
        lua_setfield(L, -2, reader.name);
    }
}

} // namespace

emissions::history new_game(lua_State* L, const std::string& mission, const std::string& player_name,
                            const std::string& honorific, const std::string& scripts_folder)
{
    if (!confined(mission))
        luaR::error(L, "mission name outside the scripts folder: " + logging::bounded(mission));
    boost::filesystem::path path = boost::filesystem::path(scripts_folder) / mission;
    path.replace_extension(".lua");
    if (detail::load_text_file(L, path.c_str()) != 0)
        lua_error(L);

    emissions::globe start;
    const luaR::frame_loan loan("game");
    make_mission_environment(L, loan, start);
    lua_setfenv(L, -2);
    luaR::call_script(L, 0, 0);
    start.historical_forcing.assign(start.historical_emissions_co2.size(), 0.0);
    return emissions::history(start, player_name, honorific, mission, detail::card_map(L), detail::dealer_map(L));
}

} // namespace lua_emissions
