#ifndef VRDN_TESTS_FRONTEND_PROGRAMS_X_PROBE_H
#define VRDN_TESTS_FRONTEND_PROGRAMS_X_PROBE_H

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct _XDisplay;

// The test's own connection to the X display, through which it looks at the
// program's window, types into it, moves the pointer and clicks, and closes
// it. X errors (a window that
// goes away meanwhile) are ignored.
class XProbe {
public:
    XProbe();
    ~XProbe();
    XProbe(const XProbe&) = delete;
    XProbe& operator=(const XProbe&) = delete;

    // The top-level window named `title`; 0 when none appears while
    // `keep_waiting` answers true.
    unsigned long find_window(const std::string& title, const std::function<bool()>& keep_waiting);

    // The pixels of a rectangle of the window as 0xRRGGBB, row by row; empty
    // when they cannot be read.
    struct image {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;
    };
    image capture(unsigned long window, int left, int top, int width, int height);

    // The window's width and height.
    std::pair<int, int> size(unsigned long window);

    // Moves the window's top-left corner to a point of the screen, as a
    // user does through a window manager; whether it is there afterwards.
    bool place(unsigned long window, int left, int top);

    // Sends a key going down or up, by its key symbol; `control` marks Ctrl held.
    void key(unsigned long window, unsigned long keysym, bool press, bool control = false);

    // Moves the pointer to a point of the window, then presses or releases
    // its first button there.
    void button(unsigned long window, int x, int y, bool press);

    // Moves the pointer to a point given in the window's pixels, which may
    // lie outside the window. The pointer is the server's own, moved as a
    // user's hand moves it.
    void move(unsigned long window, int x, int y);

    // Asks the window to close, as a window manager does.
    void close(unsigned long window);

    // Returns once the server has handled everything sent so far.
    void sync();

private:
    // The time of the next event sent, in milliseconds.
    unsigned long next_time();

    _XDisplay* display;
    unsigned long time = 1;
};

#endif
