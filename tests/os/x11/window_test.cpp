// The services that need an X display; run under the test command's Xvfb
// (-screen 0 1600x1200x24).

#include "os/cursor_builder.h"
#include "os/x11/cursor.h"
#include "os/cursor_file.h"
#include "os/x11/keys.h"
#include "os/x11/screen.h"
#include "os/sleep.h"
#include "os/x11/window.h"
#include "support/odd_files.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>
#include <png.h>

// After gtest: Xlib's macros clash with its names.
#include "os/x11/detail/x_error_trap.h"

#include <memory>
#include <vector>

namespace fs = boost::filesystem;

namespace {

// One connection for the whole program, as the game has.
Display* connection()
{
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

// A mapped window at the top left of the screen.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        display = connection();
        ASSERT_NE(display, nullptr) << "no X display";
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 64, 64, 0, 0, 0);
        XMapWindow(display, window);
        XSync(display, False);
        fs::create_directories(files.base());
    }
    void TearDown() override
    {
        if (display && window) {
            XDestroyWindow(display, window);
            XSync(display, False);
        }
    }

    // The cursor the server shows over the window: size, hot spot and ARGB
    // pixels. Other test programs share the server and move the pointer, so
    // the pointer is held in the window (waiting while another program holds
    // it) for the time of the query.
    os::cursor_image shown_cursor()
    {
        int event_base = 0;
        int error_base = 0;
        int major = 2;
        int minor = 0;
        os::cursor_image image;
        if (!XFixesQueryExtension(display, &event_base, &error_base) || !XFixesQueryVersion(display, &major, &minor))
            return image;
        for (int attempt = 0; attempt < 1000; ++attempt) {
            if (XGrabPointer(display, window, False, 0, GrabModeAsync, GrabModeAsync, window, None, CurrentTime)
                == GrabSuccess)
                break;
            os::sleep(10);
        }
        XSync(display, False);
        XFixesCursorImage* shown = XFixesGetCursorImage(display);
        XUngrabPointer(display, CurrentTime);
        XSync(display, False);
        if (!shown)
            return image;
        image.width = shown->width;
        image.height = shown->height;
        image.xhot = shown->xhot;
        image.yhot = shown->yhot;
        for (std::size_t i = 0; i < std::size_t{shown->width} * shown->height; ++i)
            image.pixels.push_back(static_cast<std::uint32_t>(shown->pixels[i]));
        XFree(shown);
        return image;
    }

    Display* display = nullptr;
    Window window = 0;
    ScopedFolder files{"VRDN_WINDOW_TEST"};
};

CursorLayout solid_cursor(std::uint32_t width, std::uint32_t height, std::uint32_t colour)
{
    CursorLayout layout;
    layout.width = width;
    layout.height = height;
    layout.xhot = static_cast<std::uint16_t>(width - 1);
    layout.values.assign(std::size_t{width} * height, colour);
    return layout;
}

// The icon property's items; Xlib hands 32-bit items over in longs.
std::vector<std::uint32_t> icon_property(Display* display, Window window)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<std::uint32_t> values;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0, 1 << 20, False,
                           XA_CARDINAL, &type, &format, &count, &remaining, &data)
            == Success
        && data) {
        const long* items = reinterpret_cast<const long*>(data);
        for (unsigned long i = 0; i < count; ++i)
            values.push_back(static_cast<std::uint32_t>(items[i]));
        XFree(data);
    }
    return values;
}

} // namespace

TEST_F(WindowTest, TitleIsTheWindowName)
{
    os::set_window_title(display, window, "Verdantis 1.0.2");
    char* name = nullptr;
    ASSERT_TRUE(XFetchName(display, window, &name));
    EXPECT_STREQ(name, "Verdantis 1.0.2");
    XFree(name);
}

TEST_F(WindowTest, IconComesFromAPng)
{
    const fs::path png = files.base() / "icon.png";
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 1;
    image.format = PNG_FORMAT_RGBA;
    const unsigned char pixels[] = {255, 0, 0, 255, 0, 0, 255, 128};
    ASSERT_TRUE(png_image_write_to_file(&image, png.c_str(), 0, pixels, 0, nullptr));

    os::set_window_icon(display, window, png);
    EXPECT_EQ(icon_property(display, window), (std::vector<std::uint32_t>{2, 1, 0xffff0000, 0x800000ff}));

    // The program's own icon replaces it.
    os::set_window_icon(display, window);
    const std::vector<std::uint32_t> own = icon_property(display, window);
    ASSERT_GE(own.size(), 2u);
    EXPECT_EQ(own.size(), 2 + std::size_t{own[0]} * own[1]);
}

TEST_F(WindowTest, IconFailuresAreSilent)
{
    ClogCapture log;
    os::set_window_icon(display, window, files.base() / "missing.png");
    write_text(files.base() / "broken.png", "not a png");
    os::set_window_icon(display, window, files.base() / "broken.png");
    // No FIFO is waited on, no device read.
    for (const OddFile& odd : odd_files) {
        const fs::path png = files.base() / (std::string(odd.name) + ".png");
        odd.make(png);
        os::set_window_icon(display, window, png);
    }
    EXPECT_TRUE(icon_property(display, window).empty());
    // A window that does not exist does not end the program.
    os::set_window_icon(display, 0x7fffff, fs::path());
    os::set_window_icon(display, 0x7fffff);
    EXPECT_EQ(log.text(), "");
}

