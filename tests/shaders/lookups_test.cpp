// Finding a pass's fragment-program parameters, and the one warning of a run
// about missing pieces of the data.

#include "globe_window.h"
#include "shaders/shaders.h"
#include "support/test_support.h"

#include <OGRE/OgreVector.h>

namespace {

using LookupTest = GlobeWindow;

TEST_F(LookupTest, TheFirstMissingPieceIsReportedOnceWithItsNames)
{
    // As the cases below show, these fail at different steps: a technique with the wrong name, no
    // overlays pass, and an overlays pass with no fragment program; "test/none" is never made.
    globe_materials::make_material("test/other_technique", "other", {{"devastation", "test/devastation"}});
    globe_materials::make_material("test/no_overlays", "globe_shaders", {{"devastation", "test/devastation"}});
    globe_materials::make_material("test/no_program", "globe_shaders", {{"overlays", nullptr}});
    const struct {
        const char* material;
        const char* pass;
        const char* message;
    } cases[] = {
        {"test/none", "overlays",
         "! Unable to set shader parameters; missing material. Does test/none material exist?"},
        {"test/other_technique", "overlays",
         "! Unable to set shader parameters; missing technique. Does test/other_technique "
         "material->globe_shaders exist?"},
        {"test/no_overlays", "overlays",
         "! Unable to set shader parameters; missing pass. Does test/no_overlays "
         "material->globe_shaders->overlays exist?"},
        {"test/no_program", "overlays",
         "! Unable to set shader parameters; missing frag program. Does test/no_program "
         "material->globe_shaders->overlays->*frag program* exist?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.material);
        // Each case needs a fresh run, because only the run's first failure is reported; without
        // the reset only the first case would log.
        shaders::detail::reset();
        ClogCapture log;
        EXPECT_FALSE(shaders::getGpuParams(c.material, "globe_shaders", c.pass));
        EXPECT_NE(std::string::npos, log.text().find(std::string("(getGpuParams)\t") + c.message + "\n"))
            << log.text();
        // Later failures of the run, of any kind, say nothing.
        EXPECT_FALSE(shaders::getGpuParams(c.material, "globe_shaders", c.pass));
        // Failures of other kinds, a missing overlays material and a read of a never-written name,
        // add nothing, so the single line is still the only one.
        EXPECT_FALSE(shaders::getOverlayParams("test/none"));
        EXPECT_EQ(0.0f, shaders::getParam("neverWritten"));
        EXPECT_EQ(1u, count_of(log.text(), "\n")) << log.text();
    }
}

TEST_F(LookupTest, FoundPassesGiveTheirParameters)
{
    // Fixture globe materials are numbered 1 to 8; each gives both its devastation and overlays
    // parameters.
    for (int index = 1; index <= 8; ++index) {
        const std::string name = globe_materials::globe_name(index);
        EXPECT_EQ(globe_materials::params(name, "devastation"), shaders::getDevastationParams(name));
        EXPECT_EQ(globe_materials::params(name, "overlays"), shaders::getOverlayParams(name));
    }
    EXPECT_EQ(globe_materials::params("globe/atmosphere", "clouds"), shaders::getCloudParams(true, true));
}

TEST_F(LookupTest, ASilentWriteFailureFirstSilencesTheRun)
{
    ClogCapture log;
    // Writing an undeclared name fails without logging, and per the test's name that silent
    // failure uses up the run's report, so the failures after it log nothing either.
    EXPECT_FALSE(shaders::updateFragParam(shaders::getDevastationParams(globe_materials::globe_name(1)),
                                          "undeclared", 1.0f));
    // Null parameters fail the same way.
    EXPECT_FALSE(shaders::updateFragParam(nullptr, "showIce", 1.0f));
    EXPECT_FALSE(shaders::getGpuParams("test/none", "globe_shaders", "devastation"));
    EXPECT_EQ(0.0f, shaders::getParam("undeclared"));
    EXPECT_EQ("", log.text());
}

TEST_F(LookupTest, AnUnknownNameReadsZeroAndIsReportedOnce)
{
    // A 3-vector write is not kept for reading back.
    EXPECT_TRUE(shaders::updateFragParamVector(shaders::getCloudParams(true, true), "dirtColour",
                                               Ogre::Vector3(0.25f, 0.5f, 1.0f)));
    ClogCapture log;
    EXPECT_EQ(0.0f, shaders::getParam("dirtColour"));
    // The repeated read returns 0 again but adds no second line.
    EXPECT_EQ(0.0f, shaders::getParam("dirtColour"));
    EXPECT_NE(std::string::npos, log.text().find("(getParam)\tUnknown shader param dirtColour\n")) << log.text();
    EXPECT_EQ(1u, count_of(log.text(), "\n"));
}

} // namespace
