// Input dispatch: picking, hover, presses, keys and screenshots.

#include "picture_support.h"
#include "toolkit_support.h"

#include "os/paths.h"
#include "support/test_support.h"

#include <OGRE/OgreDataStream.h>
#include <OGRE/OgreImage.h>
#include <OIS/OISKeyboard.h>

#include <boost/filesystem/operations.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <stdexcept>

using ::testing::IsEmpty;
using toolkit_test::count_of;
using toolkit_test::on_screen;
using toolkit_test::Probe;
using toolkit_test::Screen;

namespace {

// A screen whose cursor names and widget events are recorded.
struct Desk : Screen {
    Desk()
    {
        manager.cursor_function = [this](const std::string& name) { events.push_back("cursor " + name); };
    }
    // A widget of `size` x `size` reference pixels at (x, y), on layer z,
    // whose signals are recorded under its label.
    std::unique_ptr<Probe> place(const std::string& label, unsigned z, double x, double y, double size = 100)
    {
        auto probe = std::make_unique<Probe>(manager, size / 1200, size / 1200, "", on_screen(0, 0, x / 1200),
                                             on_screen(0, 0, y / 1200));
        manager.add(probe.get(), z);
        probe->entered.connect([this, label] { events.push_back(label + " entered"); });
        probe->left.connect([this, label] { events.push_back(label + " left"); });
        probe->pressed.connect([this, label] { events.push_back(label + " pressed"); });
        probe->released.connect([this, label] { events.push_back(label + " released"); });
        toolkit_test::render(manager.render_target);
        return probe;
    }
    std::vector<std::string> take()
    {
        std::vector<std::string> taken;
        taken.swap(events);
        return taken;
    }
    std::vector<std::string> events;
};

OIS::KeyEvent key(OIS::KeyCode code)
{
    return OIS::KeyEvent(nullptr, code, 0);
}

} // namespace

TEST(DispatchMouse, EmptyScreenSetsTheCursorAndAnswersConsume)
{
    Desk desk;
    auto root = desk.place("root", 0, 1500, 1100, 10);
    for (const bool consume : {false, true}) {
        SCOPED_TRACE(consume);
        desk.manager.consume = consume;
        EXPECT_EQ(desk.manager.dispatch_mouse_pressed(10, 10), consume);
        EXPECT_TRUE(desk.manager.mouse_down);
        EXPECT_EQ(desk.manager.dispatch_mouse_released(10, 10), consume);
        EXPECT_FALSE(desk.manager.mouse_down);
        EXPECT_EQ(desk.manager.dispatch_mouse_wheeled(3), consume);
        EXPECT_EQ(desk.manager.dispatch_mouse_moved(20, 20), consume);
        EXPECT_EQ(desk.take(), (std::vector<std::string>{"cursor default_pressed", "cursor default"}));
    }
    EXPECT_EQ(desk.manager.press_count, 2u);
    EXPECT_EQ(desk.manager.mouse_x, 20u);
    EXPECT_EQ(desk.manager.mouse_y, 20u);

    // Without a cursor function nothing is set.
    desk.manager.cursor_function = nullptr;
    EXPECT_TRUE(desk.manager.dispatch_mouse_pressed(10, 10));
    EXPECT_TRUE(desk.manager.dispatch_mouse_released(10, 10));
}

TEST(DispatchMouse, HoverMovesFromWidgetToWidget)
{
    Desk desk;
    auto a = desk.place("A", 0, 100, 100);
    auto b = desk.place("B", 0, 200, 100);
    struct Step {
        unsigned x, y;
        bool answer;
        std::vector<std::string> events;
        Probe* current;
    };
    const Step steps[] = {
        {150, 150, true, {"A entered"}, a.get()},
        {160, 150, false, {}, a.get()},
        {250, 150, true, {"A left", "B entered"}, b.get()},
        {260, 160, false, {}, b.get()},
        {50, 50, false, {"B left"}, nullptr},
        {50, 60, false, {}, nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.x) + "," + std::to_string(step.y));
        EXPECT_EQ(desk.manager.dispatch_mouse_moved(step.x, step.y), step.answer);
        EXPECT_EQ(desk.take(), step.events);
        EXPECT_EQ(desk.manager.current_widget, step.current);
    }

    // Presses and releases go to the current widget, without picking again.
    desk.manager.dispatch_mouse_moved(150, 150);
    desk.take();
    EXPECT_TRUE(desk.manager.dispatch_mouse_pressed(1000, 1000));
    EXPECT_TRUE(desk.manager.dispatch_mouse_released(1000, 1000));
    EXPECT_EQ(desk.take(), (std::vector<std::string>{"A pressed", "A released"}));

    desk.manager.clear_current_widget();
    EXPECT_EQ(desk.take(), std::vector<std::string>{"A left"});
    EXPECT_EQ(desk.manager.current_widget, nullptr);
    desk.manager.clear_current_widget();
    EXPECT_TRUE(desk.take().empty());
}

