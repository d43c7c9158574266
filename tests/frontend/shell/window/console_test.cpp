// The developer console over a real window: key handling through
// dispatch_key_pressed, the history, the output lines, the tasks a line
// starts and the slide on the animation manager's clock.

#include "coro/sched.h"
#include "frontend/shell/window/console.h"
#include "interpolation/manager.h"
#include "os/paths.h"
#include "support/orbit_camera.h"
#include "support/quiet_root.h"

#include <OIS/OISKeyboard.h>
#include <OGRE/Overlay/OgreFontManager.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/Overlay/OgreOverlayElement.h>
#include <OGRE/Overlay/OgreOverlayManager.h>
#include <OGRE/Overlay/OgreOverlaySystem.h>
#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreRoot.h>

#include <gtest/gtest.h>

#include <string>

namespace {

const unsigned window_width = 640;
const unsigned window_height = 480;

// A rendering-engine root with the OpenGL render system, one window and the
// overlay system, quiet, with the material and font the console uses.
class WindowRoot {
public:
    WindowRoot()
    {
        Ogre::Root& root = quiet.get();
        root.loadPlugin((os::paths::ogreplugindir() / "RenderSystem_GL").string());
        root.setRenderSystem(root.getAvailableRenderers().front());
        // Passing false means no window is made automatically; the one below is created by hand,
        // so its size is fixed at window_width by window_height.
        root.initialise(false);
        window = root.createRenderWindow("console test", window_width, window_height, false);
        overlays.reset(new Ogre::OverlaySystem);
        auto& resources = Ogre::ResourceGroupManager::getSingleton();
        // The font directory is added before the groups are initialised, so the TrueType source
        // named below can be found there.
        resources.addResourceLocation("/usr/share/fonts/truetype/dejavu", "FileSystem");
        resources.initialiseAllResourceGroups();
        // The material and font are created under the names the console looks up, before any
        // Console is built in the fixture.
        Ogre::MaterialManager::getSingleton().create("ui/auto/console", "General");
        auto font = Ogre::FontManager::getSingleton().create("fonts/DejaVuSansMono", "General");
        font->setType(Ogre::FT_TRUETYPE);
        font->setSource("DejaVuSansMono.ttf");
        font->setTrueTypeSize(16);
        font->setTrueTypeResolution(96);
    }
    // Drops the overlay system before the members go, and so before the root that quiet holds.
    ~WindowRoot() { overlays.reset(); }

    Ogre::RenderWindow& get_window() { return *window; }

private:
    QuietRoot quiet;
    Ogre::RenderWindow* window = nullptr;
    std::unique_ptr<Ogre::OverlaySystem> overlays;
};

class ConsoleTest : public ::testing::Test {
public:
    // Sends one key to the console and returns whether it consumed the key. text is the character
    // code (0 for keys with none), and developer is the flag passed with it. False means the key
    // goes on to the next stage.
    bool press(OIS::KeyCode key, unsigned text = 0, bool developer = true)
    {
        return console.dispatch_key_pressed(OIS::KeyEvent(nullptr, key, text), developer);
    }
    // The grave accent, character code 96, opens or closes the panel, and the console never
    // consumes it.
    void toggle() { EXPECT_FALSE(press(OIS::KC_GRAVE, 96)); }
    void type(const std::string& text)
    {
        // The cast through unsigned char keeps bytes above 127 positive instead of sign-extending
        // them into huge unsigned codes.
        for (const char c : text)
            EXPECT_TRUE(press(OIS::KC_UNASSIGNED, static_cast<unsigned char>(c)));
    }

protected:
    ConsoleTest()
    {
        // Counts each task the scheduler reports as ended; run_tasks resets this count and then
        // reads it.
        sched.signal_exit.connect([this](std::shared_ptr<Coro::Task>) { ++tasks_ended; });
    }

    // Walks the history to entry `index`, from the top.
    void go_to_entry(int index)
    {
        // Twenty Ups reach the top from any entry, since Up at the top does nothing. The Downs
        // then count from there, so index 0 is the empty line and go_to_entry(3) gives
        // "DEV_MODE=true".
        for (int i = 0; i < 20; ++i)
            press(OIS::KC_UP);
        for (int i = 0; i < index; ++i)
            press(OIS::KC_DOWN);
    }
    // Runs scheduler passes until no task is left; returns how many ended.
    int run_tasks()
    {
        tasks_ended = 0;
        // Keeps calling iter() until it returns zero; each ended task bumps tasks_ended through
        // the signal connected in the constructor.
        while (sched.iter() != 0) {
        }
        return tasks_ended;
    }

    static std::string caption(const char* element)
    {
        return Ogre::OverlayManager::getSingleton().getOverlayElement(element)->getCaption().asUTF8();
    }
    static std::string text() { return caption("console/text"); }
    static std::string prompt() { return caption("console/prompt"); }
    static float panel_top() { return Ogre::OverlayManager::getSingleton().getOverlayElement("console")->getTop(); }

