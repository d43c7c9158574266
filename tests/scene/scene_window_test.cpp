// The loader on the program's render system and plug-ins.

#include "scene_file_fixture.h"
#include "scene_window_fixture.h"

#include <OGRE/OgreParticleSystem.h>
#include <OGRE/OgreParticleSystemManager.h>
#include <OGRE/OgreSceneManager.h>
#include <gmock/gmock.h>

namespace {

TEST_F(SceneWindowTest, ParticleSystemIsMadeFromItsTemplate)
{
    // Registers "smoke/puff" with a single point emitter, so the one emitter expected below shows
    // the system was copied from this template.
    Ogre::ParticleSystemManager::getSingleton().createTemplate("smoke/puff", "General")->addEmitter("Point");
    SceneFiles files;
    files.write("t/particles.scene", R"(<scene><nodes><node name="chimney">
                                          <particleSystem name="puff" file="smoke/puff"/>
                                        </node></nodes></scene>)");
    // The loader works on the suite's shared empty manager "sm", so "puff" and "chimney" stay
    // there for later tests of the suite.
    SceneLoader loader(engine->scene);
    files.parse(loader, "t/particles.scene");
    ASSERT_TRUE(engine->scene->hasParticleSystem("puff"));
    const Ogre::ParticleSystem* system = engine->scene->getParticleSystem("puff");
    EXPECT_EQ(engine->scene->getSceneNode("chimney"), system->getParentSceneNode());
    EXPECT_EQ(1u, system->getNumEmitters());
    // Passes only if no line logged while the file was read mentions "Error".
    EXPECT_THAT(files.log, testing::Not(testing::Contains(testing::HasSubstr("Error"))));
}

} // namespace
