// What a task waiting on widget handles receives, and what dulo.describe
// answers for a widget.

#include "script_screen.h"

#include "core/timer.h"
#include "toolkit/cartoon.h"

#include <OGRE/Overlay/OgreOverlayContainer.h>

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The screen of every case, in reference pixels (the window is 1200 high):
// an image and a button, a card and an achievement tile, and the kinds that
// report nothing; `names` tells the handles apart.
const char* const scene = R"(
    local function at(x, y) return {0, 0, 0, x}, {0, 0, 0, y} end
    local function make(fields, x, y)
        fields.x, fields.y = at(x, y)
        return dulo.create_widget(fields)
    end
    pic = make({"image", "pic", base = "test/wide"}, 100, 100)
    go = make({"button", "go", base = "ui/auto/button"}, 400, 100)
    card = make({"card", "card", base = "card/auto/card_base", image = "card/auto/picture_hills",
                 border = "card/auto/card_border", w = 204, h = 272}, 700, 100)
    tile = make({"achievement", "tile", base = "card/auto/card_base", title = "T", w = 200, h = 100}, 1000, 100)
    box = make({"container", "box", w = 100, h = 100}, 100, 300)
    label = make({"text", "label", text = "Words", size = 24, w = 300, h = 100}, 400, 300)
    entry = make({"text_entry", "entry", text = "abc", size = 24, w = 300, h = 40}, 100, 500)
    names = {[pic] = "pic", [go] = "go", [card] = "card", [tile] = "tile", [box] = "box", [label] = "label",
             [entry] = "entry"}
)";

// Points inside the widgets of the scene, and one on no widget.
const std::map<std::string, std::pair<unsigned, unsigned>> points = {
    {"pic", {150, 120}},  {"go", {450, 120}},    {"card", {750, 300}},  {"tile", {1050, 150}},
    {"box", {150, 350}},  {"label", {450, 310}}, {"entry", {150, 510}}, {"nowhere", {900, 900}},
};

// Pointer input written as steps "over X", "press X", "release X" and
// "click X" (over, press and release), separated by ", ".
std::vector<pointer> input(const std::string& steps)
{
    std::vector<pointer> events;
    std::istringstream words(steps);
    std::string action, place;
    while (words >> action >> place) {
        if (place.back() == ',')
            place.pop_back();
        const auto [x, y] = points.at(place);
        if (action == "over" || action == "click")
            events.push_back({pointer::move, x, y});
        if (action == "press" || action == "click")
            events.push_back({pointer::press, x, y});
        if (action == "release" || action == "click")
            events.push_back({pointer::release, x, y});
    }
    return events;
}

struct EventCase {
    const char* name;
    // The handles waited on, as a Lua argument list.
    const char* waits;
    // Input of the frame before the wait begins.
    const char* before;
    // A widget (by its global) blocked before the wait begins, or after it began.
    const char* blocked_before;
    const char* blocked_after;
    // Input of the frame after the wait began.
    const char* during;
    // The events the task woke with in that frame; "nil" when it still waits.
    const char* received;
};

void PrintTo(const EventCase& c, std::ostream* out)
{
    *out << c.name;
}

const EventCase event_cases[] = {
    {"CrossedAndClickedInOrder", "pic, go", "", nullptr, nullptr, "over pic, click go",
     "pic entered, pic left, go entered, go clicked"},
    {"ImageClicked", "pic", "", nullptr, nullptr, "click pic", "pic entered, pic clicked"},
    {"ClickBeforeTheWaitIsLost", "go", "click go", nullptr, nullptr, "over nowhere", "go left"},
    {"PressReleasedElsewhere", "go", "", nullptr, nullptr, "over go, press go, over nowhere, release nowhere",
     "go entered, go left"},
    {"BlockedImageReportsNothing", "pic, go", "", nullptr, "pic", "click pic, over go", "go entered"},
    {"ImageBlockedBeforeTheWaitReportsNothing", "pic, go", "", "pic", nullptr, "click pic, over go", "go entered"},
    {"BlockedButtonStillHovers", "go", "", nullptr, "go", "click go, over nowhere", "go entered, go left"},
    {"CardReportsAsAButton", "card", "", nullptr, nullptr, "click card, over nowhere",
     "card entered, card clicked, card left"},
    {"TileReportsOnlyClicks", "tile", "", nullptr, nullptr, "click tile, over nowhere", "tile clicked"},
    {"SilentKindsNeverWake", "box, label, entry, pic", "", nullptr, nullptr,
     "click box, over label, click entry, over pic", "pic entered"},
    {"NoEventNoWake", "pic, go", "", nullptr, nullptr, "over nowhere", "nil"},
};