    // The manager's clock at `at`, and one animation step.
    void step_at(double at)
    {
        // interp reads time through the lambda given to it, so setting time and then updating
        // moves the animation to that moment.
        time = at;
        interp.update();
    }

    // Members are built in order: root must come first, because orbit and interp fetch the root
    // singleton. time comes before the lambda that reads it, and console comes last, taking sched,
    // the window and interp.
    WindowRoot root;
    Coro::Sched sched;
    double time = 10.0;
    TestOrbitCamera orbit{Ogre::Root::getSingleton()};
    Interpolation::Manager interp{sched, Ogre::Root::getSingleton(), orbit.get(), [this] { return time; }};
    Console console{sched, root.get_window(), interp};
    int tasks_ended = 0;
};

TEST_F(ConsoleTest, CaptionsBeforeTheFirstKey)
{
    EXPECT_EQ(text(), ">");
    EXPECT_EQ(prompt(), "_");
    // Before any key, the panel's top is at the window's bottom edge.
    EXPECT_FLOAT_EQ(panel_top(), window_height);
}

TEST_F(ConsoleTest, WithoutTheDeveloperFlagNothingShowsAndNoKeyIsConsumed)
{
    const struct {
        OIS::KeyCode key;
        unsigned text;
    } keys[] = {{OIS::KC_GRAVE, 96}, {OIS::KC_A, 'a'}, {OIS::KC_RETURN, 13}, {OIS::KC_UP, 0}, {OIS::KC_F1, 0}};
    for (const auto& key : keys)
        EXPECT_FALSE(press(key.key, key.text, false)) << key.key;
    // Moves the clock forward to show that no slide was started.
    step_at(20);
    EXPECT_FLOAT_EQ(panel_top(), window_height);
    EXPECT_EQ(text(), ">");
    EXPECT_EQ(run_tasks(), 0);
}

TEST_F(ConsoleTest, TheGraveAccentSlidesThePanelInAndOutAndGoesOn)
{
    // half is 240; the shown panel starts at -240 and ends at 0.
    const float half = window_height * 0.5f;
    toggle();
    step_at(10.0);
    // The toggle came at clock 10.0, so this first step is the slide's start.
    EXPECT_FLOAT_EQ(panel_top(), -half);
    step_at(10.125);
    // At 10.125, half of the 0.25 s slide, the top is -180: only a quarter of the way, so the
    // motion is not linear.
    EXPECT_FLOAT_EQ(panel_top(), -half * 0.75f);
    step_at(10.25);
    EXPECT_FLOAT_EQ(panel_top(), 0);
    toggle();
    // Closing starts at 10.25 with the top still at 0, and the panel is back at -240 by 10.5.
    step_at(10.25);
    EXPECT_FLOAT_EQ(panel_top(), 0);
    step_at(10.5);
    EXPECT_FLOAT_EQ(panel_top(), -half);
    // Hidden again: keys go on to the next stage.
    EXPECT_FALSE(press(OIS::KC_A, 'a'));
}

TEST_F(ConsoleTest, WhileShownKeysThatDoNothingAreConsumed)
{
    toggle();
    console.update();
    const std::string before = text() + "|" + prompt();
    for (OIS::KeyCode key : {OIS::KC_F1, OIS::KC_TAB, OIS::KC_NUMPADENTER, OIS::KC_LEFT}) {
        // Tab carries code 9 and keypad Enter carries 13; unlike KC_RETURN, keypad Enter is
        // consumed without running the line.
        EXPECT_TRUE(press(key, key == OIS::KC_TAB ? 9 : key == OIS::KC_NUMPADENTER ? 13 : 0)) << key;
        EXPECT_EQ(text() + "|" + prompt(), before) << key;
    }
    // A character above 127 is ignored too.
    EXPECT_TRUE(press(OIS::KC_UNASSIGNED, 0xe9));
    EXPECT_EQ(text() + "|" + prompt(), before);
    EXPECT_EQ(run_tasks(), 0);
}

TEST_F(ConsoleTest, UpAndDownFromTheStart)
{
    toggle();
    EXPECT_TRUE(press(OIS::KC_DOWN));
    const std::string first = "utils.test.recruit(); DEV_MODE=true;";
    EXPECT_EQ(text(), ">" + first);
    // The prompt row has a space under ">", then one space per character, then the cursor mark
    // after the text.
    EXPECT_EQ(prompt(), " " + std::string(first.size(), ' ') + "_");
    EXPECT_TRUE(press(OIS::KC_UP));
    // The first Up goes back to the empty entry 0, and the second stays there.
    EXPECT_TRUE(press(OIS::KC_UP));
    EXPECT_EQ(text(), ">");
    EXPECT_EQ(prompt(), " _");
    // The first entry is the top.
    EXPECT_TRUE(press(OIS::KC_UP));
    EXPECT_EQ(text(), ">");
    // The last fixed command is the bottom.
    for (int i = 0; i < 15; ++i)
        press(OIS::KC_DOWN);
    EXPECT_EQ(text(), ">achieve.show_achievement_panel()");
}

TEST_F(ConsoleTest, EditingAFixedCommandEditsACopyAtTheEnd)
{
    const std::string command = "DEV_MODE=true";
    struct Edit {
        const char* what;
        void (*keys)(ConsoleTest&);
        std::string edited;
    };
    // Each edit starts with the cursor at the end of entry 3.
    const Edit edits[] = {
        {"typing", [](ConsoleTest& t) { t.type("!"); }, command + "!"},
        {"backspace at column 0",
         [](ConsoleTest& t) {
             t.press(OIS::KC_HOME);
             t.press(OIS::KC_BACK);
         },
         command},
        {"delete in the middle",
         [](ConsoleTest& t) {
             t.press(OIS::KC_LEFT);
             t.press(OIS::KC_DELETE);
         },
         "DEV_MODE=tru"},
    };
    toggle();
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        // Counting from the top, entry 3 is reached even after earlier copies were appended at the
        // end.
        go_to_entry(3);
        ASSERT_EQ(text(), ">" + command);
        edit.keys(*this);
        EXPECT_EQ(text(), ">" + edit.edited);
        // The copy is the last entry: Down goes nowhere.
        press(OIS::KC_DOWN);
        EXPECT_EQ(text(), ">" + edit.edited);
        // The fixed command is unchanged.
        go_to_entry(3);
        EXPECT_EQ(text(), ">" + command);
    }
}

