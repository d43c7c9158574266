// The rendering engine of the toolkit's test program, made once per process.

#include "toolkit_support.h"

#include "os/paths.h"
#include "support/gl_window.h"
#include "support/test_support.h"

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreHardwarePixelBuffer.h>
#include <OGRE/OgreImage.h>
#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgrePass.h>
#include <OGRE/OgreRenderTexture.h>
#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreRoot.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreTextureManager.h>
#include <OGRE/OgreViewport.h>
#include <OGRE/Overlay/OgreOverlaySystem.h>

#include <gtest/gtest.h>

#include <boost/filesystem/operations.hpp>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>

namespace toolkit_test {

namespace {

// Every texture, material and render texture made here goes into OGRE's default resource group.
// The material script, the package locations and the lookups by name all rely on that one group.
const std::string& group = Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME;

// The fixture materials, over the textures made below.
const char* const fixture_materials = R"(
material test/opaque_black
{
    technique
    {
        pass
        {
            lighting off
            depth_check off
            scene_blend alpha_blend
            texture_unit
            {
                texture test/black.png
            }
        }
    }
}
material test/wide
{
    technique
    {
        pass
        {
            texture_unit
            {
                texture test/wide.png
            }
        }
    }
}
material test/scaled
{
    technique
    {
        pass
        {
            texture_unit
            {
                texture test/wide.png
                scale 0.5 2
            }
        }
    }
}
material test/halves
{
    technique
    {
        pass
        {
            texture_unit
            {
                texture test/halves.png
            }
        }
    }
}
material test/bare
{
    technique
    {
        pass
        {
            lighting off
        }
    }
}
material test/two_techniques
{
    technique
    {
        pass
        {
            texture_unit
            {
                texture test/black.png
            }
            texture_unit
            {
                texture test/wide.png
            }
        }
        pass
        {
            texture_unit
            {
                texture test/black.png
            }
        }
    }
    technique
    {
        pass
        {
            texture_unit
            {
                texture test/black.png
            }
        }
    }
}
)";

// A texture of the fixture group drawn from a function of the pixel position.
void make_texture(const std::string& name, unsigned width, unsigned height,
                  const std::function<Ogre::ColourValue(unsigned, unsigned)>& colour)
{
    // The image is width by height pixels in A8R8G8B8 and is filled one pixel at a time from the
    // callback. For "test/halves.png" (64x16), columns 0 to 31 come out red and columns 32 to 63
    // blue.
    Ogre::Image image(Ogre::PF_A8R8G8B8, width, height);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
            image.setColourAt(colour(x, y), x, y, 0);
    // This registers a loaded texture under `name` with no file behind it. SetUp makes these
    // before the groups are initialised, so the names in the fixture materials already name loaded
    // textures.
    Ogre::TextureManager::getSingleton().loadImage(name, group, image);
}

// An image with a material of its own, loaded in the background as start-up
// queues it: the material names the image by its path in the location.
void queue_auto_material(const std::string& material_name, const std::string& texture_name)
{
    // A newly created OGRE material comes with one technique of one pass, which is what
    // `getTechnique(0)->getPass(0)` relies on.
    Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().create(material_name, group);
    material->setBackgroundLoaded(true);
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    pass->setLightingEnabled(false);
    pass->setSceneBlending(Ogre::SBT_TRANSPARENT_ALPHA);
    // A texture unit that names the image by its path, on texture coordinate set 0.
    pass->createTextureUnitState(texture_name, 0);
    // `createOrRetrieve` returns the existing texture when the name is already known, so queuing
    // the same image twice flags one resource. The texture is marked for background loading like
    // its material.
    Ogre::TextureManager::getSingleton().createOrRetrieve(texture_name, group).first->setBackgroundLoaded(true);
}

// A location folder of the package data, indexed with its sub-folders, and
// every image directly inside one of its folders named "auto" with its
// material.
void queue_location_images(const boost::filesystem::path& location)
{
    // The `true` indexes every sub-folder of the location, so the paths built below resolve within
    // this group.
    Ogre::ResourceGroupManager::getSingleton().addResourceLocation(location.string(), "FileSystem", group, true);
    for (boost::filesystem::recursive_directory_iterator it(location), end; it != end; ++it) {
        // Only regular files whose immediate parent folder is named "auto" are kept.
        // "ui/auto/a.png" is kept; "auto/x/b.png" is skipped, because its parent is "x".
        if (it->path().parent_path().filename() != "auto" || !boost::filesystem::is_regular_file(it->path()))
            continue;
        // The path is taken relative to the location, with '/' separators on every platform, for
        // example "ui/auto/a.png".
        const std::string texture = it->path().lexically_relative(location).generic_string();
        // The material name is the path with its last extension cut off: "ui/auto/a.b.png" becomes
        // "ui/auto/a.b". A path with no '.' makes `rfind` return npos, and `substr` then keeps the
        // whole path.
        queue_auto_material(texture.substr(0, texture.rfind('.')), texture);
    }
}

// GoogleTest calls SetUp once before the first test and TearDown once after the last. Everything
// the engine owns lives between those two calls.
class Renderer : public ::testing::Environment {
public:
    // The order matters. The log manager comes before Root, so Root uses it instead of making its
    // own. The window and scene come next, then the textures and the script file. Resource
    // locations are added before the groups are initialised and loaded.
    void SetUp() override
    {
        // A run of the suites that need no window makes no engine: their
        // tests make headless scenes of their own.
        if (std::getenv("VRDN_TEST_HEADLESS"))
            return;
        logs = std::make_unique<Ogre::LogManager>();
        // The default log, with no debugger output and no log file.
        logs->createLog("", true, false, true);
        // The empty names make Root read no plugin or config file and write no log file.
        root = std::make_unique<Ogre::Root>("", "", "");
        window = open_gl_window(*root, "toolkit test", 1600, 1200);
        // Targets are never updated by the engine's own frame loop; a frame reaches them only
        // through `render`.
        window->setAutoUpdated(false);
        overlays = std::make_unique<Ogre::OverlaySystem>();
        Ogre::SceneManager* scene = root->createSceneManager("DefaultSceneManager", "sm");
        // As a render queue listener of "sm", the overlay system draws its overlays whenever a
        // viewport of this scene renders.
        scene->addRenderQueueListener(overlays.get());
        camera = scene->createCamera("main");
        add_viewport(*window);

        make_texture("test/black.png", 16, 16, [](unsigned, unsigned) { return Ogre::ColourValue::Black; });
        make_texture("test/wide.png", 240, 60, [](unsigned, unsigned) { return Ogre::ColourValue::Green; });
        make_texture("test/halves.png", 64, 16, [](unsigned x, unsigned) {
            return x < 32 ? Ogre::ColourValue::Red : Ogre::ColourValue::Blue;
        });
        boost::filesystem::create_directories(folder.base());
        // The script lands in the scoped folder, which becomes a resource location below. The
        // script is parsed when the groups are initialised.
        write_text(folder.base() / "fixtures.material", fixture_materials);

        Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
        groups.addResourceLocation((os::paths::pkgdatadir() / "ogre" / "common" / "200_ui").string(), "FileSystem",
                                   group, true);
        groups.addResourceLocation(folder.base().string(), "FileSystem", group);
        queue_auto_material("ui/auto/clear", "ui/auto/clear.png");
        queue_auto_material("ui/auto/Box_Black", "ui/auto/Box_Black.png");
        queue_location_images(os::paths::pkgdatadir() / "ogre" / "common" / "300_cards");
        // Each of these eight images gets a material "ui/auto/<name>" over the image
        // "ui/auto/<name>.png".
        for (const std::string image : {"button", "button_hover", "button_selected", "button_pressed",
                                        "button_selected_hover", "button_inactive", "icon_star", "glow"})
            queue_auto_material("ui/auto/" + image, "ui/auto/" + image + ".png");
        groups.initialiseAllResourceGroups();
        // The whole group is loaded at once, so every material and texture queued above is ready
        // before the first test.
        groups.loadResourceGroup(group);
    }

