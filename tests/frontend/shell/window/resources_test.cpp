// Resource loading over a real render system and window, on the build's
// package data.

#include "frontend/shell/window/resources.h"

#include "frontend/shell/window/loading_screen.h"
#include "os/paths.h"
#include "support/test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <OGRE/OgreGpuProgramManager.h>
#include <OGRE/OgreImage.h>
#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreRoot.h>
#include <OGRE/OgreTextureManager.h>
#include <OGRE/Overlay/OgreOverlaySystem.h>
#include <OGRE/Threading/OgreDefaultWorkQueue.h>

#include <memory>
#include <thread>
#include <vector>

using ::testing::Each;
using ::testing::Field;
using ::testing::HasSubstr;

namespace {

// The engine with its OpenGL render system, a small window and the work
// queue of start-up.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        log_manager = std::make_unique<Ogre::LogManager>();
        log_manager->createLog("Ogre.log", true, false, true);
        root = std::make_unique<Ogre::Root>("", "", "Ogre.log");
        root->loadPlugin((os::paths::ogreplugindir() / "RenderSystem_GL").string());
        root->loadPlugin((os::paths::ogreplugindir() / "Codec_STBI").string());
        // The work queue of start-up: one worker without access to the render system.
        auto* work_queue = OGRE_NEW Ogre::DefaultWorkQueue("odwq");
        work_queue->setWorkerThreadCount(1);
        work_queue->setWorkersCanAccessRenderSystem(false);
        root->setWorkQueue(work_queue);
        root->setRenderSystem(root->getRenderSystemByName("OpenGL Rendering Subsystem"));
        root->initialise(false);
        window = root->createRenderWindow("resources test", 64, 64, false);
    }

    void TearDown() override
    {
        root.reset();
        log_manager.reset();
    }

    std::unique_ptr<Ogre::LogManager> log_manager;
    std::unique_ptr<Ogre::Root> root;
    Ogre::RenderWindow* window = nullptr;
};

} // namespace

TEST_F(ResourcesTest, AutoImagesWithFolderPartsGetMaterialsAndTextures)
{
    const std::string group = Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME;
    load_location(*root, group, "common");
    Ogre::ResourceGroupManager::getSingleton().initialiseResourceGroup(group);

    // The toolkit's own: the default box of text areas and the tooltip's box.
    for (const char* material : {"ui/auto/clear", "ui/auto/Box_Black"})
        EXPECT_TRUE(Ogre::MaterialManager::getSingleton().resourceExists(material, group)) << material;
    // A name with folder parts is found in a folder location.
    EXPECT_TRUE(Ogre::ResourceGroupManager::getSingleton().resourceExists(group, "ui/auto/clear.png"));
    // Its texture is in the group and loads with it.
    Ogre::TexturePtr texture = Ogre::TextureManager::getSingleton().getByName("ui/auto/clear.png", group);
    ASSERT_TRUE(texture);
    Ogre::ResourceGroupManager::getSingleton().loadResourceGroup(group);
    ASSERT_TRUE(texture->isLoaded());
    EXPECT_EQ(texture->getWidth(), 1u);
}

// The texture of an "auto" image holds its picture, the demo button's dark
// blue, not the white of an upload that was lost.
TEST_F(ResourcesTest, AutoImageTexturesHoldTheirPictures)
{
    const std::string group = Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME;
    load_location(*root, group, "common");
    Ogre::ResourceGroupManager::getSingleton().initialiseResourceGroup(group);
    Ogre::ResourceGroupManager::getSingleton().loadResourceGroup(group);
    Ogre::TexturePtr texture = Ogre::TextureManager::getSingleton().getByName("ui/auto/button.png", group);
    ASSERT_TRUE(texture);
    ASSERT_TRUE(texture->isLoaded());
    Ogre::Image image;
    texture->convertToImage(image);
    const Ogre::ColourValue colour = image.getColourAt(64, 20, 0);
    EXPECT_GT(colour.b, 0.2f);
    EXPECT_FLOAT_EQ(colour.a, 1.0f);
}

TEST_F(ResourcesTest, SecondImageOfATakenMaterialNameIsSkipped)
{
    const std::string group = Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME;
    load_location(*root, group, "common");
    ClogCapture log;
    queue_material_loading(group, "ui/auto/clear", "ui/auto/clear.jpg");
    EXPECT_THAT(log.text(), HasSubstr("(queue_material_loading)\tMaterial already exists, image skipped: ui/auto/clear\n"));
    EXPECT_FALSE(Ogre::TextureManager::getSingleton().resourceExists("ui/auto/clear.jpg", group));
}

namespace {

// Where and after how many frames the engine parsed each script and prepared
// or loaded each resource.
class LoadingEvents : public Ogre::ResourceGroupListener {
public:
    struct event {
        std::thread::id thread;
        unsigned long frame;
    };

    explicit LoadingEvents(Ogre::Root& root) : root(root)
    {
        Ogre::ResourceGroupManager::getSingleton().addResourceGroupListener(this);
    }
    ~LoadingEvents() override { Ogre::ResourceGroupManager::getSingleton().removeResourceGroupListener(this); }

    void scriptParseEnded(const Ogre::String&, bool) override { note(scripts); }
    void resourcePrepareEnded() override { note(prepared); }
    void resourceLoadEnded() override { note(loaded); }

    std::vector<event> scripts, prepared, loaded;

private:
    void note(std::vector<event>& events) { events.push_back({std::this_thread::get_id(), root.getNextFrameNumber()}); }

    Ogre::Root& root;
};

} // namespace

// The engine's resource lists have no locks: every script is parsed and every
// resource prepared and loaded on the thread that loads, which renders the
// loading screen between them. The GPU programs of the scripts compile there,
// in the context that renders.
TEST_F(ResourcesTest, LoadingRunsOnTheLoadingThreadWithFramesBetween)
{
    Ogre::OverlaySystem overlays;
    LoadingScreen screen(*root, *window);
    LoadingEvents events(*root);
    load_assets(*root, "medium", screen, *window);

    for (const auto* stage : {&events.scripts, &events.prepared, &events.loaded}) {
        ASSERT_GE(stage->size(), 2u);
        EXPECT_THAT(*stage, Each(Field(&LoadingEvents::event::thread, std::this_thread::get_id())));
        EXPECT_GT(stage->back().frame, stage->front().frame);
    }
    const Ogre::GpuProgramPtr program = Ogre::GpuProgramManager::getSingleton().getByName("globe/globe_vp");
    ASSERT_TRUE(program);
    EXPECT_TRUE(program->isLoaded());
    EXPECT_FALSE(program->hasCompileError());
}