TEST_F(ConsoleTest, CursorMovesStayInsideTheLine)
{
    toggle();
    type("ab");
    // Three spaces: one under ">" and two for "ab", so the cursor is past the end.
    EXPECT_EQ(prompt(), "   _");
    press(OIS::KC_RIGHT);
    EXPECT_EQ(prompt(), "   _");
    press(OIS::KC_HOME);
    press(OIS::KC_LEFT);
    // Left at column 0 stays at column 0.
    EXPECT_EQ(prompt(), " _");
    type("x");
    EXPECT_EQ(text(), ">xab");
    EXPECT_EQ(prompt(), "  _");
    press(OIS::KC_END);
    EXPECT_EQ(prompt(), "    _");
}

TEST_F(ConsoleTest, ALongLineEchoesIn85And15Characters)
{
    toggle();
    std::string line = "x = 1 --";
    // The line is padded to 100 characters, so the echo wraps into 85 characters and then the
    // remaining 15.
    line += std::string(100 - line.size(), 'y');
    type(line);
    EXPECT_TRUE(press(OIS::KC_RETURN, 13));
    EXPECT_EQ(text(), line.substr(0, 85) + "\n" + line.substr(85) + "\n>");
    EXPECT_EQ(prompt(), "\n\n _");
    // Return starts two tasks, the line and the flush, and both end.
    EXPECT_EQ(run_tasks(), 2);
}

TEST_F(ConsoleTest, AfterTwelveLinesTheLastTenShow)
{
    std::string twelve;
    std::string shown;
    for (int i = 1; i <= 12; ++i) {
        twelve += "line " + std::to_string(i) + "\n";
        if (i >= 3)
            shown += "line " + std::to_string(i) + "\n";
    }
    console.print(twelve);
    console.update();
    EXPECT_EQ(text(), shown + ">");
    // One newline per shown line keeps the cursor mark on the input row below them.
    EXPECT_EQ(prompt(), std::string(10, '\n') + " _");
}

TEST_F(ConsoleTest, ReturnOnAnEmptyLineStartsTheLineAndTheFlush)
{
    toggle();
    EXPECT_TRUE(press(OIS::KC_RETURN, 13));
    EXPECT_EQ(text(), ">");
    EXPECT_EQ(run_tasks(), 2);
    // A fresh entry was added after the fixed commands.
    press(OIS::KC_UP);
    EXPECT_EQ(text(), ">achieve.show_achievement_panel()");
}

TEST_F(ConsoleTest, ALineThatDoesNotCompileStartsNothing)
{
    toggle();
    type("x = = 1");
    press(OIS::KC_RETURN, 13);
    // The echoed line is followed by the compile error, whose chunk name is console_task, and then
    // a fresh ">".
    EXPECT_EQ(text(), "x = = 1\n[string \"console_task\"]:1: unexpected symbol near '='\n>");
    EXPECT_EQ(run_tasks(), 0);
}

TEST_F(ConsoleTest, AReturnedLineRunsAsATask)
{
    toggle();
    type("console_ran = 6 * 7");
    press(OIS::KC_RETURN, 13);
    EXPECT_EQ(run_tasks(), 2);
    // The line ran in the scheduler's Lua state, so its global is read back from there; 6 * 7
    // gives 42.
    lua_getglobal(sched.state(), "console_ran");
    EXPECT_EQ(lua_tonumber(sched.state(), -1), 42);
    lua_pop(sched.state(), 1);
}

} // namespace
