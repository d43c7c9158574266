// The overlay-position controller on a bare panel of a root without window.

#include "interpolation/manager.h"
#include "interpolation/overlay_position_controller.h"
#include "support/quiet_root.h"
#include "support/test_support.h"

#include <OGRE/OgreDefaultHardwareBufferManager.h>
#include <OGRE/Overlay/OgreOverlayElement.h>
#include <OGRE/Overlay/OgreOverlayManager.h>
#include <OGRE/Overlay/OgreOverlaySystem.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The overlay system and buffer manager must exist before the overlay element is created. The
// panel sits at (7, 9) in pixel units.
class OverlayPositionTest : public ::testing::Test {
protected:
    OverlayPositionTest()
        : panel(Ogre::OverlayManager::getSingleton().createOverlayElement("Panel", "test/panel"))
    {
        panel->setMetricsMode(Ogre::GMM_PIXELS);
        panel->setPosition(7, 9);
    }
    ~OverlayPositionTest() override { Ogre::OverlayManager::getSingleton().destroyOverlayElement(panel); }

    // A linear slide from -100 to 0 over one second from time 0. Axis 0 moves the left edge and
    // axis 1 moves the top edge.
    std::shared_ptr<Interpolation::OverlayPositionController> slide(int axis)
    {
        auto controller = std::make_shared<Interpolation::OverlayPositionController>(
            panel, static_cast<Interpolation::axes>(axis), 1.0, 0.0);
        controller->interpolator = Interpolation::Manager::create_interpolator("linear", -100, 0);
        return controller;
    }

    QuietRoot root;
    Ogre::DefaultHardwareBufferManager buffers;
    Ogre::OverlaySystem overlays;
    Ogre::OverlayElement* panel;
};

TEST_F(OverlayPositionTest, EachAxisMovesOneEdge)
{
    auto vertical = slide(1);
    // Halfway gives a top of -50, and the left edge keeps 7.
    vertical->update(0.5);
    EXPECT_FLOAT_EQ(panel->getTop(), -50);
    EXPECT_FLOAT_EQ(panel->getLeft(), 7);
    auto horizontal = slide(0);
    // A quarter of the way gives a left of -75, and the top keeps the -50 set before.
    horizontal->update(0.25);
    EXPECT_FLOAT_EQ(panel->getLeft(), -75);
    EXPECT_FLOAT_EQ(panel->getTop(), -50);
}

TEST_F(OverlayPositionTest, EveryStepOverwritesWhatOthersSet)
{
    auto vertical = slide(1);
    vertical->update(0.5);
    panel->setTop(300);
    // The 300 set by hand is replaced: at 0.75 the top is -25. At 2.0 the update reports the end
    // and the panel sits at 0.
    vertical->update(0.75);
    EXPECT_FLOAT_EQ(panel->getTop(), -25);
    EXPECT_TRUE(vertical->update(2.0));
    EXPECT_FLOAT_EQ(panel->getTop(), 0);
}

TEST_F(OverlayPositionTest, OtherAxesWarnAndMoveNothing)
{
    // Axis 2 is neither left nor top. The panel stays at (7, 9), and a warning is written for each
    // step and on finalise.
    auto bad = slide(2);
    ClogCapture clog;
    bad->update(0.5);
    bad->finalise();
    EXPECT_FLOAT_EQ(panel->getLeft(), 7);
    EXPECT_FLOAT_EQ(panel->getTop(), 9);
    // One line per step and on finalise.
    EXPECT_EQ(2u, count_of(clog.text(), "(effector)\tBad axis in OverlayPositionController!\n")) << clog.text();
}

} // namespace
