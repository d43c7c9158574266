#include "frontend/shell/window/frame_loop.h"

#include "achievements/manager.h"
#include "frontend/coro/sched.h"
#include "frontend/shell/window/input_handler.h"
#include "interpolation/manager.h"
#include "os/sleep.h"

#include <OGRE/Bites/OgreWindowEventUtilities.h>
#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreRoot.h>

void run_frame_loop(frame_parts parts)
{
    // The orbit camera and the sky take their steps here, at their place in
    // the frame, once they exist: they advance by the time between rendered
    // frames.
    for (;;) {
        if (parts.window.isClosed())
            break;
        parts.input.poll();
        parts.animations.update();
        parts.frame_signal();
        if (parts.sched.iter() == 0)
            break;
        // After the pass: a waiter on the announcer wakes in the next frame.
        parts.achievements.update();
        OgreBites::WindowEventUtilities::messagePump();
        if (parts.window.isActive())
            parts.root.renderOneFrame();
        else
            os::sleep(1);
    }
}
