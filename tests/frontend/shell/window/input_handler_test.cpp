// The input handler over a plain window of its own on the test command's
// Xvfb; events are sent to the window as a server would deliver them.

#include "frontend/shell/window/input_handler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class InputHandlerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "no X display: " << std::strerror(errno);
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, width, height, 0, 0, 0);
        XMapWindow(display, window);
        XSync(display, False);
        input = std::make_unique<InputHandler>(static_cast<std::uint32_t>(window), width, height, false);
        const auto two = [this](const char* name) {
            return [this, name](auto a, auto b) { seen.push_back(name + (" " + std::to_string(a)) + " " + std::to_string(b)); };
        };
        const auto one = [this](const char* name) {
            return [this, name](auto a) { seen.push_back(name + (" " + std::to_string(a))); };
        };
        input->mouse_moved.connect(two("moved"));
        input->mouse_pressed.connect(two("pressed"));
        input->mouse_released.connect(two("released"));
        input->mouse_moved_rel.connect(two("moved_rel"));
        input->mouse_pressed_rel.connect(two("pressed_rel"));
        input->mouse_released_rel.connect(two("released_rel"));
        input->mouse_wheel_abs.connect(one("wheel_abs"));
        input->mouse_wheeled.connect(one("wheeled"));
        input->key_pressed.connect([this](const OIS::KeyEvent& e) { seen.push_back("key_pressed " + std::to_string(e.key)); });
        input->key_released.connect([this](const OIS::KeyEvent& e) { seen.push_back("key_released " + std::to_string(e.key)); });

        // OIS adds up the motion from where it believes the pointer starts:
        // learn that offset once, so that `move_to` reaches absolute positions.
        motion(100, 100);
        const std::vector<std::string> first = poll(1);
        ASSERT_FALSE(first.empty());
        unsigned x = 0;
        unsigned y = 0;
        ASSERT_EQ(std::sscanf(first[0].c_str(), "moved %u %u", &x, &y), 2);
        offset_x = 100 - static_cast<int>(x);
        offset_y = 100 - static_cast<int>(y);
    }

    void TearDown() override
    {
        input.reset();
        if (display) {
            XDestroyWindow(display, window);
            XCloseDisplay(display);
        }
    }

    void send(XEvent& event, long mask)
    {
        event.xany.display = display;
        event.xany.window = window;
        XSendEvent(display, window, False, mask, &event);
    }

    void motion(int x, int y)
    {
        XEvent event{};
        event.xmotion.type = MotionNotify;
        event.xmotion.root = DefaultRootWindow(display);
        event.xmotion.x = event.xmotion.x_root = x;
        event.xmotion.y = event.xmotion.y_root = y;
        event.xmotion.time = time++;
        event.xmotion.same_screen = True;
        send(event, PointerMotionMask);
    }

    // The pointer to an absolute position of OIS's mouse area.
    void move_to(int x, int y) { motion(x + offset_x, y + offset_y); }

    void button(unsigned number, bool press, int x, int y)
    {
        XEvent event{};
        event.xbutton.type = press ? ButtonPress : ButtonRelease;
        event.xbutton.root = DefaultRootWindow(display);
        event.xbutton.button = number;
        event.xbutton.x = event.xbutton.x_root = x;
        event.xbutton.y = event.xbutton.y_root = y;
        event.xbutton.time = time++;
        event.xbutton.same_screen = True;
        send(event, press ? ButtonPressMask : ButtonReleaseMask);
    }

    void key(unsigned long keysym, bool press)
    {
        XEvent event{};
        event.xkey.type = press ? KeyPress : KeyRelease;
        event.xkey.root = DefaultRootWindow(display);
        event.xkey.keycode = XKeysymToKeycode(display, keysym);
        event.xkey.time = time++;
        event.xkey.same_screen = True;
        send(event, press ? KeyPressMask : KeyReleaseMask);
    }

    // Lets the server deliver what was sent, then polls until at least
    // `expected` signals have come; the signals seen. The server passes
    // events on to the devices' own connections a little after it has
    // answered ours, later still on a busy machine.
    std::vector<std::string> poll(std::size_t expected)
    {
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        seen.clear();
        input->poll();
        for (int waited = 0; seen.size() < expected && waited < 60000; waited += 10) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            input->poll();
        }
        return seen;
    }

    static constexpr unsigned width = 400;
    static constexpr unsigned height = 300;
    Display* display = nullptr;
    Window window = 0;
    unsigned long time = 1;
    int offset_x = 0;
    int offset_y = 0;
    std::unique_ptr<InputHandler> input;
    std::vector<std::string> seen;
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
        button(number, true, 30, 40);
        button(number, false, 30, 40);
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
        button(1, true, c.x, c.y);
        // A dropped press gives no signal, whenever it is read.
        const std::vector<std::string> pressed = poll(c.delivered ? 2 : 0);
        EXPECT_EQ(pressed.size(), c.delivered ? 2u : 0u) << c.x << "," << c.y;
        button(1, false, c.x, c.y);
        const std::vector<std::string> released = poll(2);
        ASSERT_EQ(released.size(), 2u);
        EXPECT_EQ(released[0], "released " + std::to_string(c.x) + " " + std::to_string(c.y));
    }
}

TEST_F(InputHandlerTest, WheelIsNoMotion)
{
    move_to(30, 40);
    poll(2);
    button(4, true, 30, 40);
    button(4, false, 30, 40);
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
    key(XK_a, true);
    EXPECT_THAT(poll(3), ElementsAre("key_pressed 30", "moved 31 42", "moved_rel 1 2"));
    move_to(32, 42);
    key(XK_a, false);
    EXPECT_THAT(poll(3), ElementsAre("key_released 30", "moved 32 42", "moved_rel 1 0"));
}
