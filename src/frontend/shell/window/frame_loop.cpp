/*
 * Drives the program from the end of start-up to exit. Each turn of the loop is one frame, and the
 * loop returns when the window closes or the scheduler runs out of tasks.
 */
#include "frontend/shell/window/frame_loop.h"

#include "achievements/manager.h"
#include "core/timer.h"
#include "coro/sched.h"
#include "satellite/satellite.h"
#include "frontend/shell/window/input_handler.h"
#include "interpolation/manager.h"
#include "os/sleep.h"
#include "shaders/sky.h"

#include <OGRE/Bites/OgreWindowEventUtilities.h>
#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreRoot.h>

void run_frame_loop(frame_parts parts)
{
    const timer::Timer clock;
    // last always holds the reading taken before the latest render or idle sleep.
    double last = clock();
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
        if (parts.window.isActive()) {
            const double now = clock();
            // With readings of 10.0 and then 10.5, dt is 0.5. The render draws the scene before
            // this frame's dt moves the camera and the sky.
            const double dt = now - last;
            parts.root.renderOneFrame();
            parts.satellite.update(dt);
            parts.sky.updateCloudShaderTime(dt);
            parts.sky.updateNight(dt);
            last = now;
        } else {
            last = clock();
            os::sleep(1);
        }
    }
}
