#ifndef VRDN_TESTS_INTERPOLATION_HEADLESS_SCREEN_H
#define VRDN_TESTS_INTERPOLATION_HEADLESS_SCREEN_H

// The interface manager "tk" without a window: a render target of 1600 x 1200
// that draws nothing, the overlay system, and materials whose texture units
// name no texture, so that nothing needs the graphics card.

#include "support/quiet_root.h"
#include "support/sized_target.h"
#include "toolkit/manager.h"
#include "toolkit/materials.h"
#include "toolkit/widget.h"

#include <OGRE/OgreDefaultHardwareBufferManager.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreTextureManager.h>
#include <OGRE/Overlay/OgreOverlayContainer.h>
#include <OGRE/Overlay/OgreOverlayManager.h>
#include <OGRE/Overlay/OgreOverlaySystem.h>

#include <sigc++/sigc++.h>

#include <string>

namespace interpolation_test {

// A material of one technique whose first pass has `units` texture units.
inline void make_material(const std::string& name, unsigned units)
{
    Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().create(
        name, Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
    for (unsigned i = 0; i < units; ++i)
        material->getTechnique(0)->getPass(0)->createTextureUnitState();
}

// A widget of the base's behaviour: `size` reference pixels square at
// (left, top) of the screen, showing `material` (none when empty).
class Panel : public Toolkit::Widget {
public:
    Panel(Toolkit::Manager& manager, double left, double top, double size, const std::string& material = "")
        : Widget(manager, "panel", at(manager, left), at(manager, top), size / Toolkit::Manager::magic_height,
                 size / Toolkit::Manager::magic_height)
    {
        if (!material.empty())
            Toolkit::assign_material(container, material);
        calc_size(false);
    }
    ~Panel() override = default;

private:
    static Toolkit::position_t at(Toolkit::Manager& manager, double offset)
    {
        return {0, manager.root_name(), 0, offset / Toolkit::Manager::magic_height};
    }
};

struct HeadlessScreen {
    explicit HeadlessScreen(unsigned height = 1200) : target(height * 4 / 3, height)
    {
        Ogre::MaterialManager::getSingleton().initialise();
    }

    QuietRoot root;
    Ogre::DefaultHardwareBufferManager buffers;
    Ogre::DefaultTextureManager textures;
    Ogre::OverlaySystem overlays;
    SizedTarget target;
    sigc::signal<void> frame_signal;
    Toolkit::Manager manager{target, "tk", frame_signal};
};

} // namespace interpolation_test

#endif
