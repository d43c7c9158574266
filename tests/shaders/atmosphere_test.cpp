// The atmosphere material of the two switches.

#include "globe_window.h"
#include "shaders/shaders.h"
#include "support/test_support.h"

#include <OGRE/OgreMaterial.h>

#include <stdexcept>

namespace {

using AtmosphereTest = GlobeWindow;

// For every switch pair, the chosen material matches the fixture's, and both getCloudParams and
// findCloudParams give that material's "clouds" pass parameters.
TEST_F(AtmosphereTest, EachPairOfSwitchesHasItsMaterial)
{
    for (const atmosphere_pair& pair : atmosphere_pairs) {
        EXPECT_EQ(pair.material, shaders::getAtmosphereMaterial(pair.atmosphere, pair.clouds)->getName());
        EXPECT_EQ(globe_materials::params(pair.material, "clouds"), shaders::getCloudParams(pair.atmosphere, pair.clouds));
        EXPECT_EQ(globe_materials::params(pair.material, "clouds"), shaders::findCloudParams(pair.atmosphere, pair.clouds));
    }
}

TEST_F(AtmosphereTest, AMissingMaterialIsLoggedAndThrownOnEveryCall)
{
    // Without the cloudless material the pair (true, false) fails; the loop checks that the second
    // call throws again with the same text.
    globe_materials::remove_material("globe/atmosphere_cloudless");
    ClogCapture log;
    for (int call = 0; call < 2; ++call) {
        try {
            shaders::getAtmosphereMaterial(true, false);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ("! Unable to get atmosphere material.", e.what());
        }
    }
    EXPECT_THROW(shaders::getCloudParams(true, false), std::runtime_error);
    EXPECT_EQ("globe/atmosphere", shaders::getAtmosphereMaterial(true, true)->getName());
    // One line for each of the three failing calls; the successful (true, true) look-up adds none.
    EXPECT_EQ(3u, count_of(log.text(), "\n"));
    EXPECT_NE(std::string::npos, log.text().find("(getAtmosphereMaterial)\t! Unable to get atmosphere material.\n"));

    // Looked up by name, as the frame step does, it is one more failed look-up.
    EXPECT_FALSE(shaders::findCloudParams(true, false));
    EXPECT_FALSE(shaders::findCloudParams(true, false));
    globe_materials::make_atmosphere_material("globe/atmosphere_cloudless");
    // The two failed finds and the remake add only one line, the missing-material report for the
    // cloudless name.
    EXPECT_EQ(4u, count_of(log.text(), "\n"));
    EXPECT_NE(std::string::npos,
              log.text().find("missing material. Does globe/atmosphere_cloudless material exist?\n"));
}

} // namespace
