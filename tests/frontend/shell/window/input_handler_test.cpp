// The input handler over a plain window of its own on the test command's
// Xvfb; events are sent to the window as a server would deliver them.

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

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class InputHandlerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(x.display, nullptr) << "no X display: " << std::strerror(errno);
        window = XCreateSimpleWindow(x.display, DefaultRootWindow(x.display), 0, 0, width, height, 0, 0, 0);
        XMapWindow(x.display, window);
        XSync(x.display, False);
        input = std::make_unique<InputHandler>(static_cast<std::uint32_t>(window), width, height, false);
        ASSERT_TRUE(x.attach(*input, window));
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
    EXPECT_THAT(poll(0), IsEmpty());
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

TEST_F(InputHandlerTest, PressOnTheBorderIsDroppedButItsReleaseIsNot)
{
    struct Case {
        int x, y;
        bool delivered;
    };
    const Case cases[] = {
        {0, 50, false}, {50, 0, false}, {int(width), 50, false}, {50, int(height), false},
        {1, 50, true},  {int(width) - 1, 50, true}, {50, int(height) - 1, true},
    };
    for (const Case& c : cases) {
        move_to(c.x, c.y);
        poll(2);
        button(1, true);
        // A dropped press gives no signal, whenever it is read.
        const std::vector<std::string> pressed = poll(c.delivered ? 2 : 0);
        EXPECT_EQ(pressed.size(), c.delivered ? 2u : 0u) << c.x << "," << c.y;
        button(1, false);
        const std::vector<std::string> released = poll(2);
        ASSERT_EQ(released.size(), 2u);
        EXPECT_EQ(released[0], "released " + std::to_string(c.x) + " " + std::to_string(c.y));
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
        EXPECT_THAT(poll(0), IsEmpty());
    }
}
