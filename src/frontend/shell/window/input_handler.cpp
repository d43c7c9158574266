#include "frontend/shell/window/input_handler.h"

#include <OIS/OISInputManager.h>
#include <OIS/OISPrereqs.h>

#include <algorithm>
#include <string>

namespace {

// OIS on X puts the pointer at this point of the window when it opens the
// mouse and measures each motion's relative value from the place of the
// motion before, the first from this point; its absolute position, though,
// starts at 0 (and is not clamped on X). The handler therefore adds up the
// relative motion from this point itself. The point is not part of OIS's
// interface: a release of OIS other than the one checked here must be
// checked again.
static_assert(OIS_VERSION == ((1 << 16) | (3 << 8) | 0), "the pointer's starting point is that of OIS 1.3.0");
constexpr int ois_start = 6;

} // namespace

OIS::ParamList input_parameters(std::uint32_t window)
{
    OIS::ParamList parameters;
    parameters.insert({"WINDOW", std::to_string(window)});
    parameters.insert({"x11_keyboard_grab", "false"});
    parameters.insert({"x11_mouse_grab", "false"});
    parameters.insert({"x11_mouse_hide", "false"});
    parameters.insert({"XAutoRepeatOn", "true"});
    parameters.insert({"w32_keyboard", "DISCL_FOREGROUND"});
    parameters.insert({"w32_keyboard", "DISCL_NONEXCLUSIVE"});
    parameters.insert({"w32_mouse", "DISCL_FOREGROUND"});
    parameters.insert({"w32_mouse", "DISCL_NONEXCLUSIVE"});
    return parameters;
}

InputHandler::InputHandler(std::uint32_t window, unsigned width, unsigned height, bool /*fullscreen*/)
    : poll_x(ois_start), poll_y(ois_start)
{
    OIS::ParamList parameters = input_parameters(window);
    input_manager.reset(OIS::InputManager::createInputSystem(parameters), OIS::InputManager::destroyInputSystem);
    OIS::InputManager* manager = input_manager.get();
    const auto destroy = [manager](OIS::Object* device) { manager->destroyInputObject(device); };

    keyboard.reset(static_cast<OIS::Keyboard*>(manager->createInputObject(OIS::OISKeyboard, true, "")), destroy);
    keyboard->setEventCallback(this);
    mouse.reset(static_cast<OIS::Mouse*>(manager->createInputObject(OIS::OISMouse, true, "")), destroy);
    mouse->setEventCallback(this);

    const OIS::MouseState& state = mouse->getMouseState();
    state.width = static_cast<int>(width);
    state.height = static_cast<int>(height);
}

// The members go in reverse order: the signals, the keyboard, the mouse,
// then the system that made the devices.
InputHandler::~InputHandler() = default;

void InputHandler::poll()
{
    keyboard->capture();
    // OIS starts each capture's relative motion at zero.
    told.rel_x = 0;
    told.rel_y = 0;
    mouse->capture();
    const OIS::MouseState& state = mouse->getMouseState();
    poll_x += state.X.rel;
    poll_y += state.Y.rel;
}

InputHandler::point InputHandler::position(const OIS::MouseState& state) const
{
    const auto clamp = [](int at, int limit) { return static_cast<unsigned>(std::clamp(at, 0, limit)); };
    return {clamp(poll_x + state.X.rel, state.width), clamp(poll_y + state.Y.rel, state.height)};
}

void InputHandler::tell_motion(const OIS::MouseState& state)
{
    const point at = position(state);
    const int dx = state.X.rel - told.rel_x;
    const int dy = state.Y.rel - told.rel_y;
    if (told.any && at == told.at && dx == 0 && dy == 0)
        return;
    told = {true, at, state.X.rel, state.Y.rel};
    mouse_moved(at.x, at.y);
    mouse_moved_rel(dx, dy);
}

bool InputHandler::mouseMoved(const OIS::MouseEvent& event)
{
    const OIS::MouseState& state = event.state;
    if (state.Z.rel != 0) {
        mouse_wheel_abs(static_cast<unsigned>(state.Z.abs));
        mouse_wheeled(state.Z.rel);
        return true;
    }
    tell_motion(state);
    return true;
}

bool InputHandler::mousePressed(const OIS::MouseEvent& event, OIS::MouseButtonID)
{
    const OIS::MouseState& state = event.state;
    const point at = position(state);
    const auto width = static_cast<unsigned>(state.width);
    const auto height = static_cast<unsigned>(state.height);
    if (at.x == 0 || at.y == 0 || at.x == width || at.y == height)
        return true;
    tell_motion(state);
    mouse_pressed(at.x, at.y);
    mouse_pressed_rel(state.X.rel, state.Y.rel);
    return true;
}

bool InputHandler::mouseReleased(const OIS::MouseEvent& event, OIS::MouseButtonID)
{
    const OIS::MouseState& state = event.state;
    tell_motion(state);
    const point at = position(state);
    mouse_released(at.x, at.y);
    mouse_released_rel(state.X.rel, state.Y.rel);
    return true;
}

bool InputHandler::keyPressed(const OIS::KeyEvent& event)
{
    key_pressed(event);
    return true;
}

bool InputHandler::keyReleased(const OIS::KeyEvent& event)
{
    key_released(event);
    return true;
}
