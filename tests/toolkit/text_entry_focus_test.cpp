// Text entries and the keyboard: the focus, the key dispatch and the
// blinking cursor.

#include "text_entry_support.h"

#include "core/timer.h"
#include "os/paths.h"
#include "support/test_support.h"

#include <OGRE/Overlay/OgreOverlayContainer.h>

#include <boost/filesystem/operations.hpp>

#include <gtest/gtest.h>

#include <iterator>

using toolkit_test::count_of;
using toolkit_test::place_entry;
using toolkit_test::press;
using toolkit_test::Screen;

// Placing an entry gives it the focus at once; the checks follow the focus through a second entry,
// a click, keys and destruction.
TEST(TextEntryFocus, TheNewestEntryHoldsTheFocusUntilDestroyed)
{
    Screen screen;
    auto first = place_entry(screen.manager, "one");
    EXPECT_EQ(screen.manager.focused_entry, first.get());
    int first_pressed = 0;
    first->pressed.connect([&first_pressed] { ++first_pressed; });

    auto second = place_entry(screen.manager, "two");
    EXPECT_EQ(screen.manager.focused_entry, second.get());
    // The pressed signal of the first entry fires when the second takes the focus from it.
    EXPECT_EQ(first_pressed, 1) << "the entry that lost the focus is told";
    // Demanding the focus for the entry that already holds it fires no signal.
    screen.manager.demand_focus(second.get());
    EXPECT_EQ(first_pressed, 1);

    // A click on the first entry does not bring the focus back.
    toolkit_test::render(screen.manager.render_target);
    screen.manager.dispatch_mouse_moved(5, 5);
    ASSERT_EQ(screen.manager.current_widget, second.get()) << "both lie at the corner, the second above";
    // Hiding the second entry lets the pointer reach the first one below it.
    second->make_hidden(true);
    screen.manager.dispatch_mouse_moved(6, 6);
    ASSERT_EQ(screen.manager.current_widget, first.get());
    EXPECT_TRUE(screen.manager.dispatch_mouse_pressed(6, 6));
    EXPECT_TRUE(screen.manager.dispatch_mouse_released(6, 6));
    // A full press and release on the first entry still leaves the focus with the second.
    EXPECT_EQ(screen.manager.focused_entry, second.get());
    second->make_hidden(false);

    // Keys reach the focused entry only.
    EXPECT_TRUE(screen.manager.dispatch_key_pressed(press(OIS::KC_S, 's')));
    // The key goes to the second entry again, now visible, and is appended at its cursor.
    EXPECT_EQ(second->text, "twos");
    EXPECT_EQ(first->text, "one");

    // Destroying an entry without the focus leaves it; destroying the
    // focused one leaves none, and keys then reach no entry.
    auto third = place_entry(screen.manager, "three");
    // The third entry took the focus on placing; demanding it back for the second means the
    // destruction below is of an unfocused entry.
    screen.manager.demand_focus(second.get());
    third.reset();
    EXPECT_EQ(screen.manager.focused_entry, second.get());
    second.reset();
    EXPECT_EQ(screen.manager.focused_entry, nullptr);
    // With neither a current widget nor a focused entry, dispatch returns false and the first
    // entry stays unchanged.
    screen.manager.clear_current_widget();
    EXPECT_FALSE(screen.manager.dispatch_key_pressed(press(OIS::KC_S, 's')));
    EXPECT_EQ(first->text, "one");
}

TEST(TextEntryFocus, ABlockedOrHiddenEntryIgnoresKeys)
{
    Screen screen;
    auto entry = place_entry(screen.manager, "ab");
    entry->make_hidden(true);
    // Dispatch still returns true for a hidden focused entry, though its text does not change.
    EXPECT_TRUE(screen.manager.dispatch_key_pressed(press(OIS::KC_C, 'c')));
    EXPECT_EQ(entry->text, "ab");
    entry->make_hidden(false);
    screen.manager.dispatch_key_pressed(press(OIS::KC_C, 'c'));
    EXPECT_EQ(entry->text, "abc");

    entry->block(true);
    screen.manager.dispatch_key_pressed(press(OIS::KC_D, 'd'));
    EXPECT_EQ(entry->text, "abc");
    entry->block(false);
    screen.manager.dispatch_key_pressed(press(OIS::KC_D, 'd'));
    EXPECT_EQ(entry->text, "abcd");
}