    // The map entries are raw pointers to objects the engine owns, so they are dropped before Root
    // goes. The log manager goes last, because Root still logs while it shuts down. In a headless
    // run every member is still empty.
    void TearDown() override
    {
        textures.clear();
        windows.clear();
        overlays.reset();
        root.reset();
        logs.reset();
    }

    // Height 1200 means the main window. Any other height gets a render texture 4/3 as wide, made
    // once and cached: 768 gives "target/768" at 1024x768, and 600 gives 800x600. The width uses
    // integer division, so 100 gives 133.
    Ogre::RenderTarget& target(unsigned height)
    {
        if (height == 1200)
            return *window;
        // On first use, `operator[]` inserts a null entry, and that null value selects the
        // creation branch below.
        Ogre::RenderTarget*& made = textures[height];
        if (!made) {
            Ogre::TexturePtr texture = Ogre::TextureManager::getSingleton().createManual(
                "target/" + std::to_string(height), group, Ogre::TEX_TYPE_2D, height * 4 / 3, height, 0,
                Ogre::PF_A8R8G8B8, Ogre::TU_RENDERTARGET);
            made = texture->getBuffer()->getRenderTarget();
            made->setAutoUpdated(false);
            add_viewport(*made);
        }
        return *made;
    }

    // This works like `target`, but each height other than 1200 gets a separate non-fullscreen
    // window named "toolkit test <height>", cached per height.
    Ogre::RenderTarget& window_of(unsigned height)
    {
        if (height == 1200)
            return *window;
        Ogre::RenderTarget*& made = windows[height];
        if (!made) {
            made = root->createRenderWindow("toolkit test " + std::to_string(height), height * 4 / 3, height, false);
            made->setAutoUpdated(false);
            add_viewport(*made);
        }
        return *made;
    }

private:
    // Every target gets one viewport of the single camera, with a white background. A first frame
    // is rendered at once.
    void add_viewport(Ogre::RenderTarget& target)
    {
        Ogre::Viewport* viewport = target.addViewport(camera);
        viewport->setBackgroundColour(Ogre::ColourValue::White);
        render(target);
    }

