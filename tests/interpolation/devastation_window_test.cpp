// The devastation animation as the animate call makes it, over the fixture
// globe materials in a GL window (named constants come from compiled
// programs): one suite, one window, in a process of its own.

#include "coro/sched.h"
#include "interpolation/manager.h"
#include "shaders/devastation.h"
#include "support/gl_window.h"
#include "support/globe_materials.h"
#include "support/orbit_camera.h"
#include "support/quiet_root.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class DevastationWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root = std::make_unique<QuietRoot>();
        open_gl_window(root->get(), "devastation test", 64, 64);
        globe_materials::make_all();
    }
    static void TearDownTestSuite() { root.reset(); }

    static std::unique_ptr<QuietRoot> root;
};

std::unique_ptr<QuietRoot> DevastationWindow::root;

TEST_F(DevastationWindow, AnAnimationDrivesItsConstantOnEveryGlobeMaterial)
{
    Coro::Sched sched;
    std::string error;
    sched.signal_error.connect([&error](std::string_view message, lua_State*) { error = std::string(message); });
    TestOrbitCamera orbit(root->get());
    double time = 0.0;
    Interpolation::Manager manager(sched, root->get(), orbit.get(), [&time] { return time; });
    sched.new_task("dulo.animate({'devastation', 'toxic', 'level'}, 0.2, 1, 2, 0, 'linear')", "test");
    ASSERT_EQ(sched.iter(), 0u);
    ASSERT_EQ(error, "");

    for (const auto& [at, value] : {std::pair{1.0, 0.6f}, std::pair{2.0, 1.0f}}) {
        SCOPED_TRACE(at);
        time = at;
        manager.update();
        for (int index = 1; index <= 8; ++index)
            EXPECT_FLOAT_EQ(globe_materials::constant(globe_materials::globe_name(index), "devastation", "toxic_level"),
                            value)
                << globe_materials::globe_name(index);
        EXPECT_FLOAT_EQ(devastation::getParam("toxic_level"), value);
    }
}

} // namespace
