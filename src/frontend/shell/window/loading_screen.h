#ifndef VRDN_FRONTEND_SHELL_WINDOW_LOADING_SCREEN_H
#define VRDN_FRONTEND_SHELL_WINDOW_LOADING_SCREEN_H

#include <cstdint>

namespace Ogre {
class Overlay;
class OverlayContainer;
class OverlayElement;
class RenderWindow;
class Root;
} // namespace Ogre

// Where the loading overlay puts its pieces on a window of a given size, in
// pixels: the throbber 58 x 58 in the bottom right corner, the logo square
// (512 pixels on a 1200-pixel-high window) in the middle.
struct loading_layout {
    std::uint32_t throbber_left, throbber_top, throbber_size;
    std::uint32_t logo_left, logo_top, logo_size;
};
loading_layout layout_loading_screen(std::uint32_t width, std::uint32_t height);

// The overlay shown while the resources load: a throbber and the logo over
// the whole window. The materials "loading/throbber", "loading/logo" and
// "loading/wait" come from the resource group "load". The engine's overlay
// manager owns the overlay and its elements.
class LoadingScreen {
public:
    LoadingScreen(Ogre::Root& root, Ogre::RenderWindow& window);

    // Builds the overlay and shows it; throws std::runtime_error "Cannot find
    // loading overlay" when the overlay manager gives none.
    void start();
    // The throbber shows "loading/wait"; one frame is rendered.
    void wait();
    // Hides the overlay, renders one frame without it, and destroys it.
    void finish();

private:
    Ogre::Root* root;
    Ogre::RenderWindow* window;
    Ogre::Overlay* overlay = nullptr;
    Ogre::OverlayContainer* container = nullptr;
    Ogre::OverlayElement* throbber = nullptr;
    Ogre::OverlayElement* logo = nullptr;
};

#endif
