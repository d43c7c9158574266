// The input handler over a plain window of its own on the test command's
// Xvfb, away from the screen's corner; the server's own pointer moves and
// presses its buttons, keys are sent to the window as the server would
// deliver them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// The X headers' macros (None, Bool) come after every other header.
#include "input_recorder.h"

#include <X11/keysym.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;

namespace {

class InputHandlerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(x.display, nullptr) << "no X display: " << std::strerror(errno);
        window = XCreateSimpleWindow(x.display, DefaultRootWindow(x.display), 100, 50, width, height, 0, 0, 0);
        XMapWindow(x.display, window);
        XSync(x.display, False);
        input = std::make_unique<InputHandler>(static_cast<std::uint32_t>(window), width, height, false);
        x.attach(*input, window);
    }

    void TearDown() override
    {
        input.reset();
        if (x.display)
            XDestroyWindow(x.display, window);
    }

    void move_to(int to_x, int to_y) { x.move_to(to_x, to_y); }
    void button(unsigned number, bool press) { x.button(number, press); }
    std::vector<std::string> poll(std::size_t expected) { return x.poll(expected); }

    static constexpr unsigned width = 400;
    static constexpr unsigned height = 300;
    InputRecorder x;
    Window window = 0;
    std::unique_ptr<InputHandler> input;
};

} // namespace

TEST_F(InputHandlerTest, MotionGivesAbsoluteThenRelative)
{
    move_to(10, 20);
    poll(2);
    move_to(15, 18);
    EXPECT_THAT(poll(2), ElementsAre("moved 15 18", "moved_rel 5 -2"));
    EXPECT_THAT(x.poll_all(), IsEmpty());
}

TEST_F(InputHandlerTest, EveryButtonPressesAlike)
{
    move_to(30, 40);
    poll(2);
    for (unsigned number : {1u, 2u, 3u}) {
        button(number, true);
        button(number, false);
        const std::vector<std::string> seen = poll(4);
        ASSERT_EQ(seen.size(), 4u) << number;
        EXPECT_EQ(seen[0], "pressed 30 40");
        EXPECT_EQ(seen[2], "released 30 40");
    }
}

// Before the pointer has moved in the window, a press is where the server
// has the pointer.
TEST_F(InputHandlerTest, APressBeforeAnyMotionIsWhereThePointerIs)
{
    const auto [at_x, at_y] = x.pointer();
    ASSERT_TRUE(at_x > 0 && at_x < int(width) && at_y > 0 && at_y < int(height)) << at_x << "," << at_y;
    const std::string at = std::to_string(at_x) + " " + std::to_string(at_y);
    button(1, true);
    button(1, false);
    EXPECT_THAT(poll(4), IsSupersetOf({"pressed " + at, "released " + at}));
}

// Clicks going from one side of the window to the other, on its edges and
// corners, and after the pointer has left the window: each motion is the
// pointer's place, a press on the border (x or y at 0) is dropped and its
// release is not, a press one pixel inside is delivered.
TEST_F(InputHandlerTest, ClicksAcrossTheWindowAreWhereThePointerIs)
{
    const int right = int(width) - 1;
    const int bottom = int(height) - 1;
    enum Kind { delivered, dropped, outside };
    struct Step {
        int x, y;
        Kind kind;
    };
    const Step steps[] = {
        {right, 150, delivered},   {3, 150, delivered},          {0, 150, dropped},   {1, 150, delivered},
        {200, bottom, delivered},  {200, 1, delivered},          {200, 0, dropped},   {right, bottom, delivered},
        {0, 0, dropped},           {1, 1, delivered},            {right, 0, dropped}, {0, bottom, dropped},
        {right - 1, 1, delivered}, {1, bottom - 1, delivered},   {-40, 150, outside}, {3, 150, delivered},
        {450, 100, outside},       {right - 3, 100, delivered},  {200, -20, outside}, {200, 0, dropped},
    };
    for (const Step& step : steps) {
        const std::string at = std::to_string(step.x) + " " + std::to_string(step.y);
        SCOPED_TRACE(at);
        move_to(step.x, step.y);
        if (step.kind == outside) {
            EXPECT_THAT(x.poll_all(), IsEmpty());
            continue;
        }
        EXPECT_THAT(poll(2), Contains("moved " + at));
        button(1, true);
        button(1, false);
        std::vector<std::string> clicked = {"released " + at, "released_rel 0 0"};
        if (step.kind == delivered)
            clicked.insert(clicked.begin(), {"pressed " + at, "pressed_rel 0 0"});
        EXPECT_EQ(poll(clicked.size()), clicked);
    }
}

