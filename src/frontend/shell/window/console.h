#ifndef VRDN_FRONTEND_SHELL_WINDOW_CONSOLE_H
#define VRDN_FRONTEND_SHELL_WINDOW_CONSOLE_H

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace Coro {
class Sched;
}
namespace Interpolation {
class Manager;
class OverlayPositionController;
} // namespace Interpolation
namespace OIS {
class KeyEvent;
}
namespace Ogre {
class Overlay;
class OverlayContainer;
class RenderTarget;
class TextAreaOverlayElement;
} // namespace Ogre

// The developer's Lua console: a panel that slides down over the upper half
// of the window on the grave accent (developer mode only), shows the last
// ten output lines and an edit line, runs the edit line as a task on Return
// and walks a history of entered lines with Up and Down. It keeps every
// output line for its whole life; what a line prints goes to the output log.
class Console {
public:
    static constexpr std::uint32_t LINE_COUNT = 10;
    static constexpr std::uint32_t LINE_LENGTH = 85;

    // Builds the overlay over the window's size as it is now; starts hidden.
    Console(Coro::Sched& sched, Ogre::RenderTarget& window, Interpolation::Manager& interp);
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // First stage of the key-press chain; true when the console consumed the
    // key. The toggle itself is never consumed.
    bool dispatch_key_pressed(const OIS::KeyEvent& event, bool developer);
    // Shows or hides the console with a quarter-second slide.
    void set_visible(bool visible);
    // Appends text to the output, broken into lines at "\n" and at
    // LINE_LENGTH characters, and scrolls to its last LINE_COUNT lines.
    void print(const std::string& text);
    // Rebuilds the output and cursor captions from the state.
    void update();

private:
    void copy_on_edit();
    void run_line();

    std::shared_ptr<Ogre::Overlay> overlay;
    std::shared_ptr<Ogre::OverlayContainer> panel;
    std::shared_ptr<Ogre::TextAreaOverlayElement> text_area;
    std::shared_ptr<Ogre::TextAreaOverlayElement> prompt_area;
    std::shared_ptr<Interpolation::OverlayPositionController> slide;
    Coro::Sched& sched;
    Interpolation::Manager& interp;
    std::uint32_t first_line = 0;
    std::uint32_t current_entry = 1;
    std::uint32_t cursor = 0;
    std::uint32_t screen_height;
    bool visible = false;
    std::list<std::string> lines;
    std::vector<std::string> entries;
};

#endif
