// The button's sounds on the real sound library: OpenAL Soft's null output
// (the test programs set ALSOFT_DRIVERS=null), or the library not started.

#include "button_support.h"

#include "audio/audio_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using toolkit_test::ButtonDesk;
using toolkit_test::count_of;

namespace {

// A button on a screen with the toolkit's own sound player.
struct PlainDesk : toolkit_test::Screen {
    PlainDesk() : button(toolkit_test::make_button(manager, toolkit_test::ButtonArgs()))
    {
        manager.add(button.get(), 0);
        toolkit_test::render(manager.render_target);
    }
    void hover() { manager.dispatch_mouse_moved(toolkit_test::button_left + 50, toolkit_test::button_top + 10); }
    std::unique_ptr<Toolkit::Button> button;
};

class ButtonSound : public audio_test::AudioTest {};

} // namespace

TEST_F(ButtonSound, TheHoverTickAndThePressSoundPlay)
{
    // Long sounds, so that they are still playing when looked at.
    const std::size_t frames = audio_test::block_frames * 4;
    audio_test::write_ogg(sfx / "64_hover_tick.ogg", audio_test::stereo(frames, audio_test::slow_rate));
    audio_test::write_ogg(sfx / "click.ogg", audio_test::stereo(frames, audio_test::slow_rate, 880));
    start();
    PlainDesk desk;
    desk.hover();
    const unsigned tick_source = audio::getSource("64_hover_tick");
    ASSERT_NE(tick_source, 0u);
    EXPECT_EQ(audio_test::source_int(tick_source, AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_EQ(audio::getSource(2), tick_source);
    EXPECT_EQ(audio::sourceToSourceData.at(tick_source)->file->priority, 5.0);

    desk.manager.dispatch_mouse_pressed(desk.manager.mouse_x, desk.manager.mouse_y);
    const unsigned click_source = audio::getSource("click");
    ASSERT_NE(click_source, 0u);
    EXPECT_NE(click_source, tick_source);
    EXPECT_EQ(audio_test::source_int(click_source, AL_SOURCE_STATE), AL_PLAYING);
}

TEST(ButtonSoundOff, AButtonWorksWithoutTheSoundLibrary)
{
    ASSERT_FALSE(audio::isInitialised);
    PlainDesk desk;
    int clicks = 0;
    desk.button->click_signal.connect([&clicks] { ++clicks; });
    ClogCapture log;
    desk.hover();
    EXPECT_EQ(toolkit_test::borders_look(*desk.button), "hover");
    desk.manager.dispatch_mouse_pressed(desk.manager.mouse_x, desk.manager.mouse_y);
    EXPECT_EQ(toolkit_test::borders_look(*desk.button), "pressed");
    desk.manager.dispatch_mouse_released(desk.manager.mouse_x, desk.manager.mouse_y);
    EXPECT_EQ(clicks, 1);
    // The tick and the press sound were asked for, and refused.
    EXPECT_EQ(count_of(log.text(), "Ignoring audio request. Audio did not initialise"), 2u) << log.text();
}