TEST(DispatchPicking, LayersAndInterceptors)
{
    Desk desk;
    auto root = desk.place("root", 0, 1500, 1100, 10);
    auto low = desk.place("low", 3, 100, 100);
    auto covered = desk.place("covered", 5, 400, 100);
    auto glass = desk.place("glass", 5, 100, 100);
    auto cover = desk.place("cover", 5, 400, 100);
    glass->interceptor = false;
    cover->interceptor = false;
    // A non-intercepting widget lets the layer below through...
    EXPECT_EQ(desk.manager.get_widget_at_coords(150, 150), low.get());
    // ...but hides the widgets of its own layer that lie below it.
    EXPECT_EQ(desk.manager.get_widget_at_coords(450, 150), nullptr);
    EXPECT_EQ(desk.manager.get_widget_at_coords(50, 50), nullptr);

    // Hidden widgets and hidden layers are not picked.
    low->make_hidden(true);
    EXPECT_EQ(desk.manager.get_widget_at_coords(150, 150), nullptr);
    low->make_hidden(false);
    desk.manager.set_visible(false);
    EXPECT_EQ(desk.manager.get_widget_at_coords(150, 150), nullptr);
}

TEST(DispatchPicking, TheRightAndBottomEdgesAreInside)
{
    Desk desk;
    auto corner = desk.place("corner", 0, 1500, 1100);
    EXPECT_EQ(desk.manager.get_widget_at_coords(1600, 1200), corner.get());
    EXPECT_EQ(desk.manager.get_widget_at_coords(1601, 1150), nullptr);
    EXPECT_EQ(desk.manager.get_widget_at_coords(1550, 1201), nullptr);
}

// The cell of a grid whose colour a pixel shows: each cell has a colour of
// its own, and the white background names none.
constexpr unsigned no_cell = ~0u;

Ogre::ColourValue cell_colour(unsigned cell)
{
    return Ogre::ColourValue((cell % 64) * 4 / 255.0f, (cell / 64) * 4 / 255.0f, 0.0f);
}

unsigned cell_shown(const Ogre::ColourValue& colour)
{
    if (colour.b > 0.5f)
        return no_cell;
    const auto step = [](float value) { return unsigned(value * 255.0f + 2.0f) / 4; };
    return step(colour.g) * 64 + step(colour.r);
}

// A grid of 16 x 120 widgets, each 100 x 10 reference pixels and of a colour
// of its own, from `offset` reference pixels right of and below the screen's
// corner, on targets of several heights: on the window (1200: every edge on
// a pixel's edge), 768 high (edges inside pixels), and 1080 and 900 high,
// where the offsets of 5 and 2 put the edges on pixel centres, the pixels
// that the two cells beside an edge both touch. The cells are made in one
// order, then again in the reverse order. Down columns at every row, and
// along rows at every column (the far edges x = width and y = height
// included, and one column and one row on an edge's pixels), the pick names
// the cell whose colour the frame shows at the pixel under the pointer, or
// nothing where the background shows.
TEST(DispatchPicking, EveryPixelIsPickedAsItIsDrawn)
{
    constexpr unsigned columns = 16, rows = 120;
    struct Target {
        unsigned height;
        bool window;
        double offset;
    };
    const Target targets[] = {{1200, true, 0}, {768, false, 0}, {1080, true, 5},
                              {1080, false, 5}, {900, true, 2}, {900, false, 2}};
    for (const Target target : targets) {
        for (const bool reversed : {false, true}) {
            SCOPED_TRACE(std::to_string(target.height) + (target.window ? " window" : " texture") +
                         (reversed ? ", reversed" : ""));
            toolkit_test::Screen screen(target.window ? toolkit_test::window(target.height)
                                                      : toolkit_test::target(target.height));
            std::vector<std::unique_ptr<Probe>> grid(columns * rows);
            for (unsigned made = 0; made < grid.size(); ++made) {
                const unsigned cell = reversed ? unsigned(grid.size()) - 1 - made : made;
                const std::string material = "test/cell/" + std::to_string(cell);
                toolkit_test::plain_picture(material, cell_colour(cell));
                // Sizes and places are fractions of the screen's height.
                const double x = target.offset + cell % columns * 100.0, y = target.offset + cell / columns * 10.0;
                grid[cell] = std::make_unique<Probe>(screen.manager, 100 / 1200.0, 10 / 1200.0, material,
                                                     on_screen(0, 0, x / 1200), on_screen(0, 0, y / 1200));
                screen.manager.add(grid[cell].get(), 0);
            }
            toolkit_test::render(screen.manager.render_target);
            const unsigned width = screen.manager.render_target.getWidth(), height = target.height;
            const std::vector<Ogre::ColourValue> drawn = toolkit_test::pixels(screen.manager.render_target);

            std::vector<std::string> wrong;
            const auto check = [&](unsigned x, unsigned y) {
                const unsigned shown =
                    cell_shown(drawn[std::size_t(std::min(y, height - 1)) * width + std::min(x, width - 1)]);
                const Toolkit::Widget* picked = screen.manager.get_widget_at_coords(x, y);
                if (picked != (shown == no_cell ? nullptr : grid[shown].get()))
                    wrong.push_back(std::to_string(x) + "," + std::to_string(y));
            };
            // The column or row of the edge 600 reference pixels from the
            // grid's corner.
            const auto on_edge = [&](double cells) { return unsigned((target.offset + cells) * height / 1200); };
            for (const unsigned x : {0u, width / 2 + 3, on_edge(600), width})
                for (unsigned y = 0; y <= height; ++y)
                    check(x, y);
            for (const unsigned y : {0u, height / 2 + 3, on_edge(600), height})
                for (unsigned x = 0; x <= width; ++x)
                    check(x, y);
            EXPECT_THAT(wrong, IsEmpty());
        }
    }
}

