#ifndef VRDN_FRONTEND_SHELL_WINDOW_INPUT_HANDLER_H
#define VRDN_FRONTEND_SHELL_WINDOW_INPUT_HANDLER_H

#include <OIS/OISKeyboard.h>
#include <OIS/OISMouse.h>
#include <sigc++/sigc++.h>

#include <cstdint>
#include <memory>

namespace OIS {
class InputManager;
}

// The keyboard and the mouse of the window, opened through OIS as buffered
// devices. `poll` delivers the events buffered since the last poll, keyboard
// first, as emissions of the signals below; every mouse event comes as an
// absolute and a relative emission. A press on the border of the mouse area
// (x or y at 0, at its width or at its height) is dropped; its release is not.
//
// Every position is the pointer's place in the window, clamped to the mouse
// area (0..width, 0..height), whatever OIS makes of its absolute position.
//
// OIS hands over a poll's buttons as it reads them but the pointer's motion
// once, at the end of the poll. So that a press or release reaches what lies
// under the pointer, as it would after a slow hand's move, a button whose
// pointer has moved since the motion signals last spoke is preceded by a
// motion emission of its own; the end-of-poll motion then tells only what
// came after it, and nothing when nothing did. A drag thus turns by every
// motion once.
class InputHandler : private OIS::MouseListener, private OIS::KeyListener, private sigc::trackable {
public:
    // The mouse area is width x height for the handler's whole life. Errors
    // of OIS (no device, a bad window) leave the constructor.
    InputHandler(std::uint32_t window, unsigned width, unsigned height, bool fullscreen);
    ~InputHandler() override;
    InputHandler(const InputHandler&) = delete;
    InputHandler& operator=(const InputHandler&) = delete;

    void poll();

    // The keyboard, for those who read its key state.
    const OIS::Keyboard& get_keyboard() const { return *keyboard; }

private:
    bool mouseMoved(const OIS::MouseEvent& event) override;
    bool mousePressed(const OIS::MouseEvent& event, OIS::MouseButtonID id) override;
    bool mouseReleased(const OIS::MouseEvent& event, OIS::MouseButtonID id) override;
    bool keyPressed(const OIS::KeyEvent& event) override;
    bool keyReleased(const OIS::KeyEvent& event) override;

    struct point {
        unsigned x = 0;
        unsigned y = 0;
        bool operator==(const point& other) const { return x == other.x && y == other.y; }
    };

    // The pointer's place in the window at an event of the current poll,
    // clamped to the mouse area.
    point position(const OIS::MouseState& state) const;

    // Emits `mouse_moved` and `mouse_moved_rel` for the motion of `state`
    // that they have not told yet; nothing when they have told it all.
    void tell_motion(const OIS::MouseState& state);

    // The pointer's place in the window when the current poll began, not
    // clamped: the place where OIS starts the pointer, moved by all the
    // relative motion of the polls before.
    int poll_x;
    int poll_y;

    // What the motion signals have told: the pointer's position, once they
    // have told any, and how much of the relative motion that OIS has added
    // up since the current poll began.
    struct told_motion {
        bool any = false;
        point at;
        int rel_x = 0;
        int rel_y = 0;
    } told;

    std::shared_ptr<OIS::InputManager> input_manager;
    std::shared_ptr<OIS::Mouse> mouse;
    std::shared_ptr<OIS::Keyboard> keyboard;

public:
    sigc::signal<void, unsigned, unsigned> mouse_moved;
    sigc::signal<void, unsigned, unsigned> mouse_pressed;
    sigc::signal<void, unsigned, unsigned> mouse_released;
    sigc::signal<void, unsigned> mouse_wheel_abs;
    sigc::signal<void, int, int> mouse_moved_rel;
    sigc::signal<void, int, int> mouse_pressed_rel;
    sigc::signal<void, int, int> mouse_released_rel;
    sigc::signal<void, int> mouse_wheeled;
    sigc::signal<void, const OIS::KeyEvent&> key_pressed;
    sigc::signal<void, const OIS::KeyEvent&> key_released;
};

// The OIS parameters of the devices: the same in a window and full screen
// (foreground, not exclusive; on X nothing grabbed, the pointer shown, key
// repeat on).
OIS::ParamList input_parameters(std::uint32_t window);

#endif
