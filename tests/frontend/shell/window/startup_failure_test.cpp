// A start-up failure that the window setup tells is one line that begins
// with the program's name, as every line that ends start-up does.

#include "frontend/shell/window/detail/program_objects.h"
#include "frontend/shell/window/detail/window_setup.h"
#include "support/test_support.h"

#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreRoot.h>
#include <gtest/gtest.h>

#include <iostream>
#include <memory>

// A root that holds no render system by the name the program selects, as
// the program's own root does when its plug-ins loaded but none of them is
// that render system (a render-system plug-in of another name in the GL
// one's place). A plug-in that cannot be loaded ends start-up before this
// (plugin_failure_test.cpp).
TEST(StartUpFailure, NoRenderSystemIsOneLineAfterTheProgramsName)
{
    program_objects objects({[] {}, [] {}});
    objects.log_manager = std::make_unique<Ogre::LogManager>();
    objects.log_manager->createLog("Ogre.log", true, false, true);
    objects.root = std::make_unique<Ogre::Root>("", "", "Ogre.log");
    const StreamCapture err(std::cerr);
    EXPECT_FALSE(configure_rendering(objects));
    EXPECT_EQ(err.text(), "vrdn: No render system: OpenGL Rendering Subsystem is missing.\n");
}
