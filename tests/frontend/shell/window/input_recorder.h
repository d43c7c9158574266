#ifndef VRDN_TESTS_FRONTEND_SHELL_WINDOW_INPUT_RECORDER_H
#define VRDN_TESTS_FRONTEND_SHELL_WINDOW_INPUT_RECORDER_H

#include "frontend/shell/window/input_handler.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// An input handler on a window of the test command's Xvfb and every signal
// it emits recorded as a line: the signal's name and its values ("moved 15
// 18", "pressed_rel 0 0", "key_pressed 30"). The pointer and its buttons are
// the server's own, moved and pressed as a user's hand does; keys are sent
// to the window as the server would deliver them. The tests press every key
// but Pause, which the recorder keeps as its marker.
class InputRecorder {
public:
    InputRecorder() : display(XOpenDisplay(nullptr)) {}
    ~InputRecorder()
    {
        if (display)
            XCloseDisplay(display);
    }
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Records the signals of `input`, which reads `target`, from the next
    // poll on; what the devices' opening left is dropped. The handler must
    // go before the recorder.
    void attach(InputHandler& input, Window target)
    {
        handler = &input;
        window = target;
        Window child = 0;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &left, &top, &child);
        const auto two = [this](const char* name) {
            return [this, name](auto a, auto b) { seen.push_back(name + (" " + std::to_string(a)) + " " + std::to_string(b)); };
        };
        const auto one = [this](const char* name) {
            return [this, name](auto a) { seen.push_back(name + (" " + std::to_string(a))); };
        };
        input.mouse_moved.connect(two("moved"));
        input.mouse_pressed.connect(two("pressed"));
        input.mouse_released.connect(two("released"));
        input.mouse_moved_rel.connect(two("moved_rel"));
        input.mouse_pressed_rel.connect(two("pressed_rel"));
        input.mouse_released_rel.connect(two("released_rel"));
        input.mouse_wheel_abs.connect(one("wheel_abs"));
        input.mouse_wheeled.connect(one("wheeled"));
        input.key_pressed.connect([this](const OIS::KeyEvent& e) { seen.push_back("key_pressed " + std::to_string(e.key)); });
        input.key_released.connect([this](const OIS::KeyEvent& e) { seen.push_back("key_released " + std::to_string(e.key)); });
        // The keyboard selects its events on the window through a connection
        // of its own, with the handler's first poll; the marker reaches it
        // once the server has taken that selection.
        handler->poll();
        const auto selected = [this] {
            XWindowAttributes attributes{};
            return XGetWindowAttributes(display, window, &attributes) && (attributes.all_event_masks & KeyReleaseMask);
        };
        for (int waited = 0; !selected() && waited < 60000; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        poll_all();
    }

    // The pointer to a point given in the window's pixels, which may lie
    // outside the window.
    void move_to(int x, int y)
    {
        XTestFakeMotionEvent(display, DefaultScreen(display), left + x, top + y, CurrentTime);
    }

    // Where the pointer is, in the window's pixels.
    std::pair<int, int> pointer() const
    {
        Window root = 0;
        Window child = 0;
        int root_x = 0;
        int root_y = 0;
        std::pair<int, int> at;
        unsigned buttons = 0;
        XQueryPointer(display, window, &root, &child, &root_x, &root_y, &at.first, &at.second, &buttons);
        return at;
    }

    // A mouse button going down or up where the pointer is.
    void button(unsigned number, bool press) { XTestFakeButtonEvent(display, number, press ? True : False, CurrentTime); }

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

    // Lets the server deliver what was sent, then polls the handler until at
    // least `expected` signals have come; the signals seen. The server
    // passes events on to the devices' own connections a little after it
    // has answered ours, later still on a busy machine, so what was sent
    // together falls into one poll.
    std::vector<std::string> poll(std::size_t expected)
    {
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        seen.clear();
        handler->poll();
        for (int waited = 0; seen.size() < expected && waited < 60000; waited += 10) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            handler->poll();
        }
        return seen;
    }

    // Polls the handler until it has handled everything sent so far; the
    // signals seen meanwhile. The marker key goes down and up after
    // everything else, through the keyboard's own connection. Once its
    // release has come, the server has passed on to the devices' connections
    // all it had for them before the marker (it writes them in one pass
    // before it reads another request), so after a round trip of ours one
    // more poll reads the rest. The marker's own signals are left out.
    std::vector<std::string> poll_all()
    {
        key(XK_Pause, true);
        key(XK_Pause, false);
        XSync(display, False);
        const std::string marker = " " + std::to_string(OIS::KC_PAUSE);
        const auto arrived = [this, &marker] {
            return std::find(seen.begin(), seen.end(), "key_released" + marker) != seen.end();
        };
        seen.clear();
        handler->poll();
        for (int waited = 0; !arrived() && waited < 60000; waited += 10) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            handler->poll();
        }
        if (!arrived())
            ADD_FAILURE() << "the marker key never came; seen: " << ::testing::PrintToString(seen);
        XSync(display, False);
        handler->poll();
        seen.erase(std::remove_if(seen.begin(), seen.end(),
                                  [&marker](const std::string& line) {
                                      return line == "key_pressed" + marker || line == "key_released" + marker;
                                  }),
                   seen.end());
        return seen;
    }

    Display* const display;

private:
    void send(XEvent& event, long mask)
    {
        event.xany.display = display;
        event.xany.window = window;
        XSendEvent(display, window, False, mask, &event);
    }

    InputHandler* handler = nullptr;
    Window window = 0;
    unsigned long time = 1;
    // The window's top-left corner on the screen.
    int left = 0;
    int top = 0;
    std::vector<std::string> seen;
};

#endif
