// The sky's constants and switches on the fixture materials under GL, with
// an entity "globe/atmosphere" in the scene manager "sm".

#include "globe_window.h"
#include "shaders/devastation.h"
#include "shaders/shaders.h"
#include "shaders/sky.h"
#include "support/quiet_root.h"
#include "support/test_support.h"

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreEntity.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreMeshManager.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSubEntity.h>
#include <OGRE/OgreViewport.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>
#include <stdexcept>

namespace {

// Shares one manager "sm" and one Sky across the suite on top of GlobeWindow's root and window;
// each test begins with fresh shader state, the atmosphere entity present and every switch on.
class SkyTest : public GlobeWindow {
protected:
    static void SetUpTestSuite()
    {
        GlobeWindow::SetUpTestSuite();
        // Created after the base setup, which makes the root this call needs.
        scene = root->get().createSceneManager("DefaultSceneManager", "sm");
        // A 1-by-1 plane facing +Z gives the atmosphere entity a mesh with one sub-entity, whose
        // material entity_material reads.
        Ogre::MeshManager::getSingleton().createPlane("test/plane", Ogre::RGN_DEFAULT,
                                                      Ogre::Plane(Ogre::Vector3::UNIT_Z, 0), 1, 1);
        globe_sky = std::make_unique<sky::Sky>();
        // init runs before the atmosphere entity exists; SetUp adds the entity later.
        globe_sky->init(scene);
    }

    void SetUp() override
    {
        GlobeWindow::SetUp();
        // Made only when missing, since one test destroys it and a second entity with the same
        // name cannot be created.
        if (!scene->hasEntity("globe/atmosphere"))
            scene->createEntity("globe/atmosphere", "test/plane");
        // Resets the switches a previous test may have left off, so every test starts on
        // "globe/atmosphere".
        globe_sky->showAll();
    }

    static std::string entity_material()
    {
        return scene->getEntity("globe/atmosphere")->getSubEntity(0)->getMaterialName();
    }

    // The distance of two cloud phases on the circle of [0, 1).
    static float phase_distance(float a, float b)
    {
        // Example: phases 0.9 and 0.1 give d = 0.8 and a distance of min(0.8, 0.2) = 0.2.
        const float d = std::fabs(a - b);
        return std::min(d, 1.0f - d);
    }

    static float clouds(const char* material, const char* name)
    {
        return globe_materials::constant(material, "clouds", name);
    }

