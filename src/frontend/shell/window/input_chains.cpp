#include "frontend/shell/window/input_chains.h"

#include "frontend/shell/window/console.h"
#include "frontend/shell/window/keyboard.h"

void on_key_pressed(const OIS::KeyEvent& event, Console* console, bool developer)
{
    console->dispatch_key_pressed(event, developer);
}

void on_key_released(const OIS::KeyEvent& event, Keyboard::Handler* keyboard)
{
    keyboard->dispatch_key_released(event);
}
