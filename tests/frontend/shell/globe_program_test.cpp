// The program loading the globe scene at start-up, on the test command's Xvfb.

#include "program_fixture.h"

#include "support/test_support.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Main's line must come right after the scene loader's last line, so the scene is parsed before
// the script runs.
TEST_F(ProgramTest, GlobeSceneLoadsBeforeMainRuns)
{
    write_main("print('main ran')");
    EXPECT_EQ(run(), 0);
    EXPECT_THAT(out_log(), HasSubstr("[SceneLoader] Finished scene parsing. \nmain ran\n"));
}

TEST_F(ProgramTest, GlobeSceneThatCannotBeParsedEndsStartUpWithACrashReport)
{
    // An empty scene file cannot be parsed: the run must exit nonzero with the exception on
    // stderr, and main never runs.
    write_text(data() / "ogre" / "common" / "100_globe" / "globe" / "globe_test.scene", "");
    write_main("print('main ran')");
    EXPECT_NE(run(), 0);
    EXPECT_THAT(err_log(), HasSubstr("uncaught exception (std::runtime_error)\n"
                                     "[SceneLoader] The TiXmlDocument reported an error\n"));
    EXPECT_THAT(out_log(), Not(HasSubstr("main ran")));
}

} // namespace
