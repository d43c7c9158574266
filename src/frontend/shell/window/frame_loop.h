#ifndef VRDN_FRONTEND_SHELL_WINDOW_FRAME_LOOP_H
#define VRDN_FRONTEND_SHELL_WINDOW_FRAME_LOOP_H

#include <sigc++/sigc++.h>

namespace achievements {
class Manager;
}

namespace Coro {
class Sched;
}

namespace Interpolation {
class Manager;
}

namespace Ogre {
class RenderWindow;
class Root;
} // namespace Ogre

class InputHandler;
class Satellite;
namespace sky {
class Sky;
}

// The engine objects one frame works on.
struct frame_parts {
    Ogre::Root& root;
    Ogre::RenderWindow& window;
    InputHandler& input;
    Interpolation::Manager& animations;
    sigc::signal<void>& frame_signal;
    Coro::Sched& sched;
    achievements::Manager& achievements;
    Satellite& satellite;
    sky::Sky& sky;
};

// Runs frames until the window is closed or a scheduler pass leaves no live
// task. A frame polls input (the chains run inside the poll), steps the
// animations, emits the frame signal, runs one scheduler pass, lets the
// achievements announce, pumps the window messages and, while the window is
// active, renders and advances the orbit camera and then the sky by the time
// between the clock readings taken before consecutive renders; an inactive window sleeps
// 1 ms instead and keeps that reading fresh, so the first render after it
// advances the camera by a few milliseconds only.
// Nothing is caught: an exception ends the program through its crash report.
void run_frame_loop(frame_parts parts);

#endif
