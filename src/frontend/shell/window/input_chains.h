#ifndef VRDN_FRONTEND_SHELL_WINDOW_INPUT_CHAINS_H
#define VRDN_FRONTEND_SHELL_WINDOW_INPUT_CHAINS_H

namespace OIS {
class KeyEvent;
}

namespace Keyboard {
class Handler;
}

class Console;

namespace Toolkit {
class Manager;
}

// The input chains: each event is offered to its stages in order until one
// consumes it. The stages of the globe markers and the orbit camera join
// these chains when they exist.

// Key press: the console, offered every key with the developer flag, then
// the toolkit.
void on_key_pressed(const OIS::KeyEvent& event, Console* console, bool developer, Toolkit::Manager* toolkit);

// Key release: the toolkit, then the keyboard handler.
void on_key_released(const OIS::KeyEvent& event, Toolkit::Manager* toolkit, Keyboard::Handler* keyboard);

// Mouse button press, release and motion at a pointer position in window
// pixels: the toolkit.
void on_mouse_pressed(unsigned x, unsigned y, Toolkit::Manager* toolkit);
void on_mouse_released(unsigned x, unsigned y, Toolkit::Manager* toolkit);
void on_mouse_moved(unsigned x, unsigned y, Toolkit::Manager* toolkit);

// Wheel (the signed change as its two's complement bit pattern): the toolkit.
void on_mouse_wheeled(unsigned change, Toolkit::Manager* toolkit);

#endif
