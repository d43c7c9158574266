// Writes the seeds that come from the engine's own writers into the fuzz
// folder given as the argument: make_seeds FUZZ_FOLDER. Run it again when a
// writer changes its form; the hand-made seeds beside them stay as they are.
//   settings/seeds/saved.cfg       the settings store of defaults, as saved
//   xml_history/seeds/turn1.xml    the demo game's XML form at turn 1
//   xml_history/seeds/turn3.xml    ... at turn 3, with orders queued
//   xml_history/seeds/small.xml    turn 3's last globe alone, with its first
//                                  region only, and the orders: a seed short
//                                  enough to mutate quickly
//   xml_history/seeds/no_globe.xml a game with no committed globe
//   save/seeds/turn1.vrsav         the demo game saved at turn 1
//   save/seeds/small.vrsav         the small game above, saved
//   save/seeds/other_key.vrsav     turn1.vrsav scrambled with another key
//   save/seeds/cut_short.vrsav     the first half of turn1.vrsav
//   achievements/seeds/saved.cfg   the achievements store after one
//                                  announcement
//   chunk/seeds/*.luac             each Lua script of the package data
//                                  (share/vrdn/) precompiled, named by its
//                                  path there ("scripts_main.luac")

#include "support/demo_game.h"
#include "support/dumped_chunk.h"

#include "achievements/manager.h"
#include "achievements/manager_waitable.h"
#include "emissions/turn/history.h"
#include "emissions/xml/xml_archive.h"
#include "emissions/xml/xml_form.h"
#include "frontend/shell/settings.h"
#include "frontend/shell/settings_module.h"
#include "lua_emissions/savefile/metadata.h"
#include "lua_emissions/savefile/save_format.h"
#include "lua_emissions/savefile/scramble_key.h"
#include "lua_emissions/savefile/xor_filter.h"

#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>
#include <lua.hpp>

#include <algorithm>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = boost::filesystem;
namespace savefile = lua_emissions::savefile;

namespace {

void write_settings(const fs::path& folder)
{
    const fs::path file = folder / "settings" / "seeds" / "saved.cfg";
    fs::remove(file);
    settings::init_settings(file);
    // Saved as a script saves them, through the settings module.
    lua_State* L = luaL_newstate();
    luaopen_settings(L);
    const int status = luaL_dostring(L, "settings.save()");
    lua_close(L);
    if (status != 0)
        throw std::runtime_error("the settings module could not save");
    if (!fs::exists(file))
        throw std::runtime_error("settings were not saved");
}

// Names with an "=" and in mixed case, one of them announced (which saves).
void write_achievements(const fs::path& folder)
{
    const fs::path file = folder / "achievements" / "seeds" / "saved.cfg";
    fs::remove(file);
    achievements::Manager store(file);
    for (const char* name : {"first_turn", "score=100", "Zero"})
        store.register_achievement(name);
    const auto announcer = store.get_waitable();
    store.trigger_achievement("first_turn");
    announcer->on_wait();
    store.update();
    if (!fs::exists(file))
        throw std::runtime_error("achievements were not saved");
}

void write_file(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file.string(), std::ios::binary | std::ios::trunc);
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush())
        throw std::runtime_error("cannot write " + file.string());
}

// The Lua source file precompiled, as string.dump gives it.
std::string precompiled(const fs::path& file, const std::string& name)
{
    std::ifstream in(file.string(), std::ios::binary);
    const std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::unique_ptr<lua_State, decltype(&lua_close)> state(luaL_newstate(), lua_close);
    lua_State* L = state.get();
    if (!in || luaL_loadbuffer(L, source.data(), source.size(), ("@" + name).c_str()) != 0)
        throw std::runtime_error("cannot load " + file.string());
    return dumped_chunk(L);
}

// The package data's Lua scripts, precompiled.
void write_chunks(const fs::path& folder)
{
    const fs::path data = folder.parent_path() / "share" / "vrdn";
    for (fs::recursive_directory_iterator at(data), end; at != end; ++at) {
        if (at->path().extension() != ".lua")
            continue;
        std::string name = at->path().lexically_relative(data).generic_string();
        const std::string chunk = precompiled(at->path(), name);
        std::replace(name.begin(), name.end(), '/', '_');
        write_file(folder / "chunk" / "seeds" / fs::path(name).replace_extension(".luac"), chunk);
    }
}

std::string save_bytes(const emissions::history& game, const std::string& name)
{
    std::ostringstream out;
    if (!savefile::write_save(out, savefile::describe(game, name), game))
        throw std::runtime_error("cannot save " + name);
    return out.str();
}

// `bytes` unscrambled with the build's key and scrambled with another.
std::string with_other_key(const std::string& bytes)
{
    std::vector<char> plain;
    savefile::basic_xor_filter::apply(savefile::scramble_key(), {bytes.begin(), bytes.end()}, plain);
    std::vector<char> other;
    savefile::basic_xor_filter::apply("another key", plain, other);
    return {other.begin(), other.end()};
}

void write_xml(const emissions::history& game, const fs::path& file)
{
    std::ofstream out(file.string(), std::ios::binary | std::ios::trunc);
    {
        emissions::xml_oarchive archive(out);
        emissions::write_history(archive, game);
    }
    if (!out.flush())
        throw std::runtime_error("cannot write " + file.string());
}

// Queues a recruitment in the first slot of the first region that offers one.
void recruit_somewhere(emissions::history& game)
{
    for (const auto& entry : game.get_last_globe().regions)
        for (unsigned slot = 0; slot < 6; ++slot)
            if (game.available_actions({entry.first, slot}).count("recruit")) {
                game.recruit_agent(entry.first, slot, "Agent");
                return;
            }
    throw std::runtime_error("no slot offers a recruitment");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " FUZZ_FOLDER\n";
        return 2;
    }
    try {
        const fs::path folder = argv[1];
        write_settings(folder);
        write_achievements(folder);
        write_chunks(folder);

        emissions::history game = fuzz::demo_game();
        write_xml(game, folder / "xml_history" / "seeds" / "turn1.xml");
        const fs::path saves = folder / "save" / "seeds";
        const std::string turn1 = save_bytes(game, "turn1.vrsav");
        write_file(saves / "turn1.vrsav", turn1);
        write_file(saves / "other_key.vrsav", with_other_key(turn1));
        write_file(saves / "cut_short.vrsav", turn1.substr(0, turn1.size() / 2));
        recruit_somewhere(game);
        game.process(5);
        game.process(5);
        recruit_somewhere(game);
        write_xml(game, folder / "xml_history" / "seeds" / "turn3.xml");

        emissions::history small = game;
        small.series.erase(small.series.begin(), small.series.end() - 1);
        auto& regions = small.series.back().regions;
        regions.erase(std::next(regions.begin()), regions.end());
        write_xml(small, folder / "xml_history" / "seeds" / "small.xml");
        write_file(saves / "small.vrsav", save_bytes(small, "small.vrsav"));
        small.series.clear();
        write_xml(small, folder / "xml_history" / "seeds" / "no_globe.xml");
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
