#ifndef VRDN_TESTS_FRONTEND_PROGRAMS_OWN_SCREEN_H
#define VRDN_TESTS_FRONTEND_PROGRAMS_OWN_SCREEN_H

#include <string>
#include <sys/types.h>

// An Xvfb of the test's own, with one screen of the given size, for a test
// that needs a screen other than the test command's: while it lives, it is
// the display (DISPLAY) of the test's X connections and of the programs the
// test starts; the display before it comes back when it ends.
class OwnScreen {
public:
    OwnScreen(int width, int height);
    ~OwnScreen();
    OwnScreen(const OwnScreen&) = delete;
    OwnScreen& operator=(const OwnScreen&) = delete;

    // Whether the server started and took a display.
    bool ready() const { return !display.empty(); }

private:
    pid_t pid = -1;
    std::string display;
    std::string before;
    bool had_before = false;
};

#endif
