// The button's states: the look of each state, hover, press and click through
// the manager's dispatch, enabling and locking, with the sounds they play.

#include "button_support.h"

#include <OIS/OISKeyboard.h>

#include <gtest/gtest.h>

using toolkit_test::ButtonArgs;
using toolkit_test::ButtonDesk;
using toolkit_test::press_sound;
using toolkit_test::tick;

namespace {

using Events = std::vector<std::string>;

// Reads the borders panel back as a word such as "hover", "pressed", "hidden" or "inactive"
// through the support helper, the form every expected look in these tables uses.
std::string look(const ButtonDesk& desk)
{
    return toolkit_test::borders_look(*desk.button);
}

// One input or call and what follows it: the events it caused and the look
// of the borders panel afterwards.
struct Step {
    // The word that act() understands, also printed in the trace of a failing step.
    std::string action;
    // Events expected from desk.take() right after the action, in order; empty means the action
    // emitted nothing.
    Events events;
    // Look word expected after the action, compared through look().
    std::string look;
};

// Runs an action: the pointer moves onto ("in") or off ("out") the button,
// a mouse button goes down or up where the pointer is, Return is pressed,
// or a script enables, disables, locks or unlocks the button.
void act(ButtonDesk& desk, const std::string& action)
{
    Toolkit::Manager& manager = desk.manager;
    Toolkit::Button& button = *desk.button;
    // The "in" target lies inside the button, 50 pixels right of its left edge and 10 below its
    // top, while (1000, 900) is taken as off it; "press" and "release" reuse the manager's stored
    // pointer, so they land wherever the last move left it. An unknown word fails the test, and
    // FAIL() returns from act at once.
    if (action == "in")
        manager.dispatch_mouse_moved(toolkit_test::button_left + 50, toolkit_test::button_top + 10);
    else if (action == "out")
        manager.dispatch_mouse_moved(1000, 900);
    else if (action == "press")
        manager.dispatch_mouse_pressed(manager.mouse_x, manager.mouse_y);
    else if (action == "release")
        manager.dispatch_mouse_released(manager.mouse_x, manager.mouse_y);
    else if (action == "return")
        manager.dispatch_key_pressed(OIS::KeyEvent(nullptr, OIS::KC_RETURN, 0));
    else if (action == "enable" || action == "disable")
        button.enable(action == "enable");
    else if (action == "lock" || action == "unlock")
        button.lock(action == "lock");
    else if (action == "hide" || action == "show")
        button.make_hidden(action == "hide");
    else
        FAIL() << "no action " << action;
}

// Each step drains the desk's events before the next action, so an event counts only against the
// step that caused it; the trace names the step's index and word when a check fails.
void run(ButtonDesk& desk, const std::vector<Step>& steps)
{
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i) + ": " + steps[i].action);
        act(desk, steps[i].action);
        EXPECT_EQ(desk.take(), steps[i].events);
        EXPECT_EQ(look(desk), steps[i].look);
    }
}

} // namespace

// Pressed wins over locked only while hovered: a pressed button off the pointer shows nothing even
// when locked. Otherwise a locked one shows the selected looks; for example the row (locked, not
// pressed, hovered) gives "selected_hover" and a tick.
TEST(ButtonLook, EachStateShowsItsMaterialAndTicksOnlyWhenHoveredAndNotPressed)
{
    struct Row {
        bool locked, pressed, hovered;
        std::string look;
        bool tick;
    };
    const Row rows[] = {
        {false, true, true, "pressed", false},  {false, true, false, "hidden", false},
        {false, false, true, "hover", true},    {false, false, false, "hidden", false},
        {true, true, true, "pressed", false},   {true, true, false, "hidden", false},
        {true, false, true, "selected_hover", true}, {true, false, false, "selected", false},
    };
    for (const bool quiet : {false, true}) {
        ButtonArgs args;
        args.no_rollover_sfx = quiet;
        ButtonDesk desk(args);
        for (const Row& row : rows) {
            SCOPED_TRACE(std::to_string(row.locked) + std::to_string(row.pressed) + std::to_string(row.hovered) +
                         (quiet ? " no rollover sound" : ""));
            // Every row from a shown panel and from a hidden one.
            for (const bool shown_before : {false, true}) {
                // The flags are set straight on the button, skipping the input handlers, so
                // update_material alone decides the look from them.
                desk.button->locked = row.locked;
                desk.button->is_pressed = row.pressed;
                desk.button->is_hovered = row.hovered;
                if (shown_before)
                    desk.button->borders->show();
                else
                    desk.button->borders->hide();
                desk.button->update_material();
                EXPECT_EQ(look(desk), row.look);
                // A ticking row ticks on each call, even when the panel was already shown, and
                // never when the rollover sound is turned off.
                EXPECT_EQ(desk.take(), row.tick && !quiet ? Events{tick} : Events{});
            }
        }
    }
}

