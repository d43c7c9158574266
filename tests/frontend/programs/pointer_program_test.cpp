// The pointer's place in the running program, full screen and in a window
// moved away from the screen's corner: the widget under the pointer is
// entered and clicked, to the pixel beside its neighbour, and a widget that
// covers the window is clicked everywhere but on the window's border.

#include "own_screen.h"
#include "program_fixture.h"
#include "solid_png.h"
#include "x_probe.h"

#include "support/test_support.h"

#include <boost/filesystem/operations.hpp>
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = boost::filesystem;

namespace {

// The window of the screen's size (the one mode the test command's Xvfb
// offers), full screen or in a window that a user has moved about, so that
// only a part of it is on the screen.
constexpr int width = 1600;
constexpr int height = 1200;

struct Screen {
    const char* name;
    bool full_screen;
    // Where the window's top-left corner is on the screen.
    int left, top;
};

void PrintTo(const Screen& screen, std::ostream* out)
{
    *out << screen.name;
}

const Screen screens[] = {
    {"FullScreen", true, 0, 0},
    {"WindowDownRight", false, 300, 200},
    {"WindowUpLeft", false, -300, -200},
};

// Images, given as Lua tables {name, x, y, w, h[, material]} in reference
// pixels, made in that order, of the demo's black box unless the material
// is given; every event of theirs is printed as "event <name> <event>".
std::string watching(const std::string& images)
{
    return "local names, handles = {}, {}\n"
           "for _, i in ipairs{" + images + "} do\n"
           "  local h = dulo.create_widget{'image', i[1], base = i[6] or 'ui/auto/Box_Black',\n"
           "                               x = {0, 0, 0, i[2]}, y = {0, 0, 0, i[3]}, w = i[4], h = i[5]}\n"
           "  names[h] = i[1] handles[#handles + 1] = h\n"
           "end\n"
           "dulo.new_task(function()\n"
           "  while true do\n"
           "    for _, e in ipairs(dulo.wait_on2(unpack(handles))) do print('event ' .. names[e.handle] .. ' ' .. e.signal) end\n"
           "    io.stdout:flush()\n"
           "  end\n"
           "end)\n"
           "for _ = 1, 3 do dulo.yield() end\n"
           "print('ready') io.stdout:flush()\n"
           "while true do " + std::string(ProgramTest::tick) + " dulo.yield() end\n";
}

// The widgets' events in the output, in order.
std::vector<std::string> events(const std::string& out)
{
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("event ", 0) == 0)
            lines.push_back(line.substr(6));
    return lines;
}

class PointerProgramTest : public ProgramTest, public ::testing::WithParamInterface<Screen> {
protected:
    // The next test of the process starts full screen again.
    ~PointerProgramTest() override { fs::remove(state() / "ogre.cfg"); }

    void start_on(const std::string& script)
    {
        const Screen& screen = GetParam();
        if (!screen.full_screen) {
            fs::create_directories(state());
            write_text(state() / "ogre.cfg", "Render System=OpenGL Rendering Subsystem\n\n"
                                             "[OpenGL Rendering Subsystem]\n"
                                             "Full Screen=No\nVideo Mode=1600 x 1200\n");
        }
        write_main(script);
        window = start_window(x, "ready\n");
        ASSERT_NE(window, 0u);
        if (!screen.full_screen) {
            ASSERT_TRUE(x.place(window, screen.left, screen.top));
            ASSERT_TRUE(settle(x));
        }
        ASSERT_EQ(x.size(window), std::make_pair(width, height));
    }

    // Whether a point of the window is on the screen, where the pointer can
    // reach it.
    static bool shown(int at_x, int at_y)
    {
        const Screen& screen = GetParam();
        const int screen_x = screen.left + at_x;
        const int screen_y = screen.top + at_y;
        return screen_x >= 0 && screen_x < width && screen_y >= 0 && screen_y < height;
    }

    // The pointer out of the window, onto the part of the screen that the
    // window leaves free, if any.
    void leave()
    {
        const Screen& screen = GetParam();
        if (screen.full_screen)
            return;
        if (screen.left > 0)
            x.move(window, -20, -20);
        else
            x.move(window, width + 20, height + 20);
        ASSERT_TRUE(settle(x));
    }

    XProbe x;
    unsigned long window = 0;
};