class WidgetEvents : public ScriptScreen, public ::testing::WithParamInterface<EventCase> {};

} // namespace

TEST_P(WidgetEvents, TheTaskWakesInTheFrameOfTheEvents)
{
    const EventCase& c = GetParam();
    run(scene);
    ASSERT_EQ(errors(), "");
    frame(input(c.before));
    if (c.blocked_before)
        run(std::string("toolkit.block(") + c.blocked_before + ")");
    run(std::string("local got = {} for _, e in ipairs(dulo.wait_on2(") + c.waits +
        ")) do got[#got + 1] = names[e.handle] .. ' ' .. e.signal end received = table.concat(got, ', ')");
    if (c.blocked_after)
        run(std::string("toolkit.block(") + c.blocked_after + ")");
    frame(input(c.during));
    EXPECT_EQ(global("received"), c.received);
    EXPECT_EQ(errors().find("Task Error"), std::string::npos) << errors();
}

INSTANTIATE_TEST_SUITE_P(Sequences, WidgetEvents, ::testing::ValuesIn(event_cases),
                         [](const ::testing::TestParamInfo<EventCase>& info) { return info.param.name; });

using ScriptWidgets = ScriptScreen;

// A widget waited on again reports again; what it did between the two waits
// is lost.
TEST_F(ScriptWidgets, WidgetWaitedOnAgainReportsAgain)
{
    run(scene);
    ASSERT_EQ(errors(), "");
    run("first = dulo.wait_on2(go)[1].signal dulo.yield() second = dulo.wait_on2(go)[1].signal");
    frame(input("over go"));
    EXPECT_EQ(global("first"), "entered");
    frame(input("click go"));
    EXPECT_EQ(global("second"), "nil");
    frame(input("over nowhere"));
    EXPECT_EQ(global("second"), "left");
    EXPECT_EQ(errors(), "");
}

TEST_F(ScriptWidgets, CartoonPastItsLastLoopWakesItsWaiterInTheNextFrame)
{
    timer::HeldClock clock;
    const double frame_time = 1.5 * Toolkit::Cartoon::frame_rate;
    run(R"(film = dulo.create_widget{"cartoon", "film", base = "test/wide", inserts = {}, loop_count = 1,
                                     x = {0, 0, 0, 0}, y = {0, 0, 0, 0}})");
    ASSERT_EQ(errors(), "");
    auto& cartoon = dynamic_cast<Toolkit::Cartoon&>(widget("film"));
    // Its one frame plays once at the cartoon's frame rate.
    clock.advance(frame_time);
    frame();
    ASSERT_EQ(cartoon.loops_left, 0u);
    run("local events = dulo.wait_on2(film) received = #events .. ' ' .. events[1].signal");
    EXPECT_EQ(global("received"), "nil");
    clock.advance(frame_time);
    frame();
    EXPECT_EQ(global("received"), "1 finished");
}

TEST_F(ScriptWidgets, DescribeReportsTheElementInFractions)
{
    run(R"(
        entry = dulo.create_widget{"text_entry", "entry", text = "abc", size = 24, max_length = 12,
                                   is_key_entry = true, w = 300, h = 40, x = {0, 0, 0, 400}, y = {0, 0, 0, 300}}
        pic = dulo.create_widget{"image", "pic", base = "test/wide", x = {0, 0, 0, 800}, y = {0, 0, 0, 600}}
        local function count(t) local n = 0 for _ in pairs(t) do n = n + 1 end return n end
        local e, p = dulo.describe(entry), dulo.describe(pic)
        entry_keys, pic_keys = count(e), count(p)
        entry_line = string.format("%s %d %s %s", e.name, e["max length"], e.text, tostring(e.is_key))
        pic_line = string.format("%s %s %.17g %.17g %.17g %.17g", p.handle == pic and "same" or "other", p.name,
                                 p.x, p.y, p.w, p.h))");
    ASSERT_EQ(errors(), "");
    EXPECT_EQ(global("entry_keys"), "9");
    EXPECT_EQ(global("pic_keys"), "6");
    const std::string entry_name = widget("entry").container->getName();
    const std::string pic_name = widget("pic").container->getName();
    EXPECT_EQ(global("entry_line"), entry_name + " 12 abc true");
    // Before the first frame, from the element's pixels: 800 / 1600, 600 /
    // 1200, then the texture's 240 x 60 over the height.
    EXPECT_EQ(global("pic_line"), "same " + pic_name + " 0.5 0.5 0.20000000000000001 0.050000000000000003");
}