TEST(TextEntryFocus, F12TakesAScreenshotThenReachesTheEntry)
{
    Screen screen;
    auto entry = place_entry(screen.manager, "ab");
    toolkit_test::render(screen.manager.render_target);
    const boost::filesystem::path folder = os::paths::localappdatadir() / "screenshots";
    // The folder is emptied first so the count of one below is this screenshot alone.
    boost::filesystem::remove_all(folder);
    const bool cursor_shown = entry->cursor_panel->isVisible();
    ClogCapture log;
    EXPECT_TRUE(screen.manager.dispatch_key_pressed(press(OIS::KC_F12)));
    EXPECT_EQ(count_of(log.text(), "\tOI!\n"), 1u) << log.text();
    EXPECT_EQ(log.text().find("bad "), std::string::npos) << log.text();
    EXPECT_EQ(std::distance(boost::filesystem::directory_iterator(folder), boost::filesystem::directory_iterator()), 1);
    EXPECT_EQ(entry->text, "ab");
    // The key also reaches the entry, which adds no character but toggles its cursor once.
    EXPECT_EQ(entry->cursor_panel->isVisible(), !cursor_shown) << "redrawn once";
}

TEST(TextEntryFocus, ReturnNeverReachesTheEntry)
{
    Screen screen;
    auto entry = place_entry(screen.manager, "ab");
    const bool cursor_shown = entry->cursor_panel->isVisible();
    // Return gives false from dispatch and does not even toggle the cursor.
    EXPECT_FALSE(screen.manager.dispatch_key_pressed(press(OIS::KC_RETURN, '\r')));
    EXPECT_EQ(entry->text, "ab");
    EXPECT_EQ(entry->cursor_panel->isVisible(), cursor_shown) << "not redrawn";
}

// Each key toggles the cursor once and restarts the blink period: a frame
// less than a period after a key or a toggle leaves the cursor as it is, the
// first frame past the period toggles it and restarts the period.
TEST(TextEntryBlink, EachKeyTogglesOnceAndRestartsThePeriod)
{
    // Time moves only through advance, so each frame below falls at an exact fraction of the
    // period.
    timer::HeldClock clock;
    Screen screen;
    auto entry = place_entry(screen.manager, "ab");
    const double period = entry->blink_timer->get_duration();
    const auto shown = [&entry] { return entry->cursor_panel->isVisible(); };
    // A typed character, a cursor move and a '.', which entries refuse, each toggle the cursor
    // once.
    for (const OIS::KeyEvent& key : {press(OIS::KC_C, 'c'), press(OIS::KC_LEFT), press(OIS::KC_PERIOD, '.')}) {
        // 0.75 of a period after the previous key: still within its period, so nothing toggled
        // before this key.
        clock.advance(0.75 * period);
        const bool before = shown();
        entry->typed(key);
        EXPECT_EQ(shown(), !before);
        // 0.75 after the key is under a period, so this frame leaves the cursor as the key set it.
        clock.advance(0.75 * period);
        screen.frame_signal.emit();
        EXPECT_EQ(shown(), !before) << "a frame less than a period after a key";
    }

    const bool before = shown();
    // 0.75 + 0.5 = 1.25 periods since the last key, past the period, so this frame toggles.
    clock.advance(0.5 * period);
    screen.frame_signal.emit();
    EXPECT_EQ(shown(), !before) << "the first frame past the period";
    clock.advance(0.75 * period);
    screen.frame_signal.emit();
    EXPECT_EQ(shown(), !before) << "a frame less than a period after the toggle";
    // 0.75 + 0.5 = 1.25 periods since that toggle, so the cursor toggles back.
    clock.advance(0.5 * period);
    screen.frame_signal.emit();
    EXPECT_EQ(shown(), before) << "the next period's end";

    // A destroyed entry leaves the frame signal.
    entry.reset();
    clock.advance(2 * period);
    // Must reach no entry: the destroyed one no longer listens to the frame signal.
    screen.frame_signal.emit();
}