// A drag that leaves the window goes on reaching it, clamped to the window's
// area; a second button pressed out there is on the border and dropped, and
// both releases are delivered.
TEST_F(InputHandlerTest, ADragOutOfTheWindowIsClampedToItsArea)
{
    struct Case {
        int to_x, to_y;
        const char* at;
    };
    const Case cases[] = {
        {-30, 150, "0 150"},   {450, 150, "400 150"}, {200, -20, "200 0"},
        {200, 340, "200 300"}, {-10, -10, "0 0"},     {430, 330, "400 300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        move_to(200, 150);
        poll(2);
        button(1, true);
        poll(2);
        move_to(c.to_x, c.to_y);
        EXPECT_THAT(poll(2), Contains(std::string("moved ") + c.at));
        button(3, true);
        button(3, false);
        button(1, false);
        const std::string released = std::string("released ") + c.at;
        EXPECT_THAT(poll(4), ElementsAre(released, "released_rel 0 0", released, "released_rel 0 0"));
    }
}

TEST_F(InputHandlerTest, WheelIsNoMotion)
{
    move_to(30, 40);
    poll(2);
    button(4, true);
    button(4, false);
    const std::vector<std::string> seen = poll(2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].rfind("wheel_abs ", 0), 0u);
    EXPECT_EQ(seen[1], "wheeled 120");
}

TEST_F(InputHandlerTest, KeysComeBeforeTheMouseInAPoll)
{
    move_to(30, 40);
    poll(2);
    move_to(31, 42);
    x.key(XK_a, true);
    EXPECT_THAT(poll(3), ElementsAre("key_pressed 30", "moved 31 42", "moved_rel 1 2"));
    move_to(32, 42);
    x.key(XK_a, false);
    EXPECT_THAT(poll(3), ElementsAre("key_released 30", "moved 32 42", "moved_rel 1 0"));
}

// OIS reads a poll's buttons as it meets them but reports the motion once, at
// the end of the poll: a button comes after the motion that preceded it, and
// the late report tells only the motion after the last button, if any.
TEST_F(InputHandlerTest, AButtonComesAfterTheMotionBeforeIt)
{
    enum Kind { move, press, release };
    // A button goes down or up where the last move left the pointer.
    struct Step {
        Kind kind;
        int x = 0, y = 0;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> seen;
    };
    const Case cases[] = {
        {"move and press",
         {{move, 60, 55}, {press}, {release}},
         {"moved 60 55", "moved_rel 10 5", "pressed 60 55", "pressed_rel 10 5", "released 60 55",
          "released_rel 10 5"}},
        {"a move between press and release",
         {{move, 60, 55}, {press}, {move, 70, 50}, {release}},
         {"moved 60 55", "moved_rel 10 5", "pressed 60 55", "pressed_rel 10 5", "moved 70 50", "moved_rel 10 -5",
          "released 70 50", "released_rel 20 0"}},
        {"a move after the release",
         {{move, 60, 55}, {press}, {release}, {move, 65, 52}},
         {"moved 60 55", "moved_rel 10 5", "pressed 60 55", "pressed_rel 10 5", "released 60 55",
          "released_rel 10 5", "moved 65 52", "moved_rel 5 -3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        move_to(50, 50);
        poll(2);
        for (const Step& step : c.steps) {
            if (step.kind == move)
                move_to(step.x, step.y);
            else
                button(1, step.kind == press);
        }
        EXPECT_EQ(poll(c.seen.size()), c.seen);
        EXPECT_THAT(x.poll_all(), IsEmpty());
    }
}
