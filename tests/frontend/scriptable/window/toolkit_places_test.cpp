// The `toolkit` module: positions, inspection and containers.

#include "script_screen.h"

#include "support/test_support.h"

#include <OGRE/Overlay/OgreOverlay.h>
#include <OGRE/Overlay/OgreOverlayContainer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Renders a position array "{a, anchor, ra, offset}" with the anchor as
// "anchor" when it is the global `anchor`'s handle.
const char* const render = R"(
    local function render(p)
        local parts = {}
        for i, v in ipairs(p) do
            parts[i] = (i == 2 and v ~= 0 and v == anchor) and "anchor" or string.format("%g", v)
        end
        return "{" .. table.concat(parts, ", ") .. "}"
    end
)";

using ToolkitPlaces = ScriptScreen;

// Passes 768 to the screen; the screen-info test below shows this gives a 1024 x 768 render
// target.
class ToolkitPlaces768 : public ScriptScreen {
protected:
    ToolkitPlaces768() : ScriptScreen(768) {}
};

} // namespace

// Each case reads back a new image's position through render, then sets that same position again.
// It checks that describe's x and y did not change, so get_position answers what set_position
// takes for these arrays.
TEST_F(ToolkitPlaces, PositionsComeBackAsTheyWereMade)
{
    // The anchor gives the second element of an array a real widget handle, which render prints as
    // "anchor".
    run("anchor = dulo.create_widget{'container', 'anchor', w = 100, h = 100, x = {0, 0, 0, 500}, y = {0, 0, 0, 300}}");
    struct Case {
        const char* x;
        const char* y;
        const char* read;
    };
    const Case cases[] = {
        {"{0.5, 0, 0.5, 600}", "{0, 0, 0, 20}", "{0.5, 0, 0.5, 600} {0, 0, 0, 20}"},
        {"{1, anchor, 0, -10}", "{0, anchor, 1, 0}", "{1, anchor, 0, -10} {0, anchor, 1, 0}"},
        // Short arrays: the missing elements are 0.
        {"{0.5}", "{}", "{0.5, 0, 0, 0} {0, 0, 0, 0}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // moved compares describe before and after set_position. It is false only when setting the
        // read-back arrays leaves the placement as it was.
        run(std::string(render) + "h = dulo.create_widget{'image', 'pic', base = 'test/wide', x = " + c.x +
            ", y = " + c.y + "} local p = toolkit.get_position(h) read = render(p.x) .. ' ' .. render(p.y)" +
            " before = {toolkit.describe(h).x, toolkit.describe(h).y} toolkit.set_position(h, p.x, p.y)" +
            " moved = toolkit.describe(h).x ~= before[1] or toolkit.describe(h).y ~= before[2]");
        EXPECT_EQ(global("read"), c.read);
        EXPECT_EQ(global("moved"), "false");
    }
    EXPECT_EQ(errors(), "");
}

// Each refused call must leave the image's left edge where it was. other is a handle that exists
// but belongs to a plain waitable, not a widget.
TEST_F(ToolkitPlaces, BadPositionsMoveNothing)
{
    const std::string other = std::to_string(waits->add_waitable(std::make_shared<PlainWaitable>()));
    run("h = dulo.create_widget{'image', 'pic', base = 'test/wide', x = {0, 0, 0, 100}, y = {0, 0, 0, 100}}");
    const float left = widget("h").container->getLeft();
    const std::pair<std::string, std::string> cases[] = {
        {"toolkit.set_position(h, {0, 0, 0, 50, 'more'}, {0})", "bad position value?: expected number, got string"},
        {"toolkit.set_position(h, {0}, 5)", "Not a table!: expected table, got number"},
        {"toolkit.set_position(h, {0}, {0, " + other + "})", "Handle " + other + " was not a widget"},
    };
    for (const auto& [call, message] : cases) {
        SCOPED_TRACE(call);
        const std::string raised = error_of(call);
        // Only the end of the message is compared, because the raised text carries more in front.
        // min keeps substr in range when the text is shorter than the message.
        EXPECT_EQ(raised.substr(raised.size() - std::min(raised.size(), message.size())), message) << raised;
        EXPECT_FLOAT_EQ(widget("h").container->getLeft(), left);
    }
    EXPECT_EQ(errors(), "");
    // An anchor that names nothing is an engine error inside the call: it
    // ends the task, and a protected call sees a failed call.
    run("ok = pcall(toolkit.set_position, h, {0, 999999}, {0})");
    EXPECT_EQ(global("ok"), "false");
    // The error ends the chunk, so the assignment after the call never runs.
    run("reached = false toolkit.set_position(h, {0, 999999}, {0}) reached = true");
    EXPECT_EQ(global("reached"), "false");
    // rfind from 0 is a prefix test: the log must begin with this task error.
    EXPECT_EQ(errors().rfind("Task Error: [no error message; C++ exception thrown?]\n", 0), 0u) << errors();
    EXPECT_FLOAT_EQ(widget("h").container->getLeft(), left);
}

// An anchor is still found when its layer is hidden. Once the anchor is destroyed, reading the
// position fails with the anchor's element name.
TEST_F(ToolkitPlaces, AnAnchorIsFoundOnAHiddenLayerAndReportedWhenGone)
{
    run(R"(anchor = dulo.create_widget{"container", "anchor", w = 10, h = 10, x = {0}, y = {0}, z = 3}
           h = dulo.create_widget{"image", "pic", base = "test/wide", x = {0, anchor, 1, 0}, y = {0}})");
    widget("anchor").layer->hide();
    run(std::string(render) + "read = render(toolkit.get_position(h).x)");
    EXPECT_EQ(global("read"), "{0, anchor, 1, 0}");
    // The name is taken before destroy, while widget() can still find the anchor.
    const std::string name = widget("anchor").container->getName();
    run("dulo.destroy(anchor)");
    const std::string raised = error_of("toolkit.get_position(h)");
    const std::string message = "No known widget called: " + name;
    EXPECT_EQ(raised.substr(raised.size() - std::min(raised.size(), message.size())), message) << raised;
}

// describe gives sizes over the screen height and places over each axis: 300 / 1200 = 0.25, 150 /
// 1200 = 0.125, 400 / 1600 = 0.25 and 600 / 1200 = 0.5.
TEST_F(ToolkitPlaces, InspectionReportsTheWidgetAndTheScreen)
{
    run(R"(h = dulo.create_widget{"container", "box", w = 300, h = 150, x = {0, 0, 0, 400}, y = {0, 0, 0, 600}}
           local d = toolkit.describe(h)
           described = string.format("%g %g %g %g %s %s", d.w, d.h, d.x, d.y, tostring(d.handle == h), d.name)
           specification = toolkit.get_specification(h)
           local s = toolkit.get_screen_info()
           screen = string.format("%.0f %.0f %.0f %.0f %.0f %.0f %.0f %.0f", s.x, s.y, s.render_target_width,
                                  s.render_target_height, s.w, s.h, s.depth, s.handle))");
    ASSERT_EQ(errors(), "");
    Toolkit::Widget& box = widget("h");
    EXPECT_EQ(global("described"), "0.25 0.125 0.25 0.5 true " + box.container->getName());
    // get_specification answers the widget's own text with a header line before it and a newline
    // after it.
    EXPECT_EQ(global("specification"), "specification:\n" + box.get_specification() + "\n");
    // The window's colour depth: 8 bits each of red, green and blue.
    EXPECT_EQ(global("screen"), "0 0 1600 1200 1600 1200 24 0");
}

// The render target follows the window at 1024 x 768, while w and h stay at the 1600 x 1200
// reference size.
TEST_F(ToolkitPlaces768, TheScreenIsReportedInItsPixelsAndTheReferenceSize)
{
    run(R"(local s = toolkit.get_screen_info()
           screen = string.format("%g %g %g %g %g", s.render_target_width, s.render_target_height, s.w, s.h,
                                  s.depth))");
    EXPECT_EQ(global("screen"), "1024 768 1600 1200 32");
}

// Names come one per layer, after its z: the image's tk/0 and the container's tk/5. The tooltip
// adds tk/640 and counts as a widget until it is cleared.
TEST_F(ToolkitPlaces, CountAndLayersFollowWidgetsAndTheTooltip)
{
    run(R"(h = dulo.create_widget{"image", "pic", base = "test/wide", x = {0, 0, 0, 100}, y = {0, 0, 0, 100}}
           dulo.create_widget{"container", "high", w = 10, h = 10, x = {0}, y = {0}, z = 5}
           toolkit.set_tooltip(h, "tip", 0)
           count, names = toolkit.get_widget_count(), table.concat(toolkit.get_widget_names(), " "))");
    EXPECT_EQ(global("count"), "2");
    EXPECT_EQ(global("names"), "tk/0 tk/5");
    // The pointer at (150, 120) is inside the image, which spans (100, 100) to (340, 160), and a
    // delay of 0 shows the tooltip in this frame.
    frame({{pointer::move, 150, 120}});
    run("count, names = toolkit.get_widget_count(), table.concat(toolkit.get_widget_names(), ' ')");
    EXPECT_EQ(global("count"), "3");
    EXPECT_EQ(global("names"), "tk/0 tk/5 tk/640");
    // Clearing the current widget also removes the tooltip and leaves the manager's current_widget
    // empty.
    run("toolkit.clear_current_widget() count = toolkit.get_widget_count()");
    EXPECT_EQ(global("count"), "2");
    EXPECT_FALSE(screen.manager.current_widget);
}

// Children are kept in order, duplicates included. destroy drops b, and after c is added
// remove_from_container drops one of the two a's, leaving "a c".
TEST_F(ToolkitPlaces, ContainersListTheirChildren)
{
    run(R"(
        group = dulo.create_widget{"container", "group", w = 400, h = 400, x = {0}, y = {0}}
        local function make(name) return dulo.create_widget{"container", name, w = 10, h = 10, x = {0}, y = {0}} end
        a, b, c = make("a"), make("b"), make("c")
        names = {[a] = "a", [b] = "b", [c] = "c"}
        function children()
            local list = {}
            for i, h in ipairs(toolkit.get_container_children(group)) do list[i] = names[h] end
            return table.concat(list, " ")
        end
        toolkit.add_to_container(group, {a, b, a})
        listed = children())");
    EXPECT_EQ(global("listed"), "a b a");
    run("dulo.destroy(b) listed = children()");
    EXPECT_EQ(global("listed"), "a a");
    run("toolkit.add_to_container(group, {c}) toolkit.remove_from_container(group, {a}) listed = children()");
    EXPECT_EQ(global("listed"), "a c");
    // A bad handle stops the walk; the children before it stay added.
    EXPECT_NE(error_of("toolkit.add_to_container(group, {c, 'x', a})").find("bad handle value?"), std::string::npos);
    // c went in before the walk met 'x', and the a after it did not, so the list is "a c c".
    run("listed = children()");
    EXPECT_EQ(global("listed"), "a c c");
    // clear_container empties the list.
    run("toolkit.clear_container(group) listed = children()");
    EXPECT_EQ(global("listed"), "");
    EXPECT_EQ(errors(), "");
}

// On a widget that is not a container, each function logs a line and returns no values, so the
// four counts add to 0. A child on a hidden layer is skipped with a log line, whereas get_position
// still finds an anchor on a hidden layer.
TEST_F(ToolkitPlaces, ContainerFunctionsWarnOnOtherKindsAndSkipChildrenThatCannotBeFound)
{
    ClogCapture clog;
    run(R"(
        pic = dulo.create_widget{"image", "pic", base = "test/wide", x = {0}, y = {0}}
        group = dulo.create_widget{"container", "group", w = 400, h = 400, x = {0}, y = {0}}
        hidden = dulo.create_widget{"container", "hidden", w = 10, h = 10, x = {0}, y = {0}, z = 7}
        results = select("#", toolkit.add_to_container(pic, "anything")) + select("#", toolkit.clear_container(pic))
                  + select("#", toolkit.remove_from_container(pic)) + select("#", toolkit.get_container_children(pic))
        toolkit.add_to_container(group, {hidden}))");
    // The layer is hidden after the child was added, so the child is in the group's list but
    // cannot be looked up.
    widget("hidden").layer->hide();
    run("listed = #toolkit.get_container_children(group)");
    EXPECT_EQ(global("results"), "0");
    EXPECT_EQ(global("listed"), "0");
    const std::string text = clog.text();
    for (const char* line : {"(add_to_container)\tparent widget is not of type Toolkit::Container!\n",
                             "(clear_container)\tparent widget is not of type Toolkit::Container!\n",
                             "(remove_from_container)\tparent widget is not of type Toolkit::Container!\n",
                             "(get_container_children)\twidget is not of type Toolkit::Container!\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << text;
    EXPECT_NE(text.find("(get_container_children)\tNo known widget called: " + widget("hidden").container->getName()),
              std::string::npos)
        << text;
    EXPECT_EQ(errors(), "");
}
