#include "frontend/shell/window/detail/program_objects.h"

#include "achievements/manager.h"
#include "coro/sched.h"
#include "coro/wait_on.h"
#include "satellite/satellite.h"
#include "frontend/shell/window/console.h"
#include "frontend/shell/window/input_handler.h"
#include "frontend/shell/window/keyboard.h"
#include "frontend/shell/window/loading_screen.h"
#include "interpolation/manager.h"
#include "os/x11/keys.h"
#include "scene/movable_manager.h"
#include "scene/scene_loader.h"
#include "shaders/sky.h"
#include "toolkit/manager.h"

#include <OGRE/Bites/OgreWindowEventUtilities.h>
#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreRoot.h>
#include <OGRE/Overlay/OgreOverlaySystem.h>

program_objects::program_objects(const module_threads& threads)
    : threads(threads)
{
}

// Four steps come before the members go. The modules' threads stop first
// of all, though the modules opened before the console and the input handler
// were made, so that no thread runs beside the teardown (the audio refill
// thread). The scheduler's Lua state closes next, while every object that a
// script can reach exists, so that the scripts' finalisers, which may still
// call the modules, find them all. The platform services stop reading the
// input handler's keyboard before the input handler goes, and the window
// leaves the window-event list before the root destroys it.
program_objects::~program_objects()
{
    threads.stop();
    if (sched)
        sched->close();
    os::track_keyboard(nullptr);
    if (window)
        OgreBites::WindowEventUtilities::_removeRenderWindow(window);
}

script_objects program_objects::for_scripts()
{
    return {waits,           &frame_signal,    achievements.get(), root.get(),    toolkit.get(),
            keyboard.get(),  animations.get(), satellite.get(),    markers.get(), tag_map.get(), sky.get()};
}

frame_parts program_objects::for_frames()
{
    return {*root, *window, *input, *animations, frame_signal, *sched, *achievements, *satellite, *sky};
}
