#ifndef VRDN_FRONTEND_SHELL_WINDOW_INPUT_CHAINS_H
#define VRDN_FRONTEND_SHELL_WINDOW_INPUT_CHAINS_H

namespace OIS {
class KeyEvent;
}

namespace Keyboard {
class Handler;
}

class Console;
class Satellite;

namespace Interpolation {
class Manager;
}

namespace Movable {
class Manager;
}

namespace Ogre {
class SceneManager;
}

namespace Toolkit {
class Manager;
}

// The input chains: each event is offered to its stages in order until one
// consumes it. The globe markers pick through the camera "main" of `scene`,
// looked up at every event. The orbit camera's drag follows the relative
// motion and release signals on its own (Satellite::connect_drag).

// Key press: the console, offered every key with the developer flag, then
// the toolkit.
void on_key_pressed(const OIS::KeyEvent& event, Console* console, bool developer, Toolkit::Manager* toolkit);

// Key release: the toolkit, then the keyboard handler.
void on_key_released(const OIS::KeyEvent& event, Toolkit::Manager* toolkit, Keyboard::Handler* keyboard);

// Mouse button press at a pointer position in window pixels: the toolkit,
// the globe markers, then the orbit camera, where a drag starts.
void on_mouse_pressed(unsigned x, unsigned y, Ogre::SceneManager* scene, Toolkit::Manager* toolkit,
                      Movable::Manager* markers, Satellite* satellite);

// Mouse button release and motion: the toolkit, then the globe markers.
void on_mouse_released(unsigned x, unsigned y, Ogre::SceneManager* scene, Toolkit::Manager* toolkit,
                       Movable::Manager* markers);
void on_mouse_moved(unsigned x, unsigned y, Ogre::SceneManager* scene, Toolkit::Manager* toolkit,
                    Movable::Manager* markers);

// Wheel (the signed change as its two's complement bit pattern): the
// toolkit, then the orbit camera's hook, which zooms nothing.
void on_mouse_wheeled(unsigned change, Toolkit::Manager* toolkit, Satellite* satellite,
                      Interpolation::Manager* animations);

#endif
