// The Lua table "sky" over the fixture materials.

#include "globe_scripts.h"
#include "shaders/shaders.h"
#include "shaders/sky.h"

#include <OGRE/OgreEntity.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>
#include <OGRE/OgreSubEntity.h>
#include <OGRE/OgreVector.h>

namespace {

using SkyModuleTest = GlobeMaterialsSuite;

TEST_F(SkyModuleTest, CallsWriteTheirConstantsAndReportTheirErrors)
{
    // Both constants are reset to this value before each case, so any expected value other than
    // 0.25 or preset proves that the call wrote it.
    const Ogre::Vector3 preset(0.25f, 0.25f, 0.25f);
    const struct {
        // Each case records the chunk, what it reads back, its error, its warning and the cloud
        // constants expected after it runs.
        const char* chunk;  // sets `result` with what it reads back
        const char* result;
        const char* error;    // the end of the task's error line, or none
        const char* warning;  // the text of the one warning line, or none
        float cloud_dirt;     // "cloudDirt" and "dirtColour" of "globe/atmosphere" afterwards
        Ogre::Vector3 dirt_colour;
    } cases[] = {
        {"sky.showNight()", "", ":1: showNight: expected boolean, got no value", nullptr, 0.25f, preset},
        {"sky.showNight(true, false) result = tostring(devastation.getParam('showNight'))", "0", nullptr, nullptr,
         0.25f, preset},
        {"sky.setTime('0.5')", "", ":1: setTime: expected number, got string", nullptr, 0.25f, preset},
        {"sky.twinkleSize('0.5') result = tostring(devastation.getParam('twinkleSize'))", "0.5", nullptr, nullptr,
         0.25f, preset},
        {"sky.cloudDirt(1.5)", "", nullptr, "cloudDirt takes a value [0,1]. Passed value of 1.5 was invalid. Clamping.",
         1.0f, preset},
        {"sky.cloudDirt(-0.2)", "", nullptr,
         "cloudDirt takes a value [0,1]. Passed value of -0.2 was invalid. Clamping.", 0.0f, preset},
        {"sky.cloudDirt(0, 1.0)", "", nullptr, nullptr, 1.0f, preset},
        // Infinity is clamped like any value beyond [0, 1]; NaN can be neither.
        {"sky.cloudDirt(-math.huge)", "", nullptr,
         "cloudDirt takes a value [0,1]. Passed value of -inf was invalid. Clamping.", 0.0f, preset},
        {"sky.cloudDirt(0/0)", "", ":1: sky.cloudDirt: value is not a finite number: nan", nullptr, 0.25f, preset},
        {"sky.twinkleSize(1e39)", "", ":1: sky.twinkleSize: size is not a finite number: 1e+39", nullptr, 0.25f,
         preset},
        {"sky.dirtColour(0.5, 1.2, 0)", "", nullptr, "dirtColour three values [0,1]. I'm ignoring you. ", 0.25f,
         preset},
        {"sky.dirtColour(0.5, 0/0, 0)", "", nullptr, "dirtColour three values [0,1]. I'm ignoring you. ", 0.25f,
         preset},
        {"sky.dirtColour(0.5, 1, 0)", "", nullptr, nullptr, 0.25f, Ogre::Vector3(0.5f, 1.0f, 0.0f)},
        {"sky.dirtColour(0.5, 1)", "", ":1: bad argument #3 to 'dirtColour' (number expected, got no value)",
         nullptr, 0.25f, preset},
        {"sky.hideAll() sky.showAll() result = tostring(devastation.getParam('showNight'))", "1", nullptr, nullptr,
         0.25f, preset},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chunk);
        GlobeScripts scripts;
        // The clouds pass of "globe/atmosphere" holds the constants that the sky calls write.
        const Ogre::GpuProgramParametersPtr clouds = globe_materials::params("globe/atmosphere", "clouds");
        shaders::updateFragParam(clouds, "cloudDirt", 0.25f);
        shaders::updateFragParamVector(clouds, "dirtColour", preset);
        // A fresh GlobeScripts for every case keeps globals, switches and reports from leaking
        // into the next case.
        scripts.run(c.chunk);
        EXPECT_EQ(c.result, scripts.global("result"));
        scripts.expect_outcome(c.error, c.warning);
        // Exact float comparison is sound here because every expected value (0, 0.25, 0.5, 1) is
        // exactly representable.
        EXPECT_EQ(c.cloud_dirt, globe_materials::constant("globe/atmosphere", "clouds", "cloudDirt"));
        EXPECT_EQ(c.dirt_colour, globe_materials::vector_constant("globe/atmosphere", "clouds", "dirtColour"));
    }
}