    static inline Ogre::SceneManager* scene = nullptr;
    static inline std::unique_ptr<sky::Sky> globe_sky;
};

TEST_F(SkyTest, CloudsDriftOneCycleIn9000Seconds)
{
    // Each argument is a step added to the elapsed time; a zero step writes the current phase
    // without moving it.
    globe_sky->updateCloudShaderTime(0.0);
    const float start = clouds("globe/atmosphere", "gCloudPos");
    globe_sky->updateCloudShaderTime(4500.0);
    EXPECT_NEAR(0.5f, phase_distance(start, clouds("globe/atmosphere", "gCloudPos")), 1e-6);
    // These steps add up to another 4500 s, 9000 s in all, one full cycle back to the start.
    for (double dt : {1000.0, 2000.0, 0.25, 1499.75})
        globe_sky->updateCloudShaderTime(dt);
    EXPECT_NEAR(0.0f, phase_distance(start, clouds("globe/atmosphere", "gCloudPos")), 1e-5);

    // With the clouds off the drift goes on and nothing is written.
    globe_sky->showClouds(false);
    for (const char* material : {"globe/atmosphere", "globe/atmosphere_cloudless"})
        shaders::updateFragParam(globe_materials::params(material, "clouds"), "gCloudPos", 0.75f);
    globe_sky->updateCloudShaderTime(4500.0);
    EXPECT_EQ(0.75f, clouds("globe/atmosphere", "gCloudPos"));
    EXPECT_EQ(0.75f, clouds("globe/atmosphere_cloudless", "gCloudPos"));
    globe_sky->showClouds(true);
    // The drift continued while the clouds were off: 13500 s is 1.5 cycles, so the phase sits half
    // a cycle from the start.
    globe_sky->updateCloudShaderTime(0.0);
    EXPECT_NEAR(0.5f, phase_distance(start, clouds("globe/atmosphere", "gCloudPos")), 1e-5);
}

TEST_F(SkyTest, TheSwitchesDressTheAtmosphere)
{
    // Each pair must set both the entity's material and the two flags.
    for (const atmosphere_pair& pair : atmosphere_pairs) {
        globe_sky->showAtmosphere(pair.atmosphere);
        globe_sky->showClouds(pair.clouds);
        EXPECT_EQ(pair.material, entity_material());
        EXPECT_EQ(pair.atmosphere, globe_sky->atmosphere_on);
        EXPECT_EQ(pair.clouds, globe_sky->clouds_on);
    }

    // hideAll also turns the night side off in the devastation parameters; showAll turns it back
    // on.
    globe_sky->hideAll();
    EXPECT_EQ("globe/atmosphere_empty", entity_material());
    EXPECT_FALSE(globe_sky->atmosphere_on || globe_sky->clouds_on);
    EXPECT_EQ(0.0f, devastation::getParam("showNight"));
    globe_sky->showAll();
    EXPECT_EQ("globe/atmosphere", entity_material());
    EXPECT_TRUE(globe_sky->atmosphere_on && globe_sky->clouds_on);
    EXPECT_EQ(1.0f, devastation::getParam("showNight"));
    // The showNight value reaches globe material 8's devastation pass as well.
    EXPECT_EQ(1.0f, globe_materials::constant(globe_materials::globe_name(8), "devastation", "showNight"));
}

TEST_F(SkyTest, CloudConstantsGoToTheMaterialSelectedNow)
{
    for (const char* material : {"globe/atmosphere", "globe/atmosphere_cloudless"})
        shaders::updateFragParam(globe_materials::params(material, "clouds"), "cloudDirt", 0.25f);
    // With the clouds off, cloudDirt writes only to the cloudless material; turning them back on
    // does not copy 0.5 into "globe/atmosphere".
    globe_sky->showClouds(false);
    globe_sky->cloudDirt(0.5f);
    EXPECT_EQ(0.5f, clouds("globe/atmosphere_cloudless", "cloudDirt"));
    EXPECT_EQ(0.25f, clouds("globe/atmosphere", "cloudDirt"));
    globe_sky->showClouds(true);
    EXPECT_EQ(0.25f, clouds("globe/atmosphere", "cloudDirt"));

    // Each channel is clamped to [0, 1]: 1.5 becomes 1 and -1 becomes 0.
    globe_sky->dirtColour(0.5f, 1.5f, -1.0f);
    EXPECT_EQ(Ogre::Vector3(0.5f, 1.0f, 0.0f),
              globe_materials::vector_constant("globe/atmosphere", "clouds", "dirtColour"));
    globe_sky->twinkleSize(0.3f);
    // twinkleSize goes to the overlays pass of globe material 8.
    EXPECT_EQ(0.3f, globe_materials::constant(globe_materials::globe_name(8), "overlays", "twinkleSize"));
}

TEST_F(SkyTest, WithoutTheEntityTheSwitchesStayAndSaySo)
{
    // The next test's SetUp makes the entity again.
    scene->destroyEntity("globe/atmosphere");
    ClogCapture log;
    globe_sky->showAtmosphere(false);
    globe_sky->showClouds(false);
    // SetUp's showAll left both flags on, and the failed switches keep them, logging one line
    // each.
    EXPECT_TRUE(globe_sky->atmosphere_on && globe_sky->clouds_on);
    EXPECT_EQ(2u, count_of(log.text(), "\n"));
    EXPECT_NE(std::string::npos, log.text().find("\tAtmosphere entity name is no longer \"globe/atmosphere\"!\n"));
}

TEST_F(SkyTest, AMissingAtmosphereMaterialEndsSkyCallsButNotTheFrameStep)
{
    ClogCapture log;
    globe_materials::remove_material("globe/atmosphere_cloudless");
    // Fails before anything changes: the flag stays on and the entity keeps its material.
    EXPECT_THROW(globe_sky->showClouds(false), std::runtime_error);
    EXPECT_TRUE(globe_sky->clouds_on);
    EXPECT_EQ("globe/atmosphere", entity_material());

    globe_materials::remove_material("globe/atmosphere");
    EXPECT_THROW(globe_sky->cloudDirt(0.5f), std::runtime_error);
    EXPECT_THROW(globe_sky->dirtColour(0.5f, 0.5f, 0.5f), std::runtime_error);
    // Three lines by now, one for each call that threw.
    EXPECT_EQ(3u, count_of(log.text(), "\n"));
    EXPECT_NO_THROW(globe_sky->updateCloudShaderTime(1.0));
    // The frame step swallows the missing material and logs only once over both calls, the fourth
    // line counted below.
    EXPECT_NO_THROW(globe_sky->updateCloudShaderTime(1.0));
    // The materials are shared by the suite, so they are restored for the tests that follow.
    globe_materials::make_atmosphere_material("globe/atmosphere");
    globe_materials::make_atmosphere_material("globe/atmosphere_cloudless");
    EXPECT_EQ(4u, count_of(log.text(), "\n"));
    EXPECT_NE(std::string::npos, log.text().find("missing material. Does globe/atmosphere material exist?\n"));
}

// Under GL the sun lights the globe, though its nodes hang outside the scene,
// and the lit side turns with the time of day.
TEST_F(SkyTest, TheLitSideTurnsWithTheSun)
{
    // With black ambient light on both the scene and the material, only the sun's diffuse light
    // can brighten the sphere.
    scene->setAmbientLight(Ogre::ColourValue::Black);
    Ogre::MaterialPtr lit = Ogre::MaterialManager::getSingleton().create("test/lit", Ogre::RGN_DEFAULT);
    lit->setAmbient(Ogre::ColourValue::Black);
    lit->setDiffuse(Ogre::ColourValue::White);
    Ogre::Entity* globe = scene->createEntity(Ogre::SceneManager::PT_SPHERE);
    globe->setMaterial(lit);
    scene->getRootSceneNode()->attachObject(globe);
    Ogre::Camera* camera = scene->createCamera("test/above");
    camera->setNearClipDistance(1);
    // The camera sits 400 units up +Y, looking down at the sphere at the origin.
    Ogre::SceneNode* eye = scene->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(0, 400, 0));
    eye->attachObject(camera);
    eye->lookAt(Ogre::Vector3::ZERO, Ogre::Node::TS_WORLD);
    window->addViewport(camera)->setBackgroundColour(Ogre::ColourValue::Black);

