// The text engine drawing into a real texture of the rendering engine: needs
// an X display (the test command's Xvfb) for the GL render system's window.

#include "layout_support.h"
#include "support/texture_pixels.h"

#include <OGRE/OgreHardwarePixelBuffer.h>
#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreRoot.h>
#include <OGRE/OgreTextureManager.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// The rendering engine with the GL render system and one small window.
class Renderer {
public:
    Renderer()
    {
        logs->createLog("", true, false, true);
        root = std::make_unique<Ogre::Root>("", "", "");
        root->loadPlugin((os::paths::ogreplugindir() / "RenderSystem_GL").string());
        root->setRenderSystem(root->getAvailableRenderers().at(0));
        root->initialise(false);
        root->createRenderWindow("layout test", 64, 64, false);
    }

    // A texture the toolkit would draw into: A8R8G8B8, readable, white.
    Ogre::TexturePtr white_texture(const std::string& name, std::uint32_t width, std::uint32_t height)
    {
        Ogre::TexturePtr texture = Ogre::TextureManager::getSingleton().createManual(
            name, Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME, Ogre::TEX_TYPE_2D, width, height, 0,
            Ogre::PF_A8R8G8B8, Ogre::TU_STATIC);
        std::vector<std::uint32_t> white(std::size_t(width) * height, 0xFFFFFFFFu);
        texture->getBuffer()->blitFromMemory(Ogre::PixelBox(width, height, 1, Ogre::PF_A8R8G8B8, white.data()));
        return texture;
    }

private:
    std::unique_ptr<Ogre::LogManager> logs = std::make_unique<Ogre::LogManager>();
    std::unique_ptr<Ogre::Root> root;
};

} // namespace

TEST(TextureDrawing, TextIsBlendedIntoTheTexture)
{
    Renderer renderer;
    Layout::Engine engine(font_folder());
    const Layout::area_data size = measure(engine, "{red}Alert{} done");
    Ogre::TexturePtr texture = renderer.white_texture("layout/text", size.width, size.height);
    const Layout::area_data area{0, 0, size.width, size.height};
    EXPECT_EQ(engine.draw_text("{red}Alert{} done", 26, area, texture.get(), false, false), area);
    EXPECT_FALSE(texture->getBuffer()->isLocked());

    std::size_t red = 0, black = 0;
    for (const Ogre::ColourValue& c : read_pixels(texture)) {
        red += c == Ogre::ColourValue::Red;
        black += c == Ogre::ColourValue::Black;
    }
    EXPECT_GT(red, 0u);
    EXPECT_GT(black, 0u);

    // A font file that fails to load leaves the texture unlocked.
    Layout::Engine broken("/nonexistent/fonts");
    EXPECT_THROW(broken.draw_text("x", 26, area, texture.get(), false, false), std::runtime_error);
    EXPECT_FALSE(texture->getBuffer()->isLocked());
}
