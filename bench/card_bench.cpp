// The card widget over a GL window of 1600x1200 (run under Xvfb).
// - A card made and hovered for the first time: the face with its title,
//   cost and year drawn into a copy, then the body text box drawn into
//   another. Each iteration also draws the same four texts with the text
//   engine alone into ready textures of the same sizes, and the counter
//   "vs_text" is the card's time over the bare drawing's.

#include "os/paths.h"
#include "support/gl_window.h"
#include "toolkit/card.h"
#include "toolkit/card_text.h"
#include "toolkit/manager.h"

#include <Ogre.h>
#include <OGRE/Overlay/OgreOverlaySystem.h>

#include <benchmark/benchmark.h>

#include <boost/filesystem/operations.hpp>

#include <chrono>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace {

using clock_type = std::chrono::steady_clock;
const std::string& group = Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME;

// The engine with a window and the overlay system, and the card images of
// the demo data with a material each, as the program's loading makes them.
struct Table {
    Table()
    {
        logs->createLog("", true, false, true);
        window = open_gl_window(*root, "card bench", 1600, 1200);
        overlays = std::make_unique<Ogre::OverlaySystem>();
        const boost::filesystem::path common = os::paths::pkgdatadir() / "ogre" / "common";
        Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
        for (const char* location : {"200_ui", "300_cards"})
            groups.addResourceLocation((common / location).string(), "FileSystem", group, true);
        for (boost::filesystem::directory_iterator it(common / "300_cards" / "card" / "auto"), end; it != end; ++it) {
            const std::string name = "card/auto/" + it->path().stem().string();
            Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().create(name, group);
            material->getTechnique(0)->getPass(0)->createTextureUnitState(name + ".png");
        }
        groups.initialiseAllResourceGroups();
        groups.loadResourceGroup(group);
    }

    std::unique_ptr<Ogre::LogManager> logs = std::make_unique<Ogre::LogManager>();
    std::unique_ptr<Ogre::Root> root = std::make_unique<Ogre::Root>("", "", "");
    Ogre::RenderWindow* window = nullptr;
    std::unique_ptr<Ogre::OverlaySystem> overlays;
};

const char* const title = "{card_title}Wind farms";
const char* const cost = "{card_text}$ 12";
const char* const year = "{card_text}2030";
const char* const body = "{card_text}Turbines rise on every ridge; the grid takes their power when the wind blows "
                         "and the old plants stand by when it does not.";

void BM_CardMadeAndFirstHovered(benchmark::State& state)
{
    static Table table;
    sigc::signal<void> frame_signal;
    Toolkit::Manager manager(*table.window, "tk", frame_signal);
    // Warning lines (no sound device, widgets never placed) are not measured.
    std::ostringstream quiet;
    std::streambuf* const saved = std::clog.rdbuf(quiet.rdbuf());
    std::pair<unsigned, unsigned> size{0, 0};
    const auto face = Toolkit::Manager::clone_material_and_texture("card/auto/card_blank", "bench/face", size,
                                                                   Toolkit::flip_none);
    size = {0, 0};
    const auto box =
        Toolkit::Manager::clone_material_and_texture("card/auto/textbox", "bench/box", size, Toolkit::flip_none);
    clock_type::duration card_time{}, text_time{};
    for (auto _ : state) {
        const auto start = clock_type::now();
        auto card = std::make_unique<Toolkit::Card>(manager, "card", Toolkit::position_t{0, "tk/0", 0, 0},
                                                    Toolkit::position_t{0, "tk/0", 0, 0}, 0, 0, 7,
                                                    "card/auto/card_base", "card/auto/picture_hills",
                                                    "card/auto/card_border", cost, "card/auto/attitude_support", year,
                                                    true, true, false, false, true, title, body, false);
        card->change_hover(true);
        const auto middle = clock_type::now();
        Toolkit::draw_card_face(manager.engine, face.second.get(), Toolkit::card_face{title, cost, year, true, true});
        Toolkit::draw_card_text(manager.engine, box.second.get(), Toolkit::card_text::body, body);
        text_time += clock_type::now() - middle;
        card_time += middle - start;
        state.PauseTiming();
        card.reset();
        state.ResumeTiming();
    }
    state.counters["vs_text"] = double(card_time.count()) / double(text_time.count());
    Ogre::MaterialManager::getSingleton().remove(face.first);
    Ogre::TextureManager::getSingleton().remove(face.second);
    Ogre::MaterialManager::getSingleton().remove(box.first);
    Ogre::TextureManager::getSingleton().remove(box.second);
    std::clog.rdbuf(saved);
}
BENCHMARK(BM_CardMadeAndFirstHovered)->Unit(benchmark::kMillisecond);

} // namespace