// A, and B on its right, and C below B, each 100 x 100, and three pairs of
// images one above the other whose shared edges lie on rows 250, 700 and
// 1010: the first and last pixel on either side of each shared edge, and the
// outer corners, are over the widget that is drawn there, which is entered
// and clicked there. Between two points the pointer rests on empty space and
// leaves the window, where it can.
TEST_P(PointerProgramTest, TheWidgetUnderThePointerIsEnteredAndClicked)
{
    start_on(watching("{'A', 400, 400, 100, 100}, {'B', 500, 400, 100, 100}, {'C', 500, 500, 100, 100},"
                      "{'D', 900, 150, 100, 100}, {'E', 900, 250, 100, 100}, {'F', 900, 600, 100, 100},"
                      "{'G', 900, 700, 100, 100}, {'H', 900, 910, 100, 100}, {'I', 900, 1010, 100, 100}"));
    struct Point {
        const char* over;
        int x, y;
    };
    const Point points[] = {
        {"B", 500, 450},  // B's first column, beside A
        {"A", 499, 450},  // A's last column, beside B
        {"C", 550, 500},  // C's first row, below B
        {"B", 550, 499},  // B's last row, above C
        {"A", 400, 400},  // A's top-left corner
        {"B", 599, 400},  // B's top-right corner
        {"C", 500, 599},  // C's bottom-left corner
        {"", 499, 500},   // below A, beside C
        {"E", 950, 250},  {"D", 950, 249}, {"G", 950, 700},
        {"F", 950, 699},  {"I", 950, 1010}, {"H", 950, 1009},
    };
    std::vector<std::string> expected;
    for (const Point& point : points) {
        if (!shown(point.x, point.y))
            continue;
        leave();
        x.move(window, point.x, point.y);
        ASSERT_TRUE(settle(x));
        x.button(window, point.x, point.y, true);
        x.button(window, point.x, point.y, false);
        ASSERT_TRUE(settle(x));
        x.move(window, 300, 300);
        ASSERT_TRUE(settle(x));
        if (*point.over) {
            for (const char* event : {" entered", " clicked", " left"})
                expected.push_back(point.over + std::string(event));
        }
    }
    x.close(window);
    EXPECT_EQ(finish(), 0);
    EXPECT_EQ(events(out_log()), expected);
}

// One widget over the whole window, clicked going from one side of the
// window to the other, on its edges and corners: a click on the border (x or
// y at 0) is dropped, one a pixel inside is taken. A window that reaches
// past the screen is clicked where the screen shows it; between two clicks
// the pointer leaves it. (The window moved up and to the left is not
// clicked: the screen shows neither its left nor its top border.)
using PointerClickProgramTest = PointerProgramTest;

TEST_P(PointerClickProgramTest, AClickIsTakenEverywhereButOnTheBorder)
{
    start_on(watching("{'S', 0, 0, 1600, 1200}"));
    struct Click {
        int x, y;
        bool taken;
    };
    const Click clicks[] = {
        {1599, 600, true}, {3, 600, true},   {0, 600, false},    {1, 600, true},     {800, 1199, true},
        {800, 1, true},    {800, 0, false},  {1599, 1199, true}, {0, 0, false},      {1, 1, true},
        {1599, 0, false},  {0, 1199, false}, {1598, 1, true},    {1, 1198, true},
    };
    const auto clicked = [this] {
        const std::vector<std::string> seen = events(out_log());
        return std::count(seen.begin(), seen.end(), "S clicked");
    };
    std::vector<std::string> expected;
    std::vector<std::string> taken;
    for (const Click& click : clicks) {
        if (!shown(click.x, click.y))
            continue;
        leave();
        const auto before = clicked();
        x.button(window, click.x, click.y, true);
        x.button(window, click.x, click.y, false);
        ASSERT_TRUE(settle(x));
        const std::string at = std::to_string(click.x) + "," + std::to_string(click.y);
        expected.push_back(at + (click.taken ? " taken" : " dropped"));
        taken.push_back(at + (clicked() > before ? " taken" : " dropped"));
    }
    x.close(window);
    EXPECT_EQ(finish(), 0);
    EXPECT_EQ(taken, expected);
}

