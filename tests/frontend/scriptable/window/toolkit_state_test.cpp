// The `toolkit` module: the handle lookup, the optional booleans and the
// state of widgets and of the manager.

#include "script_screen.h"
#include "support/support_files.h"

#include "toolkit/card.h"
#include "toolkit/text_area.h"

#include <OGRE/Overlay/OgreOverlayContainer.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Tells whether text finishes with end; raised messages carry location text in front of the part
// being checked.
bool ends_with(const std::string& text, const std::string& end)
{
    // The size test comes first so that the subtraction cannot wrap below zero.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

using ToolkitModule = ScriptScreen;

} // namespace

// A handle must be a number naming a known waitable that is a widget, and strings are not
// converted. 2^63 + 2048 is exact as a double, so it reads as 9223372036854777856. other is a
// waitable that is not a widget.
TEST_F(ToolkitModule, HandlesAreLookedUpOrRefused)
{
    const std::string other = std::to_string(waits->add_waitable(std::make_shared<PlainWaitable>()));
    run("pic = dulo.create_widget{'image', 'pic', base = 'test/wide', x = {0}, y = {0}}");
    const std::pair<std::string, std::string> cases[] = {
        {"'7'", "bad handle value?: expected number, got string"},
        {"nil", "bad handle value?: expected number, got nil"},
        {"", "bad handle value?: expected number, got no value"},
        {"999999", "WaitOnCall::get_waitable() Unknown handle: 999999"},
        // Handles from 2^63 up convert exactly.
        {"2^63 + 2048", "WaitOnCall::get_waitable() Unknown handle: 9223372036854777856"},
        {other, "Handle " + other + " was not a widget"},
    };
    // One function of each kind of upvalues; the handle comes before the
    // other arguments.
    for (const char* function : {"toolkit.is_hidden", "toolkit.set_size", "toolkit.hide", "toolkit.set_text"}) {
        for (const auto& [argument, message] : cases) {
            SCOPED_TRACE(std::string(function) + "(" + argument + ")");
            // With an empty argument the call is f(), which gives 'no value'.
            const std::string raised = error_of(std::string(function) + "(" + argument + ")");
            EXPECT_TRUE(ends_with(raised, message)) << raised;
        }
    }
    // A real widget handle goes through.
    EXPECT_EQ(error_of("toolkit.hide(pic)"), "ok");
    EXPECT_EQ(errors(), "");
}

// Each setter treats a missing or nil argument as true. A number or a string is refused and leaves
// the state as it was.
TEST_F(ToolkitModule, OptionalBooleansMeanTrueWhenAbsent)
{
    run(R"(pic = dulo.create_widget{"image", "pic", base = "test/wide", x = {0}, y = {0}}
           card = dulo.create_widget{"card", "card", base = "card/auto/card_base", x = {0}, y = {0}})");
    Toolkit::Widget& pic = widget("pic");
    Toolkit::Manager& manager = screen.manager;
    // call is the call without its closing bracket. A prefix ending in '(' takes no widget handle,
    // so its argument follows without a comma.
    struct Setter {
        const char* call;
        std::function<bool()> read;
    };
    const Setter setters[] = {
        {"toolkit.enable(pic", [&] { return pic.enabled; }},
        {"toolkit.lock(pic", [&] { return pic.locked; }},
        {"toolkit.hide(pic", [&] { return pic.hidden; }},
        {"toolkit.intercept(pic", [&] { return pic.interceptor; }},
        {"toolkit.block(pic", [&] { return pic.blocked; }},
        {"toolkit.enable_text(card", [&] { return dynamic_cast<Toolkit::Card&>(widget("card")).text_enabled; }},
        {"toolkit.enable_tooltips(", [&] { return manager.tooltips_enabled; }},
        {"toolkit.consume(", [&] { return manager.consume; }},
    };
    struct Argument {
        const char* text;
        bool value;
        const char* refused;
    };
    const Argument arguments[] = {
        {"", true, nullptr},
        {"nil", true, nullptr},
        {"true", true, nullptr},
        {"false", false, nullptr},
        {"0", false, "bad boolean value?: expected boolean, got number"},
        {"'yes'", false, "bad boolean value?: expected boolean, got string"},
    };
    for (const Setter& setter : setters) {
        const std::string prefix = setter.call;
        // "toolkit.lock(pic" with "nil" gives "toolkit.lock(pic, nil)", and "toolkit.consume("
        // with "false" gives "toolkit.consume(false)". An empty argument gives
        // "toolkit.lock(pic)".
        const auto call = [&prefix](const std::string& argument) {
            const bool first = prefix.back() == '(';
            return prefix + (argument.empty() || first ? "" : ", ") + argument + ")";
        };
        for (const Argument& argument : arguments) {
            SCOPED_TRACE(call(argument.text));
            // From the other value, so that a change shows; a refused value
            // changes nothing.
            run(call(argument.value ? "false" : "true"));
            // Read after the opposite value was set, so a refused call can be shown to leave it
            // alone.
            const bool before = setter.read();
            const std::string raised = error_of(call(argument.text));
            if (argument.refused) {
                EXPECT_TRUE(ends_with(raised, argument.refused)) << raised;
                EXPECT_EQ(setter.read(), before);
            } else {
                EXPECT_EQ(raised, "ok");
                EXPECT_EQ(setter.read(), argument.value);
            }
        }
    }
    EXPECT_EQ(errors(), "");
}