TEST_F(WindowTest, CursorIsReadFromItsFileOnEveryCall)
{
    ClogCapture log;
    write_text(files.base() / "red.cur", make_cursor(solid_cursor(3, 2, 0xffff0000)));
    os::set_custom_cursor(display, window, files.base(), "red");
    os::cursor_image shown = shown_cursor();
    EXPECT_EQ(shown.width, 3u);
    EXPECT_EQ(shown.height, 2u);
    EXPECT_EQ(shown.xhot, 2u);
    EXPECT_EQ(shown.pixels, std::vector<std::uint32_t>(6, 0xffff0000));

    // The same name again loads the file again.
    write_text(files.base() / "red.cur", make_cursor(solid_cursor(4, 4, 0xff0000ff)));
    os::set_custom_cursor(display, window, files.base(), "red");
    shown = shown_cursor();
    EXPECT_EQ(shown.width, 4u);
    EXPECT_EQ(shown.pixels, std::vector<std::uint32_t>(16, 0xff0000ff));
    EXPECT_EQ(log.text(), "");

    // The package's own cursors.
    os::set_custom_cursor(display, window, "default");
    EXPECT_EQ(shown_cursor().width, 16u);
    EXPECT_EQ(log.text(), "");
}

// The window holds the cursor it shows: no cursor id outlives the call, so
// nothing is left for a later window, or a later display connection, to meet.
TEST_F(WindowTest, CursorSetLeavesNoCursorBehind)
{
    write_text(files.base() / "red.cur", make_cursor(solid_cursor(3, 2, 0xffff0000)));
    // X resources get their ids in turn: the ones made by these calls lie between two ids taken here.
    const XID first = XAllocID(display);
    for (int call = 0; call < 3; ++call)
        os::set_custom_cursor(display, window, files.base(), "red");
    const XID last = XAllocID(display);
    int live_cursors = 0;
    for (XID id = first + 1; id < last; ++id) {
        os::x_error_trap trap(display);
        Atom name = None;
        XFixesGetCursorName(display, id, &name);
        if (trap.sync() == 0)
            ++live_cursors;
    }
    EXPECT_EQ(live_cursors, 0);
    EXPECT_EQ(shown_cursor().width, 3u);

    // A cursor set on a window of a connection that has since closed leaves
    // nothing that the next call would touch.
    Display* closed = XOpenDisplay(nullptr);
    ASSERT_NE(closed, nullptr);
    const Window gone = XCreateSimpleWindow(closed, DefaultRootWindow(closed), 0, 0, 8, 8, 0, 0, 0);
    os::set_custom_cursor(closed, gone, files.base(), "red");
    XCloseDisplay(closed);
    ClogCapture log;
    os::set_custom_cursor(display, window, "default");
    EXPECT_EQ(shown_cursor().width, 16u);
    EXPECT_EQ(log.text(), "");
}

TEST_F(WindowTest, CursorFailuresAreLoggedAndChangeNothing)
{
    write_text(files.base() / "red.cur", make_cursor(solid_cursor(3, 2, 0xffff0000)));
    write_text(files.base() / "broken.cur", "not a cursor");
    write_text(files.base().parent_path() / "outside.cur", make_cursor(solid_cursor(5, 5, 0xff00ff00)));
    os::set_custom_cursor(display, window, files.base(), "red");
    const os::cursor_image before = shown_cursor();
    ASSERT_EQ(before.width, 3u);

    const struct {
        const char* name;
        const char* warning;
    } cases[] = {
        {"missing", "failed to load custom mouse cusor: 2\n"},
        {"broken", "failed to load custom mouse cusor: 22\n"},
        {"../outside", "failed to load custom mouse cusor: 22\n"},
        {"", "failed to load custom mouse cusor: 22\n"},
        {"red.cur", "failed to load custom mouse cusor: 22\n"},
    };
    for (const auto& c : cases) {
        ClogCapture log;
        os::set_custom_cursor(display, window, files.base(), c.name);
        EXPECT_NE(log.text().find("(set_custom_cursor)\t"), std::string::npos) << log.text();
        EXPECT_EQ(log.text().substr(log.text().find('\t') + 1), c.warning) << c.name;
        EXPECT_EQ(shown_cursor().pixels, before.pixels) << c.name;
    }

    ClogCapture log;
    os::set_custom_cursor(display, 0x7fffff, files.base(), "red");
    EXPECT_EQ(log.text().substr(log.text().find('\t') + 1), "failed to set custom mouse cursor: 3\n");
    EXPECT_EQ(shown_cursor().pixels, before.pixels);
}

TEST_F(WindowTest, NumLockFollowsTheIndicator)
{
    const unsigned mask = XkbKeysymToModifiers(display, XK_Num_Lock);
    if (mask == 0)
        GTEST_SKIP() << "the keyboard map has no Num Lock";
    XkbLockModifiers(display, XkbUseCoreKbd, mask, mask);
    XSync(display, False);
    EXPECT_TRUE(os::get_numlock_state(display));
    XkbLockModifiers(display, XkbUseCoreKbd, mask, 0);
    XSync(display, False);
    EXPECT_FALSE(os::get_numlock_state(display));
}

TEST_F(WindowTest, PrimaryScreenSize)
{
    EXPECT_EQ(os::get_primary_screen_resolution(display), os::video_mode(1600, 1200));
    EXPECT_EQ(os::get_primary_screen_resolution(), os::video_mode(1600, 1200));
}
