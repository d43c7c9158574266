// The card widget over a GL window of 1600x1200 (run under Xvfb).
// - A card made and hovered for the first time: the face with its title,
//   cost and year drawn into a copy, then the body text box drawn into
//   another. Each iteration also draws the same four texts with the text
//   engine alone into ready textures of the same sizes, and the counter
//   "vs_text" is the card's time over the bare drawing's.

#include "toolkit_renderer.h"

#include "os/paths.h"
#include "toolkit/card.h"
#include "toolkit/card_text.h"
#include "toolkit/manager.h"
#include "toolkit/materials.h"

#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreTextureManager.h>

#include <benchmark/benchmark.h>

#include <boost/filesystem/operations.hpp>

#include <chrono>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace {

using clock_type = std::chrono::steady_clock;

// The toolkit's engine, with the card images of the demo data, each with
// its material as the program's loading makes them.
toolkit_bench::Renderer& table()
{
    static toolkit_bench::Renderer& made = []() -> toolkit_bench::Renderer& {
        toolkit_bench::Renderer& renderer = toolkit_bench::renderer();
        const std::string& group = Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME;
        const boost::filesystem::path location = os::paths::pkgdatadir() / "ogre" / "common" / "300_cards";
        Ogre::ResourceGroupManager::getSingleton().addResourceLocation(location.string(), "FileSystem", group, true);
        for (boost::filesystem::directory_iterator it(location / "card" / "auto"), end; it != end; ++it) {
            const std::string name = "card/auto/" + it->path().stem().string();
            Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().create(name, group);
            material->getTechnique(0)->getPass(0)->createTextureUnitState(name + ".png");
            material->load();
        }
        return renderer;
    }();
    return made;
}

const char* const title = "{card_title}Wind farms";
const char* const cost = "{card_text}$ 12";
const char* const year = "{card_text}2030";
const char* const body = "{card_text}Turbines rise on every ridge; the grid takes their power when the wind blows "
                         "and the old plants stand by when it does not.";

void BM_CardMadeAndFirstHovered(benchmark::State& state)
{
    sigc::signal<void> frame_signal;
    Toolkit::Manager manager(*table().window, "tk", frame_signal);
    // Warning lines (no sound device, widgets never placed) are not measured.
    std::ostringstream quiet;
    std::streambuf* const saved = std::clog.rdbuf(quiet.rdbuf());
    std::pair<unsigned, unsigned> size{0, 0};
    const auto face =
        Toolkit::clone_material_and_texture("card/auto/card_blank", "bench/face", size, Toolkit::flip_none);
    size = {0, 0};
    const auto box =
        Toolkit::clone_material_and_texture("card/auto/textbox", "bench/box", size, Toolkit::flip_none);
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
