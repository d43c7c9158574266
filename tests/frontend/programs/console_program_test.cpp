// The developer console in the running program: keys sent to its window.

#include "program_fixture.h"
#include "x_probe.h"

#include <gmock/gmock.h>

#include <X11/keysym.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Types text made of lower-case letters, blanks and apostrophes (keys that
// need no Shift on the server's keyboard map).
void type(XProbe& x, unsigned long window, const std::string& text)
{
    for (const char c : text) {
        const unsigned long keysym = c == ' ' ? XK_space : c == '\'' ? XK_apostrophe : XK_a + (c - 'a');
        x.key(window, keysym, true);
        x.key(window, keysym, false);
    }
}

class ConsoleProgramTest : public ProgramTest {
protected:
    // Starts the program, whose main task ends on Escape, opens the console
    // with the grave accent, types a printing line and sends Return.
    void type_a_printing_line(const std::vector<std::string>& arguments)
    {
        write_main("local device = dulo.create_device()\n"
                   "print('waiting') io.stdout:flush()\n"
                   "local ended = false\n"
                   "while not ended do\n"
                   "  for _, event in ipairs(dulo.wait_on2(device)) do ended = ended or event.signal == 'exit' end\n"
                   "end\n");
        window = start_window(x, "waiting\n", arguments);
        ASSERT_NE(window, 0u);
        ASSERT_EQ(text_pixels_at_top(), 0u);
        press(XK_grave);
        type(x, window, "print 'typed in the console'");
        press(XK_Return);
    }

    void press(unsigned long keysym)
    {
        x.key(window, keysym, true);
        x.key(window, keysym, false);
    }

    // White pixels of text in the strip at the top of the window.
    std::size_t text_pixels_at_top()
    {
        std::size_t count = 0;
        for (const std::uint32_t pixel : x.capture(window, 0, 0, 640, 40).pixels)
            count += (pixel & 0xc0c0c0) == 0xc0c0c0;
        return count;
    }

    // Waits for text to show at the top; false when the program ends or
    // the time runs out first.
    bool text_shows_at_top(double seconds = 30)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (running() && std::chrono::steady_clock::now() < deadline) {
            if (text_pixels_at_top() > 20)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    XProbe x;
    unsigned long window = 0;
};

TEST_F(ConsoleProgramTest, ALineTypedInTheConsoleRunsIntoTheOutputLog)
{
    type_a_printing_line({"--developer"});
    // The console's second task flushes the output while the program runs.
    EXPECT_TRUE(wait_for_output("typed in the console\n"));
    // The panel has slid down: the echoed line shows at the top.
    EXPECT_TRUE(text_shows_at_top());
    press(XK_Escape);
    EXPECT_EQ(finish(), 0);
}

TEST_F(ConsoleProgramTest, WithoutTheDeveloperSwitchThereIsNoConsole)
{
    type_a_printing_line({});
    EXPECT_EQ(text_pixels_at_top(), 0u);
    press(XK_Escape);
    EXPECT_EQ(finish(), 0);
    EXPECT_THAT(out_log(), Not(HasSubstr("typed in the console")));
}

} // namespace
