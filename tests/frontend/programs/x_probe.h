#ifndef VRDN_TESTS_FRONTEND_PROGRAMS_X_PROBE_H
#define VRDN_TESTS_FRONTEND_PROGRAMS_X_PROBE_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct _XDisplay;

// The test's own connection to the X display, through which it looks at the
// program's window, types into it and closes it. X errors (a window that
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

    // Sends a key going down or up, by its key symbol; `control` marks Ctrl held.
    void key(unsigned long window, unsigned long keysym, bool press, bool control = false);

    // Sends the first mouse button going down or up at a point of the window.
    void button(unsigned long window, int x, int y, bool press);

    // Sends the pointer's motion to a point of the window.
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
