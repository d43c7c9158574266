// The loader on the program's render system and plug-ins: one GL window for
// the whole suite, whose tests run in one process under the test command's
// Xvfb (test_scene.SceneWindowTest).

#include "scene_file_fixture.h"

#include "support/gl_window.h"
#include "support/quiet_root.h"

#include <OGRE/OgreParticleSystem.h>
#include <OGRE/OgreParticleSystemManager.h>
#include <OGRE/OgreSceneManager.h>
#include <gmock/gmock.h>

#include <memory>

namespace {

// The engine with the GL render system, the particle plug-in and a window.
struct Engine {
    Engine()
    {
        root.get().loadPlugin((os::paths::ogreplugindir() / "Plugin_ParticleFX").string());
        open_gl_window(root.get(), "scene test", 320, 240);
        scene = root.get().createSceneManager("DefaultSceneManager", "sm");
    }

    QuietRoot root;
    Ogre::SceneManager* scene = nullptr;
};

class SceneWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine = std::make_unique<Engine>(); }
    static void TearDownTestSuite() { engine.reset(); }

    static std::unique_ptr<Engine> engine;
};

std::unique_ptr<Engine> SceneWindowTest::engine;

TEST_F(SceneWindowTest, ParticleSystemIsMadeFromItsTemplate)
{
    Ogre::ParticleSystemManager::getSingleton().createTemplate("smoke/puff", "General")->addEmitter("Point");
    SceneFiles files;
    files.write("t/particles.scene", R"(<scene><nodes><node name="chimney">
                                          <particleSystem name="puff" file="smoke/puff"/>
                                        </node></nodes></scene>)");
    SceneLoader loader(engine->scene);
    files.parse(loader, "t/particles.scene");
    ASSERT_TRUE(engine->scene->hasParticleSystem("puff"));
    const Ogre::ParticleSystem* system = engine->scene->getParticleSystem("puff");
    EXPECT_EQ(engine->scene->getSceneNode("chimney"), system->getParentSceneNode());
    EXPECT_EQ(1u, system->getNumEmitters());
    EXPECT_THAT(files.log, testing::Not(testing::Contains(testing::HasSubstr("Error"))));
}

} // namespace