// Every kind starts enabled and intercepting, not locked, hidden or blocked, with cursor type
// 'widget'. The 'text' and 'text_entry' kinds report 'textarea' and 'textentry'.
TEST_F(ToolkitModule, NewWidgetsReportTheirKindAndFreshState)
{
    const std::pair<const char*, const char*> kinds[] = {
        {"'image', 'w', base = 'test/wide'", "image"},
        {"'cartoon', 'w', base = 'test/wide', inserts = {}", "cartoon"},
        {"'container', 'w', w = 10, h = 10", "container"},
        {"'achievement', 'w', base = 'card/auto/card_base'", "achievement"},
        {"'card', 'w', base = 'card/auto/card_base'", "card"},
        {"'text', 'w', text = 'x', size = 24, w = 100, h = 40", "textarea"},
        {"'button', 'w', base = 'ui/auto/button'", "button"},
        {"'text_entry', 'w', size = 24, w = 100, h = 40", "textentry"},
    };
    for (const auto& [table, type] : kinds) {
        SCOPED_TRACE(table);
        run(std::string("local h = dulo.create_widget{") + table + R"(, x = {0}, y = {0}}
            state = table.concat({toolkit.get_type(h), toolkit.get_cursor_type(h), tostring(toolkit.is_enabled(h)),
                                  tostring(toolkit.is_interceptor(h)), tostring(toolkit.is_locked(h)),
                                  tostring(toolkit.is_hidden(h)), tostring(toolkit.is_blocked(h))}, " "))");
        EXPECT_EQ(global("state"), std::string(type) + " widget true true false false false");
    }
    EXPECT_EQ(errors(), "");
}

// Hiding also blocks, and hide(pic, false) undoes both along with the element's visibility.
TEST_F(ToolkitModule, HidingHidesTheElementAndBlocks)
{
    run("pic = dulo.create_widget{'image', 'pic', base = 'test/wide', x = {0}, y = {0}} toolkit.hide(pic)");
    Toolkit::Widget& pic = widget("pic");
    EXPECT_FALSE(pic.container->isVisible());
    EXPECT_TRUE(pic.hidden);
    EXPECT_TRUE(pic.blocked);
    run("toolkit.hide(pic, false)");
    EXPECT_TRUE(pic.container->isVisible());
    EXPECT_FALSE(pic.hidden);
    EXPECT_FALSE(pic.blocked);
    EXPECT_EQ(errors(), "");
}

