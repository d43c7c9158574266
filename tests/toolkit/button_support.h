#ifndef VRDN_TESTS_TOOLKIT_BUTTON_SUPPORT_H
#define VRDN_TESTS_TOOLKIT_BUTTON_SUPPORT_H

// Buttons on a screen whose sounds and clicks are recorded, in one list of
// events in the order they happened.

#include "toolkit_support.h"

#include "toolkit/button.h"
#include "toolkit/sound.h"

#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/Overlay/OgreOverlayContainer.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace toolkit_test {

// The constructor's arguments, with a demo button's defaults.
struct ButtonArgs {
    std::string base = "ui/auto/button";
    std::string border;
    std::string icon;
    bool no_pressed = false;
    bool no_selected_hover = false;
    bool hidden = false;
    bool auto_size = true;
    Toolkit::flip_state flip = Toolkit::flip_none;
    Toolkit::flip_state flip_icon = Toolkit::flip_none;
    std::string text;
    std::uint32_t font_size = 20;
    std::string sfx = "click";
    bool no_rollover_sfx = false;
    double w = 0;
    double h = 0;
};

// The demo button is 128 x 40 pixels; placed at (100, 100) of the screen.
constexpr unsigned button_left = 100, button_top = 100;

inline std::unique_ptr<Toolkit::Button> make_button(Toolkit::Manager& manager, const ButtonArgs& args)
{
    return std::make_unique<Toolkit::Button>(
        manager, "b", on_screen(0, 0, button_left / 1200.0), on_screen(0, 0, button_top / 1200.0), args.w, args.h,
        args.base, "", args.border, args.icon, args.no_pressed, args.no_selected_hover, args.hidden, args.auto_size,
        args.flip, args.flip_icon, args.text, args.font_size, args.sfx, args.no_rollover_sfx);
}

// Stands in for the sound library while it lives: every sound becomes an
// event "sound <name> <loops> <priority>".
class SoundRecorder {
public:
    explicit SoundRecorder(std::vector<std::string>& events) : saved(Toolkit::play_sound)
    {
        Toolkit::play_sound = [&events](const std::string& name, int loops, double priority) {
            std::ostringstream text;
            text << "sound " << name << " " << loops << " " << priority;
            events.push_back(text.str());
        };
    }
    ~SoundRecorder() { Toolkit::play_sound = saved; }
    SoundRecorder(const SoundRecorder&) = delete;
    SoundRecorder& operator=(const SoundRecorder&) = delete;

private:
    Toolkit::sound_player saved;
};

// A family of state materials (the base and its five states) over a fixture
// texture, made once.
inline void make_family(const std::string& family)
{
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    for (const char* suffix : {"", "_hover", "_selected", "_pressed", "_selected_hover", "_inactive"}) {
        if (materials.resourceExists(family + suffix))
            continue;
        Ogre::MaterialPtr material =
            materials.create(family + suffix, Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
        material->getTechnique(0)->getPass(0)->createTextureUnitState("test/halves.png");
    }
}

inline const std::string tick = "sound 64_hover_tick 1 5";
inline const std::string press_sound = "sound click 1 5";

// What the borders panel shows: "hidden", or the state whose clone it shows
// ("hover", "pressed", "selected", "selected_hover", "inactive", "normal").
inline std::string borders_look(const Toolkit::Button& button)
{
    if (!button.borders->isVisible())
        return "hidden";
    const std::string shown = button.borders->getMaterialName();
    const std::pair<const Toolkit::owned_material*, const char*> states[] = {
        {&button.hover_material, "hover"},       {&button.pressed_material, "pressed"},
        {&button.selected_material, "selected"}, {&button.selected_hover_material, "selected_hover"},
        {&button.inactive_material, "inactive"}, {&button.normal_material, "normal"},
    };
    for (const auto& state : states)
        if (*state.first && (*state.first)->getName() == shown)
            return state.second;
    return "other: " + shown;
}

// A screen with one button added on layer 0 and rendered, its sounds and
// clicks recorded.
struct ButtonDesk : Screen {
    explicit ButtonDesk(const ButtonArgs& args = ButtonArgs()) : recorder(events), button(make_button(manager, args))
    {
        manager.add(button.get(), 0);
        button->click_signal.connect([this] { events.push_back("click"); });
        render(manager.render_target);
    }
    std::vector<std::string> take()
    {
        std::vector<std::string> taken;
        taken.swap(events);
        return taken;
    }

    std::vector<std::string> events;
    SoundRecorder recorder;
    std::unique_ptr<Toolkit::Button> button;
};

} // namespace toolkit_test

#endif
