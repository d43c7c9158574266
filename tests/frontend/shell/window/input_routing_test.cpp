// The mouse chains of the program, built by its start-up in the test's own
// process: a quick hand's move and click, which OIS reads in one poll (the
// buttons first, the motion at the end), reaches the widget or the globe
// marker under the pointer as a slow hand's does, and a drag turns the globe
// by each motion once.

#include "frontend/shell/window/detail/program_objects.h"
#include "satellite/satellite.h"
#include "scene/pox.h"
#include "toolkit/button.h"
#include "toolkit/manager.h"
#include "toolkit/sound.h"

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreRoot.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The X headers' macros (None, Bool) come after every other header.
#include "input_recorder.h"

namespace {

class InputRoutingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char program[] = "vrdn";
        char* argv[] = {program, nullptr};
        ASSERT_EQ(start_up(objects, 1, argv, {nullptr, 0}), std::nullopt);
        ASSERT_NE(x.display, nullptr);
        x.attach(*objects.input, objects.handle);
        // A press or release that no widget takes names a cursor for the
        // window: recorded instead.
        objects.toolkit->cursor_function = [this](const std::string& name) { events.push_back("cursor " + name); };
    }

    void TearDown() override { Toolkit::play_sound = saved_sound; }

    // A point given in reference pixels (1200 to the window's height), in
    // pixels of the window.
    std::pair<int, int> at(double ref_x, double ref_y) const
    {
        const double scale = objects.window->getHeight() / 1200.0;
        return {static_cast<int>(ref_x * scale), static_cast<int>(ref_y * scale)};
    }

    // A demo button of 128 x 40 reference pixels with its top-left corner at
    // (left, top), its hover, press and click recorded under its label.
    std::unique_ptr<Toolkit::Button> button(const std::string& label, double left, double top)
    {
        auto made = std::make_unique<Toolkit::Button>(
            *objects.toolkit, label, Toolkit::position_t{0, "tk/0", 0, left / 1200}, Toolkit::position_t{0, "tk/0", 0, top / 1200},
            0, 0, "ui/auto/button", "", "", "", false, false, false, true, Toolkit::flip_none, Toolkit::flip_none, "", 20,
            "click", false);
        objects.toolkit->add(made.get(), 0);
        record(made->entered, label + " entered");
        record(made->left, label + " left");
        record(made->pressed, label + " pressed");
        record(made->click_signal, label + " click");
        return made;
    }

    void record(sigc::signal<void>& signal, const std::string& line)
    {
        signal.connect([this, line] { events.push_back(line); });
    }

    // Renders a frame, so that picking sees what was placed.
    void show() { objects.root->renderOneFrame(); }

    // The pointer to `point` in a poll of its own; the events it caused are
    // dropped. The pointer must move.
    void hover(std::pair<int, int> point)
    {
        x.move_to(point.first, point.second);
        x.poll(2);
        events.clear();
    }

    // A move to `point` and a click there, all in one poll; the events.
    std::vector<std::string> click_after_move(std::pair<int, int> point)
    {
        x.move_to(point.first, point.second);
        x.button(1, true);
        x.button(1, false);
        x.poll(6);
        return std::exchange(events, {});
    }

    const Toolkit::sound_player saved_sound = std::exchange(Toolkit::play_sound, [](const std::string&, int, double) {});
    std::vector<std::string> events;
    InputRecorder x;
    program_objects objects{{[] {}, [] {}}};
};

using Events = std::vector<std::string>;

// Two buttons, and the sky beside them: what a move and a click in one poll
// reach, by where the pointer came from. (Each case starts where the one
// before it did not end, so that its first move moves.)
TEST_F(InputRoutingTest, AClickReachesTheButtonUnderThePointer)
{
    const auto a = button("a", 100, 100);
    const auto b = button("b", 400, 100);
    show();
    const auto on_a = at(164, 120);
    const auto on_b = at(464, 120);
    const auto sky = at(1000, 1100);
    struct Case {
        const char* name;
        std::pair<int, int> from, to;
        Events events;
    };
    const Case cases[] = {
        {"from one button onto the other", on_a, on_b, {"a left", "b entered", "b pressed", "b click"}},
        {"from the sky onto a button", sky, on_b, {"b entered", "b pressed", "b click"}},
        {"from a button onto the sky", on_a, sky, {"a left", "cursor default_pressed", "cursor default"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hover(c.from);
        EXPECT_EQ(click_after_move(c.to), c.events);
    }
}

// A marker that presses can reach (its name holds no "pox"), in the middle
// of the window before the globe: a move from a button onto it and a click
// there reach the marker, which the pointer enters first, and not the button.
TEST_F(InputRoutingTest, AClickReachesTheMarkerUnderThePointer)
{
    const auto a = button("a", 100, 100);
    Ogre::SceneManager& scene = *objects.root->getSceneManager("sm");
    const Ogre::Camera& camera = *scene.getCamera("main");
    const unsigned width = objects.window->getWidth();
    const unsigned height = objects.window->getHeight();
    const Ogre::Ray ray = camera.getCameraToViewportRay(0.5f, 0.5f);
    scene.getRootSceneNode()->createChildSceneNode("test/marker", ray.getPoint(300), camera.getDerivedOrientation());
    Movable::Pox marker(*objects.markers, scene, "test/marker", "marker", "globe/marker.mesh", "globe/marker");
    for (const auto& [signal, line] : {std::pair{&marker.pressed, "pressed"}, {&marker.released, "released"},
                                       {&marker.entered, "entered"}, {&marker.left, "left"}, {&marker.moved, "moved"}})
        record(*signal, std::string("marker ") + line);
    show();

    hover(at(164, 120));
    EXPECT_EQ(click_after_move({static_cast<int>(width / 2), static_cast<int>(height / 2)}),
              (Events{"a left", "marker entered", "cursor default_pressed", "marker pressed", "cursor default",
                      "marker released"}));
}

// A drag beside the globe, each poll a quick hand's: the motion before the
// press turns nothing (no drag is held yet), the motion after it turns the
// globe once, the motion before the release turns it before the release ends
// the drag, and a move after that turns nothing.
TEST_F(InputRoutingTest, ADragTurnsTheGlobeByEachMotionOnce)
{
    const auto sky = [this](double ref_x) { return at(ref_x, 1100); };
    hover(sky(900));
    const Satellite& globe = *objects.satellite;
    const auto turned = [&](const auto& poll) {
        const float before = globe.get_yaw().valueDegrees();
        poll();
        const float turn = std::remainder(globe.get_yaw().valueDegrees() - before, 360.0f);
        // The drag turns 0.2 degrees per pixel of motion.
        return std::lround(turn / 0.2f);
    };
    const auto press_between = [&](std::pair<int, int> before, std::pair<int, int> after) {
        x.move_to(before.first, before.second);
        x.button(1, true);
        x.move_to(after.first, after.second);
        x.poll(6);
    };
    const auto release_after = [&](std::pair<int, int> point) {
        x.move_to(point.first, point.second);
        x.button(1, false);
        x.poll(4);
    };
    const auto move = [&](std::pair<int, int> point) {
        x.move_to(point.first, point.second);
        x.poll(2);
    };
    const std::pair<int, int> points[] = {sky(1000), sky(1050), sky(1150), sky(1200)};
    EXPECT_EQ(turned([&] { press_between(points[0], points[1]); }), points[1].first - points[0].first);
    EXPECT_EQ(turned([&] { release_after(points[2]); }), points[2].first - points[1].first);
    EXPECT_EQ(turned([&] { move(points[3]); }), 0);
}

} // namespace
