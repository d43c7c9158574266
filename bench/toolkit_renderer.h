#ifndef VRDN_BENCH_TOOLKIT_RENDERER_H
#define VRDN_BENCH_TOOLKIT_RENDERER_H

// The rendering engine of a toolkit benchmark program: a GL window of
// 1600x1200 (run under Xvfb), the overlay system and the demo interface data.

#include "os/paths.h"
#include "support/gl_window.h"

#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgrePass.h>
#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreRoot.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/Overlay/OgreOverlaySystem.h>

#include <memory>

namespace toolkit_bench {

struct Renderer {
    Renderer()
    {
        logs->createLog("", true, false, true);
        root = std::make_unique<Ogre::Root>("", "", "");
        window = open_gl_window(*root, "toolkit bench", 1600, 1200);
        overlays = std::make_unique<Ogre::OverlaySystem>();
        Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
        groups.addResourceLocation((os::paths::pkgdatadir() / "ogre" / "common" / "200_ui").string(), "FileSystem",
                                   Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME, true);
        groups.initialiseAllResourceGroups();
        groups.loadResourceGroup(Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
        // The tooltip's box, which the program's loading makes for its image.
        Ogre::MaterialPtr box = Ogre::MaterialManager::getSingleton().create(
            "ui/auto/Box_Black", Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
        box->getTechnique(0)->getPass(0)->createTextureUnitState("ui/auto/Box_Black.png");
    }

    std::unique_ptr<Ogre::LogManager> logs = std::make_unique<Ogre::LogManager>();
    std::unique_ptr<Ogre::Root> root;
    std::unique_ptr<Ogre::OverlaySystem> overlays;
    Ogre::RenderWindow* window = nullptr;
};

// Made on first use, once per program.
inline Renderer& renderer()
{
    static Renderer made;
    return made;
}

} // namespace toolkit_bench

#endif