TEST(ButtonLook, NoTickRightAfterAClick)
{
    ButtonDesk desk;
    desk.button->is_hovered = true;
    desk.button->is_pressed = true;
    // Leaving the pressed state while hovered clicks and goes back to the hover look, yet the
    // events hold only the click: no hover tick follows it.
    desk.button->change_pressed(false);
    EXPECT_EQ(desk.take(), Events{"click"});
    EXPECT_EQ(look(desk), "hover");
    // The flag is down again once change_pressed has returned.
    EXPECT_FALSE(desk.button->just_clicked);
    // The click's slots run before the look changes, while the flag is not
    // yet set.
    bool flag_in_slot = true;
    desk.button->click_signal.connect([&] { flag_in_slot = desk.button->just_clicked; });
    // Pressed again by hand so that the second release clicks as the first did.
    desk.button->is_pressed = true;
    desk.button->change_pressed(false);
    EXPECT_FALSE(flag_in_slot);
}

TEST(ButtonInput, SequencesThroughTheManager)
{
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Moving off while held hides the panel, and moving back shows the pressed look without a
    // tick. A release off the button clicks nothing and leaves no press behind, so a later press
    // made elsewhere does not arm it either. A release or Return with nothing held only redraws
    // the hover look, which ticks again. While disabled, every input keeps the inactive look and
    // emits nothing.
    const Case cases[] = {
        {"press and release",
         {{"in", {tick}, "hover"}, {"press", {press_sound}, "pressed"}, {"release", {"click"}, "hover"}}},
        {"leave and come back while held",
         {{"in", {tick}, "hover"},
          {"press", {press_sound}, "pressed"},
          {"out", {}, "hidden"},
          {"in", {}, "pressed"},
          {"release", {"click"}, "hover"}}},
        {"release elsewhere, then move on with no button held",
         {{"in", {tick}, "hover"},
          {"press", {press_sound}, "pressed"},
          {"out", {}, "hidden"},
          {"release", {}, "hidden"},
          {"in", {tick}, "hover"},
          {"release", {tick}, "hover"}}},
        {"move on during a later press",
         {{"in", {tick}, "hover"},
          {"press", {press_sound}, "pressed"},
          {"out", {}, "hidden"},
          {"release", {}, "hidden"},
          {"press", {}, "hidden"},
          {"in", {tick}, "hover"},
          {"release", {tick}, "hover"}}},
        // Return is a release: it clicks the press that the mouse holds, and
        // the mouse's own release then finds nothing to click.
        {"Return while a press is held",
         {{"in", {tick}, "hover"},
          {"press", {press_sound}, "pressed"},
          {"return", {"click"}, "hover"},
          {"release", {tick}, "hover"}}},
        {"Return without a press",
         {{"in", {tick}, "hover"}, {"return", {tick}, "hover"}}},
        {"disabled",
         {{"disable", {}, "inactive"},
          {"in", {}, "inactive"},
          {"press", {}, "inactive"},
          {"release", {}, "inactive"},
          {"out", {}, "inactive"},
          {"enable", {}, "hidden"},
          {"in", {tick}, "hover"}}},
        {"unlocking while hovered hides the panel",
         {{"in", {tick}, "hover"}, {"lock", {}, "selected"}, {"unlock", {}, "hidden"}, {"out", {}, "hidden"}}},
        {"locked, hovered and pressed",
         {{"lock", {}, "selected"},
          {"in", {tick}, "selected_hover"},
          {"press", {press_sound}, "pressed"},
          {"release", {"click"}, "selected_hover"},
          {"out", {}, "selected"}}},
        {"unlocking a disabled button keeps the inactive look",
         {{"disable", {}, "inactive"}, {"lock", {}, "selected"}, {"unlock", {}, "inactive"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonDesk desk;
        run(desk, c.steps);
    }
}

// enable(false) sets the blocked flag and enable(true) clears it; afterwards the borders panel is
// hidden yet already carries the hover clone, as after construction.
TEST(ButtonInput, EnableRestoresTheHiddenPanelWithTheHoverMaterial)
{
    ButtonDesk desk;
    desk.button->enable(false);
    EXPECT_TRUE(desk.button->blocked);
    desk.button->enable(true);
    EXPECT_FALSE(desk.button->blocked);
    EXPECT_FALSE(desk.button->borders->isVisible());
    EXPECT_EQ(desk.button->borders->getMaterialName(), desk.button->hover_material->getName());
}

// no_rollover_sfx drops only the hover tick; the press sound and the click still come.
TEST(ButtonInput, WithoutRolloverSoundThePressStillSounds)
{
    ButtonArgs args;
    args.no_rollover_sfx = true;
    ButtonDesk desk(args);
    run(desk, {{"in", {}, "hover"}, {"press", {press_sound}, "pressed"}, {"release", {"click"}, "hover"}});
}

// An empty sfx name silences only the press; the tick and the click still come.
TEST(ButtonInput, NoSoundNameNoPressSound)
{
    ButtonArgs args;
    args.sfx = "";
    ButtonDesk desk(args);
    run(desk, {{"in", {tick}, "hover"}, {"press", {}, "pressed"}, {"release", {"click"}, "hover"}});
}

TEST(ButtonHidden, EnableAndLockOnlyStoreTheirFlags)
{
    ButtonDesk desk;
    // Hidden first, so the enable and lock below reach a hidden button: their flags change, but
    // the borders keep the hidden look and the hover clone.
    desk.button->make_hidden(true);
    desk.button->enable(false);
    desk.button->lock(true);
    EXPECT_FALSE(desk.button->enabled);
    EXPECT_TRUE(desk.button->locked);
    EXPECT_EQ(look(desk), "hidden");
    EXPECT_EQ(desk.button->borders->getMaterialName(), desk.button->hover_material->getName());
    // Only hiding blocks the handlers, not the stored disable.
    desk.button->make_hidden(false);
    // Once shown, the stored disable takes effect: the inactive look wins over the stored lock,
    // and the button stays blocked.
    EXPECT_EQ(look(desk), "inactive");
    EXPECT_TRUE(desk.button->blocked);
}

TEST(ButtonHidden, ALockedButtonKeepsItsSelectedLookWhenShownAgain)
{
    ButtonDesk desk;
    // Hiding and showing leave the borders on the selected look; the container becomes visible
    // again after show.
    run(desk, {{"lock", {}, "selected"}, {"hide", {}, "selected"}, {"show", {}, "selected"}});
    EXPECT_TRUE(desk.button->container->isVisible());
    // Shown again while hovered and locked, the next hover change still
    // tells the two looks apart.
    run(desk, {{"in", {tick}, "selected_hover"}, {"out", {}, "selected"}});
    // Unlocked, it shows nothing again when shown.
    run(desk, {{"unlock", {}, "hidden"}, {"hide", {}, "hidden"}, {"show", {}, "hidden"}});
}

// Built hidden, the container starts invisible and blocked, so emitting the pressed signal
// directly neither marks the button pressed nor emits any event.
TEST(ButtonHidden, ConstructedHiddenIsBlockedAndShowsNothing)
{
    ButtonArgs args;
    args.hidden = true;
    ButtonDesk desk(args);
    EXPECT_FALSE(desk.button->container->isVisible());
    EXPECT_TRUE(desk.button->blocked);
    desk.button->pressed.emit();
    EXPECT_FALSE(desk.button->is_pressed);
    EXPECT_EQ(desk.take(), Events{});
}

TEST(ButtonMaterial, ANewBaseWhileHoveredTicksAgain)
{
    ButtonArgs args;
    // The test/frame family is made before the button so that the border's state names have
    // sources to clone.
    toolkit_test::make_family("test/frame");
    args.base = "test/wide";
    args.border = "test/frame";
    ButtonDesk desk(args);
    run(desk, {{"in", {tick}, "hover"}});
    EXPECT_EQ(desk.button->hover_name, "test/frame_hover");
    const unsigned width = desk.button->pixel_width, height = desk.button->pixel_height;
    // A new base while hovered redraws the look, which ticks again. The state names are rebuilt
    // from that base alone, and the pixel size taken at construction stays.
    desk.button->set_material_name("ui/auto/button");
    EXPECT_EQ(desk.take(), Events{tick});
    EXPECT_EQ(look(desk), "hover");
    // The border given at construction no longer counts.
    EXPECT_EQ(desk.button->hover_name, "ui/auto/button_hover");
    EXPECT_EQ(desk.button->normal_name, "ui/auto/button");
    EXPECT_EQ(desk.button->background->getMaterialName(), desk.button->normal_material->getName());
    EXPECT_EQ(desk.button->pixel_width, width);
    EXPECT_EQ(desk.button->pixel_height, height);
}