    // The folder that receives "fixtures.material". It is built along with the environment, before
    // SetUp runs.
    ScopedFolder folder{"VRDN_TOOLKIT_FIXTURES"};
    std::unique_ptr<Ogre::LogManager> logs;
    std::unique_ptr<Ogre::Root> root;
    std::unique_ptr<Ogre::OverlaySystem> overlays;
    Ogre::RenderWindow* window = nullptr;
    Ogre::Camera* camera = nullptr;
    std::map<unsigned, Ogre::RenderTarget*> textures;
    std::map<unsigned, Ogre::RenderTarget*> windows;
};

// The environment is registered during static initialisation. GoogleTest takes ownership and
// returns the same pointer, which is kept here for the free functions below.
Renderer* const renderer = static_cast<Renderer*>(::testing::AddGlobalTestEnvironment(new Renderer));

} // namespace

// A frame is rendered on every call, including calls that get back a cached target.
Ogre::RenderTarget& target(unsigned height)
{
    Ogre::RenderTarget& made = renderer->target(height);
    render(made);
    return made;
}

// Updating the target renders each of its viewports, here the single viewport of the camera.
void render(Ogre::RenderTarget& target)
{
    target.update();
}

Ogre::RenderTarget& window(unsigned height)
{
    Ogre::RenderTarget& made = renderer->window_of(height);
    render(made);
    return made;
}

// The copy goes into packed 32-bit A8R8G8B8 words. The `size_t` cast keeps width times height from
// being computed in 32 bits. A 1024x768 target yields 786432 colours, and pixel (x, y) is at index
// y * width + x.
std::vector<Ogre::ColourValue> pixels(Ogre::RenderTarget& made)
{
    const std::uint32_t width = made.getWidth(), height = made.getHeight();
    std::vector<std::uint32_t> read(std::size_t(width) * height);
    const Ogre::PixelBox box(width, height, 1, Ogre::PF_A8R8G8B8, read.data());
    made.copyContentsToMemory(Ogre::Box(0, 0, width, height), box);
    std::vector<Ogre::ColourValue> colours;
    colours.reserve(read.size());
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            colours.push_back(box.getColourAt(x, y, 0));
    return colours;
}

// This uses the environment's `target` instead of the free one, so it reads the last frame without
// rendering a new one. For height 768 and (10, 2), the index is 2 * 1024 + 10 = 2058.
Ogre::ColourValue pixel(unsigned height, unsigned x, unsigned y)
{
    Ogre::RenderTarget& made = renderer->target(height);
    return pixels(made)[std::size_t(y) * made.getWidth() + x];
}

} // namespace toolkit_test

// Under AddressSanitizer: OGRE's PNG codec hands out malloc'ed pixels that
// OGRE frees with delete[], and Mesa keeps allocations to the end; neither
// is ours to mend, so this one program looks past both.
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options()
{
    // The sanitizer runtime reads this colon-separated string when it starts.
    return "alloc_dealloc_mismatch=0:detect_leaks=0";
}