// Full screen on a 1920 x 1080 screen a reference pixel is 0.9 of a window
// pixel, and an edge that two images share can fall on the centre of a
// pixel, which both images then touch: x = 605 on column 544, y = 255 on
// row 229. Four pairs of images, each of a grey of its own, two sharing a
// vertical edge and two a horizontal one, one pair of each made with the
// right or lower image first: on the column or row before the edge, on it
// and after it, the window shows one image of the pair, and the pointer
// there enters that image and a click there clicks it.
class WideScreenPointerTest : public ProgramTest {
protected:
    OwnScreen screen{1920, 1080};
    XProbe x;
    unsigned long window = 0;
};

TEST_F(WideScreenPointerTest, ThePixelOnASharedEdgeIsPickedAsItIsDrawn)
{
    ASSERT_TRUE(screen.ready());
    struct Image {
        std::string name;
        int x, y;
        unsigned char grey;
    };
    // Each pair: the left or upper image, then the right or lower one.
    struct Pair {
        Image first, second;
        bool vertical;
        bool later_first;
    };
    const Pair pairs[] = {
        {{"Q", 505, 100, 40}, {"R", 605, 100, 80}, true, true},
        {{"P", 805, 400, 120}, {"S", 905, 400, 160}, true, false},
        {{"U", 1100, 155, 200}, {"L", 1100, 255, 240}, false, false},
        {{"N", 1300, 905, 100}, {"M", 1300, 1005, 60}, false, true},
    };
    const fs::path folder = data() / "ogre" / "common" / "200_ui" / "ui" / "auto" / "ties";
    fs::create_directories(folder);
    std::string images;
    for (const Pair& pair : pairs) {
        for (const Image* image : pair.later_first ? std::vector<const Image*>{&pair.second, &pair.first}
                                                   : std::vector<const Image*>{&pair.first, &pair.second}) {
            write_solid_png(folder / (image->name + ".png"), 4, image->grey);
            images += "{'" + image->name + "', " + std::to_string(image->x) + ", " + std::to_string(image->y) +
                      ", 100, 100, 'ui/auto/ties/" + image->name + "'},";
        }
    }
    write_main(watching(images));
    window = start_window(x, "ready\n");
    ASSERT_NE(window, 0u);
    ASSERT_EQ(x.size(window), std::make_pair(1920, 1080));
    const XProbe::image shot = x.capture(window, 0, 0, 1920, 1080);
    ASSERT_EQ(shot.pixels.size(), 1920u * 1080u);

    std::vector<std::string> expected;
    for (const Pair& pair : pairs) {
        // The column or row whose centre is the shared edge, and the middle
        // of the pair across it.
        const int edge = (pair.vertical ? pair.second.x : pair.second.y) * 9 / 10;
        const int across = ((pair.vertical ? pair.first.y : pair.first.x) + 50) * 9 / 10;
        for (const int along : {edge - 1, edge, edge + 1}) {
            const int px = pair.vertical ? along : across, py = pair.vertical ? across : along;
            SCOPED_TRACE(pair.first.name + pair.second.name + " at " + std::to_string(px) + "," + std::to_string(py));
            const std::uint32_t grey = shot.pixels[std::size_t(py) * 1920 + px] & 0xff;
            const Image* shown = nullptr;
            for (const Image* image : {&pair.first, &pair.second})
                if (std::abs(int(grey) - image->grey) <= 2)
                    shown = image;
            ASSERT_NE(shown, nullptr) << "grey " << grey;
            if (along != edge) {
                EXPECT_EQ(shown, along < edge ? &pair.first : &pair.second);
            }
            x.move(window, px, py);
            ASSERT_TRUE(settle(x));
            x.button(window, px, py, true);
            x.button(window, px, py, false);
            ASSERT_TRUE(settle(x));
            x.move(window, 300, 300);
            ASSERT_TRUE(settle(x));
            for (const char* event : {" entered", " clicked", " left"})
                expected.push_back(shown->name + event);
        }
    }
    x.close(window);
    EXPECT_EQ(finish(), 0);
    EXPECT_EQ(events(out_log()), expected);
}

std::string name_of(const ::testing::TestParamInfo<Screen>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Screens, PointerProgramTest, ::testing::ValuesIn(screens), name_of);
INSTANTIATE_TEST_SUITE_P(Screens, PointerClickProgramTest, ::testing::Values(screens[0], screens[1]), name_of);

} // namespace