// Opening the module creates the sun light under "sun_node"; with both switches off, the
// atmosphere entity shows the empty material.
TEST_F(SkyModuleTest, OpeningMakesTheSunAndTheSwitchesDressTheAtmosphere)
{
    GlobeScripts scripts;
    EXPECT_TRUE(scripts.scene->hasLight("sun"));
    EXPECT_EQ(scripts.scene->getSceneNode("sun_node"), scripts.scene->getLight("sun")->getParentSceneNode());
    scripts.run("sky.showClouds(false) sky.showAtmosphere(false) sky.setTime(0.5)");
    EXPECT_EQ("globe/atmosphere_empty",
              scripts.scene->getEntity("globe/atmosphere")->getSubEntity(0)->getMaterialName());
    EXPECT_FALSE(scripts.globe_sky.atmosphere_on || scripts.globe_sky.clouds_on);
    // setTime(0.5) turns "sun_core" 180 degrees about Y, compared within 1e-4 radians.
    EXPECT_TRUE(scripts.scene->getSceneNode("sun_core")->getOrientation().equals(
        Ogre::Quaternion(Ogre::Degree(180), Ogre::Vector3::UNIT_Y), Ogre::Radian(1e-4f)));
    scripts.expect_outcome(nullptr, nullptr);
}

// A missing atmosphere material ends the calling task as an engine
// exception, the switches unchanged.
TEST_F(SkyModuleTest, AMissingAtmosphereMaterialEndsTheTask)
{
    for (const char* chunk : {"sky.showAtmosphere(false)", "sky.showClouds(true, false)", "sky.hideAll()"}) {
        SCOPED_TRACE(chunk);
        GlobeScripts scripts;
        // Both variant materials go before the run, so any of the three chunks hits the missing
        // material whichever switch it flips.
        globe_materials::remove_material("globe/atmosphere_cloudless");
        globe_materials::remove_material("globe/atmosphere_atmosphereless");
        scripts.run(chunk);
        // The materials are rebuilt right after the run, before any assertion, so a failed
        // expectation cannot leave later cases or tests without them.
        globe_materials::make_all();
        // No Lua message arrives, only the scheduler's placeholder for a thrown C++ exception,
        // plus the engine's warning line.
        scripts.expect_outcome("[no error message; C++ exception thrown?]", "! Unable to get atmosphere material.");
        // The switch flags stay true, so a failed material lookup does not change the recorded
        // state.
        EXPECT_TRUE(scripts.globe_sky.atmosphere_on && scripts.globe_sky.clouds_on);
    }
}

// Two scenes, each with the sky module opened over a sky of its own: each
// state's calls reach its own sun and switches only, and the second starts
// with the switches on whatever the first did.
TEST_F(SkyModuleTest, EachSceneHasASkyOfItsOwn)
{
    GlobeScripts first;
    GlobeScripts second;
    // The chunks differ per scene, so a call reaching the wrong sky would show up in the other
    // scene's turn or material.
    first.run("sky.showAtmosphere(false) sky.setTime(0.5)");
    second.run("sky.showClouds(false)");
    const auto turn = [](GlobeScripts& scripts) { return scripts.scene->getSceneNode("sun_core")->getOrientation(); };
    const auto material = [](GlobeScripts& scripts) {
        return scripts.scene->getEntity("globe/atmosphere")->getSubEntity(0)->getMaterialName();
    };
    EXPECT_TRUE(turn(first).equals(Ogre::Quaternion(Ogre::Degree(180), Ogre::Vector3::UNIT_Y), Ogre::Radian(1e-4f)));
    // The second scene never calls setTime and keeps its 45 degree turn, so the first scene's
    // setTime did not reach it.
    EXPECT_TRUE(turn(second).equals(Ogre::Quaternion(Ogre::Degree(45), Ogre::Vector3::UNIT_Y), Ogre::Radian(1e-4f)));
    EXPECT_EQ("globe/atmosphere_atmosphereless", material(first));
    EXPECT_EQ("globe/atmosphere_cloudless", material(second));
    // Each scene has exactly the one switch it turned off down, and the other switch still on.
    EXPECT_TRUE(!first.globe_sky.atmosphere_on && first.globe_sky.clouds_on);
    EXPECT_TRUE(second.globe_sky.atmosphere_on && !second.globe_sky.clouds_on);
    first.expect_outcome(nullptr, nullptr);
    second.expect_outcome(nullptr, nullptr);
}

} // namespace
