/*
 * Checks that os::get_ctrl_state reads the Ctrl bit of the keyboard given to os::track_keyboard.
 * It is false with no keyboard tracked, true whenever the modifiers include Ctrl, and false again
 * after tracking nullptr. FakeKeyboard sets the inherited modifier mask directly.
 */
#include "os/x11/keys.h"

#include <OIS/OISKeyboard.h>
#include <gtest/gtest.h>

namespace {

// A keyboard whose modifier state the test sets, as OIS would track it.
class FakeKeyboard : public OIS::Keyboard {
public:
    FakeKeyboard() : OIS::Keyboard("fake", false, 0, nullptr) {}
    // hold replaces the whole mask rather than adding to it, so each call sets the exact modifier
    // state.
    void hold(unsigned modifiers) { mModifiers = modifiers; }

    bool isKeyDown(OIS::KeyCode) const override { return false; }
    const std::string& getAsString(OIS::KeyCode) override { return vendor(); }
    void copyKeyStates(char[256]) const override {}
    void setBuffered(bool) override {}
    void capture() override {}
    OIS::Interface* queryInterface(OIS::Interface::IType) override { return nullptr; }
    void _initialize() override {}
};

} // namespace

TEST(Keys, CtrlStateFollowsTheTrackedKeyboard)
{
    EXPECT_FALSE(os::get_ctrl_state());
    FakeKeyboard keyboard;
    os::track_keyboard(&keyboard);
    EXPECT_FALSE(os::get_ctrl_state());
    keyboard.hold(OIS::Keyboard::Ctrl);
    EXPECT_TRUE(os::get_ctrl_state());
    keyboard.hold(OIS::Keyboard::Shift | OIS::Keyboard::Alt);
    // Shift and Alt without Ctrl read as false: only the Ctrl bit counts.
    EXPECT_FALSE(os::get_ctrl_state());
    keyboard.hold(OIS::Keyboard::Shift | OIS::Keyboard::Ctrl);
    EXPECT_TRUE(os::get_ctrl_state());
    os::track_keyboard(nullptr);
    EXPECT_FALSE(os::get_ctrl_state());
}
