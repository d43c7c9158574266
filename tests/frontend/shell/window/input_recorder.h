#ifndef VRDN_TESTS_FRONTEND_SHELL_WINDOW_INPUT_RECORDER_H
#define VRDN_TESTS_FRONTEND_SHELL_WINDOW_INPUT_RECORDER_H

#include "frontend/shell/window/input_handler.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

// An input handler on a window of the test command's Xvfb, fed events sent
// to that window as the server would deliver them, and every signal it
// emits recorded as a line: the signal's name and its values ("moved 15 18",
// "pressed_rel 0 0", "key_pressed 30").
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

    // Records the signals of `input`, which reads `target`, and learns where
    // OIS believes the pointer starts (it adds up the motion from there), so
    // that `move_to` reaches positions of its mouse area. The handler must
    // go before the recorder. False when no motion came through.
    bool attach(InputHandler& input, Window target)
    {
        handler = &input;
        window = target;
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

        motion(100, 100);
        const std::vector<std::string> first = poll(1);
        unsigned x = 0;
        unsigned y = 0;
        if (first.empty() || std::sscanf(first[0].c_str(), "moved %u %u", &x, &y) != 2)
            return false;
        offset_x = 100 - static_cast<int>(x);
        offset_y = 100 - static_cast<int>(y);
        return true;
    }

    // The pointer's motion to a point of the window.
    void motion(int x, int y)
    {
        pointer_x = x;
        pointer_y = y;
        XEvent event{};
        event.xmotion.type = MotionNotify;
        event.xmotion.root = DefaultRootWindow(display);
        event.xmotion.x = event.xmotion.x_root = x;
        event.xmotion.y = event.xmotion.y_root = y;
        event.xmotion.time = time++;
        event.xmotion.same_screen = True;
        send(event, PointerMotionMask);
    }

    // The pointer to a position of OIS's mouse area.
    void move_to(int x, int y) { motion(x + offset_x, y + offset_y); }

    // A mouse button going down or up where the pointer is.
    void button(unsigned number, bool press)
    {
        XEvent event{};
        event.xbutton.type = press ? ButtonPress : ButtonRelease;
        event.xbutton.root = DefaultRootWindow(display);
        event.xbutton.button = number;
        event.xbutton.x = event.xbutton.x_root = pointer_x;
        event.xbutton.y = event.xbutton.y_root = pointer_y;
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
    int offset_x = 0;
    int offset_y = 0;
    int pointer_x = 0;
    int pointer_y = 0;
    std::vector<std::string> seen;
};

#endif
