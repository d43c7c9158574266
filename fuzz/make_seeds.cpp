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

#include "support/demo_game.h"

#include "emissions/history.h"
#include "emissions/xml_archive.h"
#include "emissions/xml_form.h"
#include "frontend/shell/settings.h"

#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>

#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace fs = boost::filesystem;

namespace {

void write_settings(const fs::path& folder)
{
    const fs::path file = folder / "settings" / "seeds" / "saved.cfg";
    fs::remove(file);
    settings::init_settings(file);
    settings::save(nullptr);
    if (!fs::exists(file))
        throw std::runtime_error("settings were not saved");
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

        emissions::history game = fuzz::demo_game();
        write_xml(game, folder / "xml_history" / "seeds" / "turn1.xml");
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
        small.series.clear();
        write_xml(small, folder / "xml_history" / "seeds" / "no_globe.xml");
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