    // The red of four points around the middle of the globe, seen from above.
    const auto sides = [] {
        window->update();
        // One 32-bit value per pixel, matching the PF_A8R8G8B8 box below.
        std::vector<std::uint32_t> pixels(std::size_t(window->getWidth()) * window->getHeight());
        const Ogre::PixelBox box(window->getWidth(), window->getHeight(), 1, Ogre::PF_A8R8G8B8, pixels.data());
        window->copyContentsToMemory(Ogre::Box(0, 0, window->getWidth(), window->getHeight()), box);
        std::vector<float> red;
        for (const auto& [dx, dy] : {std::pair{-6, 0}, std::pair{6, 0}, std::pair{0, -6}, std::pair{0, 6}})
            red.push_back(box.getColourAt(32 + dx, 32 + dy, 0).r);
        return red;
    };
    globe_sky->setTime(0.0f);
    const std::vector<float> morning = sides();
    // Half a day later the sun lies on the opposite side, so the side lit at 0 should turn dark.
    globe_sky->setTime(0.5f);
    const std::vector<float> evening = sides();
    const auto brightest = std::max_element(morning.begin(), morning.end()) - morning.begin();
    EXPECT_GT(morning[brightest], 0.5f);
    EXPECT_LT(evening[brightest], 0.1f) << "the side lit at 0 is still lit half a day later";

    // The window and manager outlive this test, so its viewport, camera and sphere are removed.
    window->removeAllViewports();
    scene->destroyCamera(camera);
    scene->destroyEntity(globe);
}

} // namespace
