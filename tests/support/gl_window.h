#ifndef VRDN_TESTS_SUPPORT_GL_WINDOW_H
#define VRDN_TESTS_SUPPORT_GL_WINDOW_H

// A rendering engine with the program's GL render system and PNG codec and
// one window, for tests and benchmarks that need a real engine.

#include "os/paths.h"

#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreRoot.h>

#include <string>

// Loads the plug-ins into `root`, initialises it and opens the window.
inline Ogre::RenderWindow* open_gl_window(Ogre::Root& root, const std::string& title, unsigned width,
                                          unsigned height)
{
    for (const char* plugin : {"RenderSystem_GL", "Codec_STBI"})
        root.loadPlugin((os::paths::ogreplugindir() / plugin).string());
    root.setRenderSystem(root.getRenderSystemByName("OpenGL Rendering Subsystem"));
    root.initialise(false);
    return root.createRenderWindow(title, width, height, false);
}

#endif
