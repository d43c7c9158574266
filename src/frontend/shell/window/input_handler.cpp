#include "frontend/shell/window/input_handler.h"

#include <OIS/OISInputManager.h>

#include <string>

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
}

void InputHandler::tell_motion(const OIS::MouseState& state)
{
    const int dx = state.X.rel - told.rel_x;
    const int dy = state.Y.rel - told.rel_y;
    if (told.any && state.X.abs == told.x && state.Y.abs == told.y && dx == 0 && dy == 0)
        return;
    told = {true, state.X.abs, state.Y.abs, state.X.rel, state.Y.rel};
    mouse_moved(static_cast<unsigned>(state.X.abs), static_cast<unsigned>(state.Y.abs));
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
    const int x = state.X.abs;
    const int y = state.Y.abs;
    if (x == 0 || y == 0 || x == state.width || y == state.height)
        return true;
    tell_motion(state);
    mouse_pressed(static_cast<unsigned>(x), static_cast<unsigned>(y));
    mouse_pressed_rel(state.X.rel, state.Y.rel);
    return true;
}

bool InputHandler::mouseReleased(const OIS::MouseEvent& event, OIS::MouseButtonID)
{
    const OIS::MouseState& state = event.state;
    tell_motion(state);
    mouse_released(static_cast<unsigned>(state.X.abs), static_cast<unsigned>(state.Y.abs));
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
