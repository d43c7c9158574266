/*
 * Builds, shows and tears down the loading overlay through Ogre's overlay manager singleton. start
 * makes a full-window container in pixel metrics, holding the throbber and logo panels placed by
 * layout_loading_screen. wait swaps the throbber's material and renders a frame, and finish hides
 * and destroys it all. wait and finish rely on the pointers that start sets, so they must follow a
 * start.
 */
#include "frontend/shell/window/loading_screen.h"

#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreRoot.h>
#include <OGRE/Overlay/OgreOverlay.h>
#include <OGRE/Overlay/OgreOverlayContainer.h>
#include <OGRE/Overlay/OgreOverlayManager.h>

#include <stdexcept>

namespace {

const char* const overlay_name = "LoadOverlay";
const char* const container_name = "LoadOverlay/Container";
const char* const throbber_name = "LoadOverlay/Throbber";
const char* const logo_name = "LoadOverlay/Logo";

// Positions and sizes are in pixels because of GMM_PIXELS, so the layout's numbers are used as
// they are.
Ogre::OverlayElement* make_panel(const char* name, std::uint32_t left, std::uint32_t top, std::uint32_t width,
                                 std::uint32_t height)
{
    Ogre::OverlayElement* panel = Ogre::OverlayManager::getSingleton().createOverlayElement("Panel", name);
    panel->setMetricsMode(Ogre::GMM_PIXELS);
    panel->setPosition(left, top);
    panel->setDimensions(width, height);
    return panel;
}

} // namespace

loading_layout layout_loading_screen(std::uint32_t width, std::uint32_t height)
{
    const std::uint32_t throbber = 58;
    // The logo's side follows the height only, truncated to whole pixels. For example, 1920 x 1200
    // gives a 512-pixel logo at (704, 344) and the throbber at (1862, 1142). A height of 1080
    // gives 460.8, so a 460-pixel logo at (730, 310).
    const auto logo = static_cast<std::uint32_t>(height * (512.0 / 1200.0));
    return {width - throbber, height - throbber, throbber, width / 2 - logo / 2, height / 2 - logo / 2, logo};
}

LoadingScreen::LoadingScreen(Ogre::Root& root, Ogre::RenderWindow& window) : root(&root), window(&window) {}

void LoadingScreen::start()
{
    Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    overlay = overlays.create(overlay_name);
    if (!overlay)
        throw std::runtime_error("Cannot find loading overlay");

    const std::uint32_t width = window->getWidth();
    const std::uint32_t height = window->getHeight();
    const loading_layout layout = layout_loading_screen(width, height);

    container = static_cast<Ogre::OverlayContainer*>(make_panel(container_name, 0, 0, width, height));
    overlay->add2D(container);

    throbber = make_panel(throbber_name, layout.throbber_left, layout.throbber_top, layout.throbber_size,
                          layout.throbber_size);
    throbber->setMaterialName("loading/throbber");
    container->addChild(throbber);

    logo = make_panel(logo_name, layout.logo_left, layout.logo_top, layout.logo_size, layout.logo_size);
    logo->setMaterialName("loading/logo");
    container->addChild(logo);

    overlay->show();
}

void LoadingScreen::wait()
{
    throbber->setMaterialName("loading/wait");
    root->renderOneFrame();
}

void LoadingScreen::finish()
{
    // The frame rendered after hiding clears the loading screen from the window before its
    // elements go.
    overlay->hide();
    root->renderOneFrame();

    Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    // Children are destroyed first, then the container is detached and destroyed, then the
    // overlay. This frees the element names for a later start, which creates them again under the
    // same names.
    overlays.destroyOverlayElement(throbber_name);
    overlays.destroyOverlayElement(logo_name);
    overlay->remove2D(container);
    overlays.destroyOverlayElement(container);
    overlays.destroy(overlay);

    overlay = nullptr;
    container = nullptr;
    throbber = nullptr;
    logo = nullptr;
}