TEST(DispatchKeys, PingReturnAndRelease)
{
    Desk desk;
    auto a = desk.place("A", 0, 100, 100);
    ClogCapture log;
    EXPECT_FALSE(desk.manager.dispatch_key_pressed(key(OIS::KC_RETURN)));
    EXPECT_FALSE(desk.manager.dispatch_key_pressed(key(OIS::KC_A)));
    desk.manager.dispatch_mouse_moved(150, 150);
    desk.take();
    EXPECT_TRUE(desk.manager.dispatch_key_pressed(key(OIS::KC_RETURN)));
    EXPECT_EQ(desk.take(), std::vector<std::string>{"A released"});
    EXPECT_FALSE(desk.manager.dispatch_key_pressed(key(OIS::KC_A)));
    EXPECT_EQ(count_of(log.text(), "\tping!\n"), 4u);
    for (const OIS::KeyCode code : {OIS::KC_RETURN, OIS::KC_F12, OIS::KC_A})
        EXPECT_FALSE(desk.manager.dispatch_key_released(key(code)));
}

TEST(DispatchKeys, AFailingHandlerIsLoggedNotPassedOn)
{
    Desk desk;
    auto a = desk.place("A", 0, 100, 100);
    a->pressed.connect([] { throw std::runtime_error("handler broke"); });
    desk.manager.dispatch_mouse_moved(150, 150);
    ClogCapture log;
    EXPECT_TRUE(desk.manager.dispatch_mouse_pressed(150, 150));
    EXPECT_NE(log.text().find("handler broke"), std::string::npos) << log.text();
}

namespace {

boost::filesystem::path screenshot_folder()
{
    return os::paths::localappdatadir() / "screenshots";
}

} // namespace

TEST(DispatchScreenshot, F12SavesTheTargetAsPng)
{
    Desk desk;
    auto black = std::make_unique<Probe>(desk.manager, 0.5, 0.5, "test/opaque_black");
    desk.manager.add(black.get(), 0);
    toolkit_test::render(desk.manager.render_target);
    boost::filesystem::remove_all(screenshot_folder());

    ClogCapture log;
    EXPECT_TRUE(desk.manager.dispatch_key_pressed(key(OIS::KC_F12)));
    EXPECT_EQ(count_of(log.text(), "\tOI!\n"), 1u);
    std::vector<boost::filesystem::path> files;
    for (const auto& entry : boost::filesystem::directory_iterator(screenshot_folder()))
        files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    const std::string name = files[0].filename().string();
    EXPECT_TRUE(std::regex_match(name, std::regex("screenshot_20[0-9]{6}_[0-2][0-9][0-5][0-9][0-5][0-9]\\.png")))
        << name;

    Ogre::Image image;
    auto* file = OGRE_NEW_T(std::ifstream, Ogre::MEMCATEGORY_GENERAL)(files[0].string(), std::ios::binary);
    image.load(Ogre::DataStreamPtr(OGRE_NEW Ogre::FileStreamDataStream(file)), "png");
    EXPECT_EQ(image.getWidth(), 1600u);
    EXPECT_EQ(image.getHeight(), 1200u);
    EXPECT_NEAR(image.getColourAt(100, 100, 0).r, 0.0f, 0.02f);
    EXPECT_NEAR(image.getColourAt(1500, 1100, 0).r, 1.0f, 0.02f);
}

TEST(DispatchScreenshot, AnUnusableFolderIsLoggedAndF12StaysConsumed)
{
    Desk desk;
    boost::filesystem::remove_all(screenshot_folder());
    write_text(screenshot_folder(), "not a folder");
    ClogCapture log;
    EXPECT_TRUE(desk.manager.dispatch_key_pressed(key(OIS::KC_F12)));
    EXPECT_NE(log.text().find("bad weasel"), std::string::npos) << log.text();
    EXPECT_THROW(desk.manager.screenshot(), std::runtime_error);
    boost::filesystem::remove(screenshot_folder());
}