// above covers below exactly and lies on z 1. While it intercepts, the click never reaches below
// and the wait does not return, leaving received nil.
TEST_F(ToolkitModule, AWidgetThatDoesNotInterceptLetsThePointerThrough)
{
    run(R"(below = dulo.create_widget{"image", "below", base = "test/wide", x = {0, 0, 0, 100}, y = {0, 0, 0, 100}}
           above = dulo.create_widget{"image", "above", base = "test/wide", x = {0, 0, 0, 100}, y = {0, 0, 0, 100},
                                      z = 1})");
    run(R"(local got = {}
           for _, e in ipairs(dulo.wait_on2(below)) do got[#got + 1] = e.signal end
           received = table.concat(got, ", "))");
    const std::vector<pointer> click = {{pointer::move, 150, 120}, {pointer::press, 150, 120},
                                        {pointer::release, 150, 120}};
    frame(click);
    EXPECT_EQ(global("received"), "nil");
    run("toolkit.intercept(above, false)");
    // The pointer leaves first, so the click's move enters below, which then gets both signals.
    frame({{pointer::move, 900, 900}});
    frame(click);
    EXPECT_EQ(global("received"), "entered, clicked");
}

// With consume on, the manager reports a wheel turn and a press and release at (900, 900), over no
// widget, as handled; with it off, as not handled.
TEST_F(ToolkitModule, ConsumeMakesTheToolkitKeepWheelAndEmptyScreenEvents)
{
    Toolkit::Manager& manager = screen.manager;
    for (const bool consume : {true, false}) {
        SCOPED_TRACE(consume);
        run(consume ? "toolkit.consume()" : "toolkit.consume(false)");
        EXPECT_EQ(manager.dispatch_mouse_wheeled(1), consume);
        EXPECT_EQ(manager.dispatch_mouse_pressed(900, 900), consume);
        EXPECT_EQ(manager.dispatch_mouse_released(900, 900), consume);
    }
}

// set_tooltip wraps the text in a style and has a delay of 0.5 by default. Disabled tooltips stay
// unseen even with a delay of 0. Once re-enabled, moving off and back on shows one, which counts
// as a widget until kill_tooltip removes it.
TEST_F(ToolkitModule, TooltipsCarryTheirStyleAndCanBeTurnedOff)
{
    run(R"(pic = dulo.create_widget{"image", "pic", base = "test/wide", x = {0, 0, 0, 100}, y = {0, 0, 0, 100}}
           toolkit.set_tooltip(pic, "Hills")
           tip = toolkit.get_tooltip(pic))");
    Toolkit::Widget& pic = widget("pic");
    EXPECT_EQ(global("tip"), "{white}  Hills {}");
    EXPECT_DOUBLE_EQ(pic.tooltip_delay, 0.5);
    run("toolkit.set_tooltip(pic, 'Hills', 0) toolkit.enable_tooltips(false)");
    EXPECT_DOUBLE_EQ(pic.tooltip_delay, 0.0);
    Toolkit::Manager& manager = screen.manager;
    const std::uint32_t count = manager.widget_count;
    frame({{pointer::move, 150, 120}});
    frame();
    // Either no tooltip was made or it is hidden.
    EXPECT_FALSE(manager.tooltip_area && !manager.tooltip_area->hidden);
    run("toolkit.enable_tooltips()");
    frame({{pointer::move, 900, 900}});
    frame({{pointer::move, 150, 120}});
    ASSERT_TRUE(manager.tooltip_area);
    EXPECT_FALSE(manager.tooltip_area->hidden);
    EXPECT_EQ(manager.widget_count, count + 1);
    run("toolkit.kill_tooltip()");
    EXPECT_FALSE(manager.tooltip_area);
    EXPECT_EQ(manager.widget_count, count);
    EXPECT_EQ(errors(), "");
}

// A script's finaliser, armed for every collection (here every allocation),
// sets a longer value at its first, second or third run while a getter reads
// it: each answer is the value before or after, whole.
TEST_F(ToolkitModule, GettersAnswerWholeValuesWhileAFinaliserSetsThem)
{
    // The finaliser re-arms itself each time it runs, so one is always pending. skip counts down
    // the runs to ignore before the one that calls set, after which skip is false for the rest of
    // the round. A pause of 0 and a huge step multiplier make collections run at allocations,
    // including those a getter makes.
    run(support_dofile("finalisable.lua") + R"(pic = dulo.create_widget{"image", "pic", base = "test/wide", x = {0, 0, 0, 100}, y = {0, 0, 0, 100}}
           local function arm()
             finalisable(function()
               arm()
               if skip and skip > 0 then skip = skip - 1 elseif skip then skip = false; changes = changes + 1; set() end
             end)
           end
           collectgarbage("setpause", 0); collectgarbage("setstepmul", 1000000); collectgarbage("collect")
           arm()
           -- Whether the capitals of a text are one letter, in runs of 500.
           function whole(text)
             local capitals = text:gsub("%U", "")
             return #capitals > 0 and #capitals % 500 == 0 and capitals == string.rep(capitals:sub(1, 1), #capitals)
           end)");
    const struct {
        const char* get;
        const char* set;
    } cases[] = {
        {"toolkit.get_tooltip(pic)", "toolkit.set_tooltip(pic, value)"},
        {"toolkit.get_cursor_type(pic)", "toolkit.set_cursor_type(pic, value)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.get);
        // set makes change n a run of one capital letter 500 × (n + 1) long: 'A' × 500 first, then
        // 'B' × 1000. A torn read would mix letters or break the count of 500.
        run(std::string("function set() value = string.rep(string.char(65 + changes), 500 * (changes + 1)) ") + c.set +
            " end changes = 0 set()"
            " ok = true for round = 1, 12 do skip = round % 3 ok = ok and whole(" + c.get + ") end");
        EXPECT_EQ(global("ok"), "true");
        // changes counts only the finaliser's sets, because the first set() is called directly.
        // More than one shows that the setter really ran during the rounds.
        EXPECT_GT(std::stod(global("changes")), 1.0);
        EXPECT_EQ(errors(), "");
    }
}
