/*
 * Routes each input event through its handlers in a fixed order. A stage that returns true ends
 * the chain, and the later stages never see the event.
 */
#include "frontend/shell/window/input_chains.h"

#include "satellite/satellite.h"
#include "frontend/shell/window/console.h"
#include "frontend/shell/window/keyboard.h"
#include "scene/movable_manager.h"
#include "toolkit/manager.h"

#include <OGRE/OgreSceneManager.h>

void on_key_pressed(const OIS::KeyEvent& event, Console* console, bool developer, Toolkit::Manager* toolkit)
{
    // Only presses reach the console; releases skip it.
    if (console->dispatch_key_pressed(event, developer))
        return;
    toolkit->dispatch_key_pressed(event);
}

void on_key_released(const OIS::KeyEvent& event, Toolkit::Manager* toolkit, Keyboard::Handler* keyboard)
{
    if (toolkit->dispatch_key_released(event))
        return;
    // The keyboard handler sees a release only when the toolkit declined it.
    keyboard->dispatch_key_released(event);
}

void on_mouse_pressed(unsigned x, unsigned y, Ogre::SceneManager* scene, Toolkit::Manager* toolkit,
                      Movable::Manager* markers, Satellite* satellite)
{
    if (toolkit->dispatch_mouse_pressed(x, y))
        return;
    // The camera "main" is looked up by name at each event, so the scene must still hold it.
    if (markers->dispatch_mouse_pressed(x, y, scene, scene->getCamera("main")))
        return;
    satellite->dispatch_mouse_pressed(static_cast<int>(x), static_cast<int>(y));
}

void on_mouse_released(unsigned x, unsigned y, Ogre::SceneManager* scene, Toolkit::Manager* toolkit,
                       Movable::Manager* markers)
{
    if (toolkit->dispatch_mouse_released(x, y))
        return;
    markers->dispatch_mouse_released(x, y, scene, scene->getCamera("main"));
}

void on_mouse_moved(unsigned x, unsigned y, Ogre::SceneManager* scene, Toolkit::Manager* toolkit,
                    Movable::Manager* markers)
{
    if (toolkit->dispatch_mouse_moved(x, y))
        return;
    markers->dispatch_mouse_moved(x, y, scene, scene->getCamera("main"));
}

void on_mouse_wheeled(unsigned change, Toolkit::Manager* toolkit, Satellite* satellite,
                      Interpolation::Manager* animations)
{
    if (toolkit->dispatch_mouse_wheeled(change))
        return;
    // On a two's complement target the cast takes the bit pattern back to its signed value:
    // 4294967176 becomes -120.
    satellite->dispatch_mouse_wheeled(static_cast<int>(change), animations);
}
