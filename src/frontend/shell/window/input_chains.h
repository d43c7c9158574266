#ifndef VRDN_FRONTEND_SHELL_WINDOW_INPUT_CHAINS_H
#define VRDN_FRONTEND_SHELL_WINDOW_INPUT_CHAINS_H

namespace OIS {
class KeyEvent;
}

namespace Keyboard {
class Handler;
}

class Console;

// The input chains: each event is offered to its stages in order until one
// consumes it. The stages of the widget toolkit, the globe markers and the
// orbit camera join these chains when they exist.

// Key press: the console, offered every key with the developer flag; the
// widget toolkit is the next stage.
void on_key_pressed(const OIS::KeyEvent& event, Console* console, bool developer);

// Key release: the keyboard handler.
void on_key_released(const OIS::KeyEvent& event, Keyboard::Handler* keyboard);

#endif
