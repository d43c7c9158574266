// dulo.create_widget: the eight kinds, the keys each reads, the failures and
// the anchors of the position arrays.

#include "script_screen.h"

#include "frontend/scriptable/window/widgets.h"

#include <OGRE/Overlay/OgreOverlay.h>
#include <OGRE/Overlay/OgreOverlayContainer.h>
#include <OGRE/Overlay/OgreOverlayManager.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Placement on the screen root's top-left corner.
const std::string origin = "x = {0, 0, 0, 0}, y = {0, 0, 0, 0}";

template <class Wrapper>
bool is_a(Coro::Waitable& waitable)
{
    return dynamic_cast<Wrapper*>(&waitable) != nullptr;
}

using CreateWidget = ScriptScreen;

} // namespace

// Each case builds one widget at the screen's top-left corner and checks the handle's round trip:
// the script gets a plain number, that number is the toolkit widget's script_handle, and the
// waitable under it has the wrapper class for the kind. The stored type string need not match the
// kind name: "text" gives "textarea" and "text_entry" gives "textentry".
TEST_F(CreateWidget, EachKindBuildsItsWrapperAndAnswersItsHandle)
{
    struct Case {
        const char* table;
        // Points at one instantiation of is_a, so that a single array of cases can hold a
        // different class check for each kind.
        bool (*is_wrapper)(Coro::Waitable&);
        const char* type;
    };
    const Case cases[] = {
        {R"("image", "pic", base = "test/wide")", is_a<Scriptable::Image>, "image"},
        {R"("cartoon", "film", base = "test/wide", inserts = {})", is_a<Scriptable::Cartoon>, "cartoon"},
        {R"("container", "box", w = 100, h = 100)", is_a<Scriptable::Container>, "container"},
        {R"("achievement", "tile", base = "card/auto/card_base", title = "First", description = "Done")",
         is_a<Scriptable::Achievement>, "achievement"},
        {R"("card", "wind", base = "card/auto/card_base", image = "card/auto/picture_hills", title = "Wind")",
         is_a<Scriptable::Card>, "card"},
        {R"("text", "label", text = "Hello", size = 24, w = 400, h = 100)", is_a<Scriptable::TextArea>, "textarea"},
        {R"("button", "go", base = "ui/auto/button", text = "Go", font_size = 20)", is_a<Scriptable::Button>,
         "button"},
        {R"("text_entry", "entry", text = "abc", size = 24, w = 400, h = 40)", is_a<Scriptable::TextEntry>,
         "textentry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // Taken fresh before each call, so the +1 check holds however many widgets the earlier
        // cases left on the screen.
        const std::uint32_t count = screen.manager.widget_count;
        // Lua's type() reporting "number" shows the handle reaches the script as a bare number.
        run("h = dulo.create_widget{" + std::string(c.table) + ", " + origin + "} kind = type(h)");
        // An ASSERT inside the loop ends the whole test, so no later case runs and widget("h") is
        // never looked up after a failed call.
        ASSERT_EQ(errors(), "");
        EXPECT_EQ(global("kind"), "number");
        Toolkit::Widget& widget = this->widget("h");
        // get_waitable is reached through the handle kept on the toolkit side. A dangling handle
        // would surface here as an exception, not as a false result.
        EXPECT_TRUE(c.is_wrapper(*waits->get_waitable(widget.script_handle)));
        // Comparing with the global's text also shows that the number prints as integer digits
        // with no decimal part.
        EXPECT_EQ(std::to_string(widget.script_handle), global("h"));
        EXPECT_EQ(widget.type, c.type);
        EXPECT_EQ(screen.manager.widget_count, count + 1);
    }
    // The script's button sizes itself.
    run(R"(b = dulo.create_widget{"button", "b", base = "ui/auto/button", )" + origin + "}");
    // dynamic_cast to a reference throws std::bad_cast if the widget is not a Button, and gtest
    // reports that as a failure of this test. This call gives neither text nor font_size.
    EXPECT_TRUE(dynamic_cast<Toolkit::Button&>(widget("b")).auto_size);
    EXPECT_EQ(widget("b").pixel_width, 128u);
}

// Each case builds one widget and hands it to its own check. The cases pin down how keys are
// converted: hidden counts only when it is true, not 1; flip 3 gives vertical; an unknown value
// such as 5, or no flip at all, gives none; z 640 lands on layer "tk/640".
TEST_F(CreateWidget, KeysReachTheWidgetConverted)
{
    struct Case {
        const char* table;
        std::function<void(Toolkit::Widget&)> check;
    };
    // A downcasting helper, captured by reference in the cases below. Used on a widget of another
    // kind it throws std::bad_cast.
    const auto image = [](Toolkit::Widget& widget) -> Toolkit::Image& { return dynamic_cast<Toolkit::Image&>(widget); };
    const Case cases[] = {
        {R"("image", "i", base = "test/wide", hidden = 1)", [](Toolkit::Widget& w) { EXPECT_FALSE(w.hidden); }},
        {R"("image", "i", base = "test/wide", hidden = true)", [](Toolkit::Widget& w) { EXPECT_TRUE(w.hidden); }},
        {R"("image", "i", base = "test/wide", flip = 3)",
         [&](Toolkit::Widget& w) { EXPECT_EQ(image(w).flip, Toolkit::flip_vertical); }},
        {R"("image", "i", base = "test/wide", flip = 5)",
         [&](Toolkit::Widget& w) { EXPECT_EQ(image(w).flip, Toolkit::flip_none); }},
        {R"("image", "i", base = "test/wide")",
         [&](Toolkit::Widget& w) { EXPECT_EQ(image(w).flip, Toolkit::flip_none); }},
        {R"("image", "i", base = "test/wide", z = 640)",
         [](Toolkit::Widget& w) { EXPECT_EQ(w.layer->getName(), "tk/640"); }},
        {R"("container", "c", w = 600, h = 300)",
         [](Toolkit::Widget& w) {
             // 600 becomes 0.5 and 300 becomes 0.25, and -300 in the next case becomes -0.25. Each
             // relative size is the pixel value divided by 1200.
             EXPECT_DOUBLE_EQ(w.vw, 0.5);
             EXPECT_DOUBLE_EQ(w.vh, 0.25);
             EXPECT_EQ(w.pixel_width, 600u);
         }},
        // A negative size keeps its value and makes an element of no pixels.
        {R"("container", "c", w = -300, h = 300)",
         [](Toolkit::Widget& w) {
             // The relative width keeps its sign, while pixel_width is an unsigned count that
             // comes out at 0.
             EXPECT_DOUBLE_EQ(w.vw, -0.25);
             EXPECT_EQ(w.pixel_width, 0u);
         }},
        {R"("text_entry", "e", size = 24, w = 300, h = 40, max_length = -1)",
         [](Toolkit::Widget& w) { EXPECT_EQ(dynamic_cast<Toolkit::TextEntry&>(w).max_length, 4294967295u); }},
        {R"("text_entry", "e", size = 24, w = 300, h = 40)",
         [](Toolkit::Widget& w) { EXPECT_EQ(dynamic_cast<Toolkit::TextEntry&>(w).base_material, "ui/auto/clear"); }},
        {R"("text", "t", text = "x", size = 24, w = 300, h = 40)",
         [](Toolkit::Widget& w) { EXPECT_EQ(dynamic_cast<Toolkit::TextArea&>(w).base_material, "ui/auto/clear"); }},
        {R"("cartoon", "c", base = "test/wide", inserts = {}, loop_count = 2)",
         [](Toolkit::Widget& w) { EXPECT_EQ(dynamic_cast<Toolkit::Cartoon&>(w).loops_left, 2u); }},
        // Keys the kind does not read may hold anything.
        {R"("image", "i", base = "test/wide", text = 5, inserts = 7, max_length = "long")",
         [](Toolkit::Widget& w) { EXPECT_EQ(w.type, "image"); }},
        {R"("button", "b", base = "ui/auto/button", icon = "ui/auto/icon_star", flip_icon = 2, sfx = "click")",
         [](Toolkit::Widget& w) {
             auto& button = dynamic_cast<Toolkit::Button&>(w);
             EXPECT_EQ(button.icon_name, "ui/auto/icon_star");
             // flip_icon 2 gives horizontal, beside the vertical that flip 3 gives above.
             EXPECT_EQ(button.flip_icon, Toolkit::flip_horizontal);
             EXPECT_EQ(button.sfx_name, "click");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        run("h = dulo.create_widget{" + std::string(c.table) + ", " + origin + "}");
        // Stops the test before a check could run on a widget that the failed call never made.
        ASSERT_EQ(errors(), "");
        c.check(widget("h"));
    }
}

// With no base the call still succeeds for the script. The only trace is a log line whose name
// after the colon is empty.
TEST_F(CreateWidget, AnImageWithoutBaseIsBuiltOnTheEmptyName)
{
    ClogCapture clog;
    run("h = dulo.create_widget{'image', 'i', " + origin + "}");
    EXPECT_EQ(errors(), "");
    EXPECT_NE(clog.text().find("original does not exist! :\n"), std::string::npos) << clog.text();
}

// Every bad call ends its task with exactly one error line and leaves the widget count unchanged.
// The anchor cases cover three kinds of handle: one never issued, one whose widget was destroyed,
// and one naming a waitable that is not a widget.
TEST_F(CreateWidget, FailuresEndTheTaskAndLeaveNoWidget)
{
    // A waitable of another sort is registered so that its handle is known to the waits but is not
    // a widget, which gives the "is not a widget" message.
    const std::uint64_t other = waits->add_waitable(std::make_shared<PlainWaitable>());
    // The container is made and destroyed at once, so its handle once existed. Anchoring on it
    // afterwards must fail the same way as a number that was never handed out.
    run("gone = dulo.create_widget{'container', 'gone', " + origin + "} dulo.destroy(gone)");
    const std::string not_a_widget = std::to_string(other);
    // The global still holds the number after destroy, so its text can be used in the cases.
    const std::string destroyed = global("gone");
    struct Case {
        std::string call;
        std::string message;
    };
    const std::string z_too_high = "Toolkit::Manager::add(): z is not allowed to be higher than 640!";
    const Case cases[] = {
        {"dulo.create_widget()", "CreateWidgetCall: expected table"},
        {"dulo.create_widget(5)", "CreateWidgetCall: expected table"},
        {"dulo.create_widget{'image', 'i', y = {0, 0, 0, 0}}", "expected table"},
        {"dulo.create_widget{'image', 'i', x = 5, y = {0, 0, 0, 0}}", "expected table"},
        {"dulo.create_widget{'image', 'i', x = {0, 'a'}, y = {0, 0, 0, 0}}", "expected number"},
        {"dulo.create_widget{'image', 'i', base = 5, " + origin + "}", "expected string"},
        {"dulo.create_widget{'image', 5, " + origin + "}", "expected string"},
        {"dulo.create_widget{'image', 'i', z = 'top', " + origin + "}", "expected number"},
        {"dulo.create_widget{'image', 'i', hue = 'red', " + origin + "}", "expected number"},
        {"dulo.create_widget{'text', 't', text = 5, " + origin + "}", "expected string"},
        {"dulo.create_widget{'cartoon', 'c', base = 'test/wide', " + origin + "}",
         "lua_getparam::map<int, pair<string, number> expected table: inserts, got:nil"},
        {"dulo.create_widget{'Image', 'i', " + origin + "}", "CreateWidgetCall: invalid type: Image"},
        {"dulo.create_widget{'image', 'i', base = 'test/wide', z = 641, " + origin + "}", z_too_high},
        {"dulo.create_widget{'image', 'i', base = 'test/wide', z = -1, " + origin + "}", z_too_high},
        {"dulo.create_widget{'image', 'i', x = {0, 999999, 0, 0}, y = {0, 0, 0, 0}}",
         "WaitOnCall::get_waitable() Unknown handle: 999999"},
        {"dulo.create_widget{'image', 'i', x = {0, " + destroyed + ", 0, 0}, y = {0, 0, 0, 0}}",
         "WaitOnCall::get_waitable() Unknown handle: " + destroyed},
        {"dulo.create_widget{'image', 'i', x = {0, 0, 0, 0}, y = {0, " + not_a_widget + ", 0, 0}}",
         "CreateWidgetCall: anchor handle " + not_a_widget + " is not a widget"},
        // The anchors are resolved before the kind is looked at.
        {"dulo.create_widget{'Image', 'i', x = {0, 999999, 0, 0}, y = {0, 0, 0, 0}}",
         "WaitOnCall::get_waitable() Unknown handle: 999999"},
    };
    const std::uint32_t count = screen.manager.widget_count;
    // errors() keeps all text from earlier runs. Each case's line must therefore begin exactly
    // where the previous output ended, which shows that every failing call adds one line and
    // nothing else.
    std::size_t reported = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        run("reached = false " + c.call + " reached = true");
        const std::string text = errors();
        EXPECT_EQ(text.find("Task Error: " + c.message + "\n", reported), reported) << text;
        // The statement after the failing call never runs, so the task ended at that call and did
        // not carry on.
        EXPECT_EQ(global("reached"), "false");
        // Matches the count from before the loop, so no failure leaves a half-built widget on the
        // screen.
        EXPECT_EQ(screen.manager.widget_count, count);
        reported = text.size();
    }
}

// The second array element names the anchor widget, and the widget keeps the anchor's overlay
// element name in r. Handle 0 stands for the screen root, named "tk/0".
TEST_F(CreateWidget, AnchorsAreKeptByElementName)
{
    run(R"(
        anchor = dulo.create_widget{"container", "anchor", x = {0, 0, 0, 500}, y = {0, 0, 0, 300}, w = 100, h = 100}
        left_of = dulo.create_widget{"image", "left_of", base = "test/wide", x = {1, anchor, 0, -10},
                                     y = {0, anchor, 0, 0}}
        far = dulo.create_widget{"container", "far", x = {0, 0, 0, 600}, y = {0}, w = 10, h = 10}
        root = dulo.create_widget{"container", "root", x = {0, -1 / math.huge, 0, 0}, y = {0, 0, 0, 0}})");
    ASSERT_EQ(errors(), "");
    Toolkit::Widget& anchor = widget("anchor");
    Toolkit::Widget& left_of = widget("left_of");
    EXPECT_EQ(left_of.x.r, anchor.container->getName());
    EXPECT_EQ(left_of.y.r, anchor.container->getName());
    // The anchor's left of 500 plus the fourth element, -10; the further 240 comes with the first
    // element set to 1.
    EXPECT_FLOAT_EQ(left_of.container->getLeft(), 500 - 10 - 240);
    EXPECT_FLOAT_EQ(left_of.container->getTop(), 300);
    Toolkit::Widget& far = widget("far");
    // An offset of 600 as the fourth x element comes out as a relative offset of 0.5.
    EXPECT_DOUBLE_EQ(far.x.ro, 0.5);
    // A short array reads its missing elements as 0.
    EXPECT_EQ(far.y.r, "tk/0");
    EXPECT_DOUBLE_EQ(far.y.ro, 0.0);
    // -1 / math.huge is negative zero in Lua, which still counts as the root anchor 0.
    EXPECT_EQ(widget("root").x.r, "tk/0");
}

TEST_F(CreateWidget, TheRootAnchorNeedsNoWidgetOnLayerZero)
{
    // Anchoring on 0 with z 5 must succeed even though nothing was ever created on layer 0.
    run(R"(h = dulo.create_widget{"container", "high", x = {0.5, 0, 0.5, 0}, y = {0, 0, 0, 20}, w = 100, h = 100,
                                  z = 5})");
    ASSERT_EQ(errors(), "");
    EXPECT_FLOAT_EQ(widget("h").container->getLeft(), 750);
    EXPECT_FLOAT_EQ(widget("h").container->getTop(), 20);
    // A count of 1 shows that no widget was made for the root anchor itself.
    EXPECT_EQ(screen.manager.widget_count, 1u);
}

TEST_F(CreateWidget, DestroyRemovesTheWidgetAndLowersTheCount)
{
    run("h = dulo.create_widget{'image', 'i', base = 'test/wide', " + origin + "}");
    // The element name is read before destroy, because the widget reference must not be used once
    // the widget is removed.
    const std::string name = widget("h").container->getName();
    const std::uint32_t count = screen.manager.widget_count;
    run("dulo.destroy(h)");
    EXPECT_EQ(errors(), "");
    EXPECT_EQ(screen.manager.widget_count, count - 1);
    EXPECT_FALSE(Ogre::OverlayManager::getSingleton().hasOverlayElement(name));
}
