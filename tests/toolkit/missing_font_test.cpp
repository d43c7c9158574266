// A font file that cannot be loaded: this test program runs again from an
// install root of its own that lacks the file of the style "gothic", and
// there runs the checks below that are otherwise disabled.

#include "toolkit_support.h"

#include "toolkit/text_area.h"

#include "os/paths.h"
#include "support/install_root.h"
#include "support/test_support.h"

#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreTextureManager.h>
#include <OGRE/Overlay/OgreOverlayManager.h>

#include <gtest/gtest.h>

#include <boost/filesystem/operations.hpp>

#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

using toolkit_test::on_screen;
using toolkit_test::Probe;
using toolkit_test::Screen;

namespace {

const char* const missing_font = "League_Gothic.otf";

boost::filesystem::path font_path(const boost::filesystem::path& data)
{
    return data / "ogre" / "common" / "100_fonts" / "fonts" / missing_font;
}

} // namespace

TEST(MissingFont, ChecksRunWhereTheFontIsMissing)
{
    InstallRoot root("test_toolkit");
    ASSERT_TRUE(boost::filesystem::remove(font_path(root.data())));
    const std::string program = root.program_path("test_toolkit").string();
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl(program.c_str(), program.c_str(), "--gtest_filter=WithoutFont.*", "--gtest_also_run_disabled_tests",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A text area whose text the engine cannot lay out leaves no element and no
// clone behind.
TEST(WithoutFont, DISABLED_FailedTextAreaLeavesNothing)
{
    ASSERT_FALSE(boost::filesystem::exists(font_path(os::paths::pkgdatadir())));
    Screen screen;
    Probe root(screen.manager, 0.1, 0.1);
    screen.manager.add(&root, 0);
    const std::uint32_t count = screen.manager.widget_count;
    const std::string name = "tk/label_" + std::to_string(Toolkit::Widget::next_handle + 1);
    const Toolkit::position_t x = on_screen(0, 0), y = on_screen(0, 0);
    EXPECT_THROW(Toolkit::TextArea(screen.manager, "label", x, y, 0.5, 0.5, "{gothic}Go", 24, "ui/auto/Box_Black",
                                   false, false),
                 std::runtime_error);
    EXPECT_FALSE(Ogre::OverlayManager::getSingleton().hasOverlayElement(name));
    EXPECT_FALSE(Ogre::MaterialManager::getSingleton().resourceExists(name));
    EXPECT_FALSE(Ogre::TextureManager::getSingleton().resourceExists(name));
    EXPECT_EQ(screen.manager.widget_count, count);
}

// A tooltip whose text cannot be laid out is logged and never shown; the
// widget is still entered.
TEST(WithoutFont, DISABLED_TooltipIsLoggedAndNotShown)
{
    ASSERT_FALSE(boost::filesystem::exists(font_path(os::paths::pkgdatadir())));
    Screen screen;
    Probe widget(screen.manager, 0.25, 0.25);
    widget.tooltip_text = "{gothic}a tip";
    widget.tooltip_delay = 0;
    screen.manager.add(&widget, 0);
    toolkit_test::render(screen.manager.render_target);
    ClogCapture log;
    EXPECT_TRUE(screen.manager.dispatch_mouse_moved(10, 10));
    EXPECT_EQ(screen.manager.current_widget, &widget);
    EXPECT_NE(log.text().find("(dispatch_mouse_moved)\tLayout::Engine::load_font"), std::string::npos) << log.text();
    EXPECT_EQ(screen.manager.tooltip_area, nullptr);
    EXPECT_EQ(screen.manager.tooltip_timer, nullptr);
    screen.frame_signal.emit();
    EXPECT_EQ(screen.manager.tooltip_area, nullptr);
    // Moving within the widget makes nothing either.
    EXPECT_FALSE(screen.manager.dispatch_mouse_moved(12, 12));
    EXPECT_EQ(screen.manager.tooltip_area, nullptr);
}
