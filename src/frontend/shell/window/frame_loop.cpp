#include "frontend/shell/window/frame_loop.h"

#include "frontend/coro/sched.h"
#include "frontend/shell/window/input_handler.h"
#include "interpolation/manager.h"
#include "os/sleep.h"

#include <OGRE/Bites/OgreWindowEventUtilities.h>
#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreRoot.h>

void run_frame_loop(frame_parts parts)
{
    // Achievements, the orbit camera and the sky take their
    // steps here, each at its place in the frame, once they exist: the orbit
    // camera and the sky advance by the time between rendered frames.
    for (;;) {
        if (parts.window.isClosed())
            break;
        parts.input.poll();
        parts.animations.update();
        parts.frame_signal();
        if (parts.sched.iter() == 0)
            break;
        OgreBites::WindowEventUtilities::messagePump();
        if (parts.window.isActive())
            parts.root.renderOneFrame();
        else
            os::sleep(1);
    }
}
