// Containers: group moves, resizes and hiding, their children's lifetimes,
// and the lists they refuse.

#include "toolkit_support.h"

#include "support/test_support.h"
#include "toolkit/container.h"

#include <OGRE/Overlay/OgreOverlayContainer.h>

#include <gtest/gtest.h>

#include <memory>

using toolkit_test::on_screen;
using toolkit_test::Probe;
using toolkit_test::Screen;

namespace {

// A placed widget's element: left, top, width, height in pixels.
struct Box {
    // Pixel values read straight from the overlay element.
    double left, top, width, height;
};

Box box_of(const Toolkit::Widget& widget)
{
    const Ogre::OverlayContainer& element = *widget.container;
    return {element.getLeft(), element.getTop(), element.getWidth(), element.getHeight()};
}

// Lengths in reference pixels, on the 1200-pixel-high window.
double ref(double pixels)
{
    // For example, 300 pixels give 0.25.
    return pixels / 1200;
}

// An outer container listing a, b twice and an inner container, which lists
// the grandchild g; all on layer 0 of the window.
struct Group : Screen {
    // Every widget is registered with the manager before any container lists it by element name.
    Group()
    {
        for (Toolkit::Widget* widget : {static_cast<Toolkit::Widget*>(a.get()), static_cast<Toolkit::Widget*>(b.get()),
                                        static_cast<Toolkit::Widget*>(g.get()),
                                        static_cast<Toolkit::Widget*>(inner.get()),
                                        static_cast<Toolkit::Widget*>(outer.get())})
            manager.add(widget, 0);
        // b is listed twice on purpose, so that group moves and scales reach it twice.
        outer->add(name(*a));
        outer->add(name(*b));
        outer->add(name(*b));
        outer->add(name(*inner));
        inner->add(name(*g));
    }

    // The element name, which the lists use instead of the script label.
    static std::string name(const Toolkit::Widget& widget) { return widget.container->getName(); }

    std::unique_ptr<Probe> probe(double x, double y, double w, double h)
    {
        // Places a probe at pixel coordinates from the window's origin.
        return std::make_unique<Probe>(manager, ref(w), ref(h), "", on_screen(0, 0, ref(x)), on_screen(0, 0, ref(y)));
    }
    std::unique_ptr<Toolkit::Container> group(const std::string& label, double x, double y, double w, double h)
    {
        return std::make_unique<Toolkit::Container>(manager, label, on_screen(0, 0, ref(x)), on_screen(0, 0, ref(y)),
                                                    ref(w), ref(h), false);
    }

    std::unique_ptr<Probe> a = probe(100, 200, 100, 50);
    std::unique_ptr<Probe> b = probe(300, 200, 60, 40);
    std::unique_ptr<Probe> g = probe(550, 450, 30, 20);
    // The inner container covers 500 to 700 by 400 to 600, which holds g at (550, 450).
    std::unique_ptr<Toolkit::Container> inner = group("inner", 500, 400, 200, 200);
    std::unique_ptr<Toolkit::Container> outer = group("outer", 50, 100, 800, 600);
};

std::vector<std::string> names_of(const Toolkit::Container& group)
{
    std::vector<std::string> names;
    // Names in list order, with duplicates kept.
    for (const auto& child : group.children)
        names.push_back(child.name);
    return names;
}

} // namespace

TEST(Container, ConstructionSizesAndHides)
{
    Screen screen;
    Toolkit::Container shown(screen.manager, "box", on_screen(0, 0), on_screen(0, 0), 0.5, 0.25, false);
    Toolkit::Container hidden(screen.manager, "box", on_screen(0, 0), on_screen(0, 0), 0.5, 0.25, true);
    EXPECT_EQ(shown.type, "container");
    // 0.5 and 0.25 of the 1200-pixel window give 600 by 300.
    EXPECT_EQ(shown.pixel_width, 600u);
    EXPECT_EQ(shown.pixel_height, 300u);
    EXPECT_FALSE(shown.hidden);
    EXPECT_TRUE(hidden.hidden);
    // A container made hidden is also blocked.
    EXPECT_TRUE(hidden.blocked);
    EXPECT_TRUE(shown.children.empty());
}

TEST(Container, SetXAndSetYMoveEveryListedChildByTheSameDistance)
{
    Group group;
    const Box a = box_of(*group.a), b = box_of(*group.b), g = box_of(*group.g), inner = box_of(*group.inner),
              outer = box_of(*group.outer);
    // The move is the new left less the old, here 40, added to each child once for each time it is
    // listed.
    group.outer->set_x(outer.left + 40);
    EXPECT_DOUBLE_EQ(box_of(*group.outer).left, outer.left + 40);
    EXPECT_DOUBLE_EQ(box_of(*group.a).left, a.left + 40);
    EXPECT_DOUBLE_EQ(box_of(*group.b).left, b.left + 80) << "listed twice, moved twice";
    EXPECT_DOUBLE_EQ(box_of(*group.inner).left, inner.left + 40);
    EXPECT_DOUBLE_EQ(box_of(*group.g).left, g.left + 40) << "through the inner container";

    group.outer->set_y(outer.top - 30);
    EXPECT_DOUBLE_EQ(box_of(*group.outer).top, outer.top - 30);
    EXPECT_DOUBLE_EQ(box_of(*group.a).top, a.top - 30);
    EXPECT_DOUBLE_EQ(box_of(*group.b).top, b.top - 60);
    EXPECT_DOUBLE_EQ(box_of(*group.inner).top, inner.top - 30);
    EXPECT_DOUBLE_EQ(box_of(*group.g).top, g.top - 30);
    // Moving leaves sizes alone.
    EXPECT_DOUBLE_EQ(box_of(*group.a).width, a.width);
    EXPECT_DOUBLE_EQ(box_of(*group.a).height, a.height);
}

TEST(Container, DoublingTheHeightDoublesHeightsAndAbsoluteTops)
{
    Group group;
    const Box a = box_of(*group.a), b = box_of(*group.b), g = box_of(*group.g), inner = box_of(*group.inner);
    const double outer_vh = group.outer->vh;
    // Scaling is measured from the window's top, so tops double along with heights, while lefts
    // stay where they are.
    group.outer->set_vh(2 * outer_vh);
    EXPECT_DOUBLE_EQ(group.outer->vh, 2 * outer_vh);
    EXPECT_DOUBLE_EQ(box_of(*group.a).height, 2 * a.height);
    EXPECT_DOUBLE_EQ(box_of(*group.a).top, 2 * a.top);
    EXPECT_DOUBLE_EQ(box_of(*group.a).left, a.left);
    EXPECT_DOUBLE_EQ(box_of(*group.inner).height, 2 * inner.height);
    EXPECT_DOUBLE_EQ(box_of(*group.inner).top, 2 * inner.top);
    EXPECT_DOUBLE_EQ(box_of(*group.g).height, 2 * g.height) << "through the inner container";
    // Listed twice, scaled twice.
    EXPECT_DOUBLE_EQ(box_of(*group.b).height, 4 * b.height);
    EXPECT_DOUBLE_EQ(box_of(*group.b).top, 4 * b.top);
    // The container stores its own size; its caller sizes the element.
    EXPECT_EQ(group.outer->pixel_height, 600u);
}

TEST(Container, DoublingTheWidthDoublesWidthsAndKeepsLefts)
{
    Group group;
    const Box a = box_of(*group.a), b = box_of(*group.b), g = box_of(*group.g), inner = box_of(*group.inner);
    const double outer_vw = group.outer->vw;
    group.outer->set_vw(2 * outer_vw);
    EXPECT_DOUBLE_EQ(group.outer->vw, 2 * outer_vw);
    EXPECT_DOUBLE_EQ(box_of(*group.a).width, 2 * a.width);
    EXPECT_DOUBLE_EQ(box_of(*group.inner).width, 2 * inner.width);
    EXPECT_DOUBLE_EQ(box_of(*group.g).width, 2 * g.width);
    EXPECT_DOUBLE_EQ(box_of(*group.b).width, 4 * b.width);
    for (const auto& [widget, before] : {std::pair{group.a.get(), a}, std::pair{group.g.get(), g}})
        EXPECT_DOUBLE_EQ(box_of(*widget).left, before.left);
    EXPECT_DOUBLE_EQ(box_of(*group.a).height, a.height);
}

TEST(Container, AZeroSizeIsStoredAndLeavesTheChildrenAlone)
{
    Group group;
    const Box a = box_of(*group.a);
    const double a_vw = group.a->vw, a_vh = group.a->vh;
    // The sizes are zeroed directly, so set_vw and set_vh start from a stored size of zero.
    group.outer->vw = 0;
    group.outer->set_vw(0.5);
    group.outer->vh = 0;
    group.outer->set_vh(0.25);
    EXPECT_DOUBLE_EQ(group.outer->vw, 0.5);
    EXPECT_DOUBLE_EQ(group.outer->vh, 0.25);
    EXPECT_DOUBLE_EQ(group.a->vw, a_vw);
    EXPECT_DOUBLE_EQ(group.a->vh, a_vh);
    EXPECT_DOUBLE_EQ(box_of(*group.a).top, a.top);
    EXPECT_DOUBLE_EQ(box_of(*group.a).height, a.height);
}

TEST(Container, HidingPassesToEveryChild)
{
    Group group;
    const std::vector<Toolkit::Widget*> all{group.a.get(), group.b.get(), group.g.get(), group.inner.get(),
                                            group.outer.get()};
    // Hiding reaches g through inner, and each element's visibility follows its `hidden` flag.
    group.outer->make_hidden(true);
    for (Toolkit::Widget* widget : all) {
        EXPECT_TRUE(widget->hidden) << Group::name(*widget);
        EXPECT_FALSE(widget->container->isVisible()) << Group::name(*widget);
    }
    group.outer->make_hidden(false);
    for (Toolkit::Widget* widget : all) {
        EXPECT_FALSE(widget->hidden) << Group::name(*widget);
        EXPECT_TRUE(widget->container->isVisible()) << Group::name(*widget);
    }
}

TEST(Container, AnchoringAnewMovesOnlyTheContainer)
{
    Group group;
    const Box a = box_of(*group.a), g = box_of(*group.g), outer = box_of(*group.outer);
    group.outer->set_xpos(on_screen(0, 0, ref(300)));
    group.outer->set_ypos(on_screen(0, 0, ref(350)));
    // Recomputing the anchor places only the container; children keep their boxes.
    group.outer->calc_pos(false);
    EXPECT_DOUBLE_EQ(box_of(*group.outer).left, 300);
    EXPECT_DOUBLE_EQ(box_of(*group.outer).top, 350);
    EXPECT_NE(box_of(*group.outer).left, outer.left);
    EXPECT_DOUBLE_EQ(box_of(*group.a).left, a.left);
    EXPECT_DOUBLE_EQ(box_of(*group.a).top, a.top);
    EXPECT_DOUBLE_EQ(box_of(*group.g).left, g.left);
}

TEST(Container, AddAndRemoveByName)
{
    Group group;
    const std::string a = Group::name(*group.a), b = Group::name(*group.b), inner = Group::name(*group.inner);
    EXPECT_EQ(names_of(*group.outer), (std::vector<std::string>{a, b, b, inner}));

    // Unknown and unlisted names change nothing; the script name is not the
    // element name.
    for (const std::string& name : {std::string("tk/nothing_99"), std::string("probe"), std::string("tk/0")})
        group.outer->add(name);
    group.outer->remove("tk/nothing_99");
    // g is listed by inner, not by outer, so removing it from outer does nothing.
    group.outer->remove(Group::name(*group.g));
    EXPECT_EQ(names_of(*group.outer), (std::vector<std::string>{a, b, b, inner}));

    // One remove drops the first of two entries.
    group.outer->remove(b);
    EXPECT_EQ(names_of(*group.outer), (std::vector<std::string>{a, b, inner}));
}

TEST(Container, ADestroyedChildDropsOutOfTheList)
{
    Group group;
    const std::string a = Group::name(*group.a), inner = Group::name(*group.inner);
    // Destroying b drops both of its entries at once.
    group.b.reset();
    EXPECT_EQ(names_of(*group.outer), (std::vector<std::string>{a, inner})) << "both entries of b";
    group.g.reset();
    EXPECT_TRUE(group.inner->children.empty());
    const Box before = box_of(*group.a);
    // Moves still reach the children that are left.
    group.outer->set_x(box_of(*group.outer).left + 10);
    EXPECT_DOUBLE_EQ(box_of(*group.a).left, before.left + 10);
}

TEST(Container, DestroyingTheContainerLeavesItsChildren)
{
    Group group;
    const Box a = box_of(*group.a);
    // Children are neither destroyed, hidden nor moved with their container.
    group.outer.reset();
    EXPECT_TRUE(group.a->container->isVisible());
    EXPECT_DOUBLE_EQ(box_of(*group.a).left, a.left);
    EXPECT_EQ(group.manager.get_widget(Group::name(*group.a)), group.a.get());
    // The former children's removed signals no longer reach the dead container.
    group.a.reset();
    group.b.reset();
    group.inner.reset();
    // Only g is left, since it is the one widget not reset.
    EXPECT_EQ(group.manager.widget_count, 1u);
}

TEST(Container, AClearedListIgnoresFormerChildren)
{
    Group group;
    // Clearing the list by hand must also stop reactions to later removals: neither a's
    // destruction nor b's touches the list.
    group.outer->children.clear();
    group.a.reset();
    group.outer->add(Group::name(*group.inner));
    group.b.reset();
    EXPECT_EQ(names_of(*group.outer), std::vector<std::string>{Group::name(*group.inner)});
}

TEST(Container, NoContainerIsListedInsideItself)
{
    Group group;
    // deepest is listed by inner, which outer lists, making a chain of three.
    auto deepest = group.group("deepest", 600, 500, 50, 50);
    group.manager.add(deepest.get(), 0);
    group.inner->add(Group::name(*deepest));
    const auto outer_names = names_of(*group.outer), inner_names = names_of(*group.inner),
               deepest_names = names_of(*deepest);
    struct Case {
        Toolkit::Container* into;
        Toolkit::Container* listed;
    } cases[] = {
        {group.outer.get(), group.outer.get()},
        {group.inner.get(), group.outer.get()},
        {deepest.get(), group.outer.get()},
        {deepest.get(), group.inner.get()},
        {deepest.get(), deepest.get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Group::name(*c.listed) + " into " + Group::name(*c.into));
        ClogCapture log;
        c.into->add(Group::name(*c.listed));
        EXPECT_NE(log.text().find("refused to list container " + Group::name(*c.listed) + " inside itself"),
                  std::string::npos)
            << log.text();
    }
    // Refused adds leave every list unchanged.
    EXPECT_EQ(names_of(*group.outer), outer_names);
    EXPECT_EQ(names_of(*group.inner), inner_names);
    EXPECT_EQ(names_of(*deepest), deepest_names);

    // Every group operation still ends.
    const Box before = box_of(*deepest);
    // With no loops, a move and a hide from outer end, and they reach deepest through inner.
    group.outer->set_x(box_of(*group.outer).left + 5);
    group.outer->make_hidden(true);
    EXPECT_DOUBLE_EQ(box_of(*deepest).left, before.left + 5);
    EXPECT_TRUE(deepest->hidden);

    // A container may list another that is not its own ancestor.
    deepest->add(Group::name(*group.a));
    EXPECT_EQ(names_of(*deepest).size(), 1u);
}

TEST(Container, DebugText)
{
    Group group;
    const std::string text = group.outer->get_specification();
    EXPECT_EQ(text.rfind("dulo.create_widget{type='container'\nname='" + Group::name(*group.outer) + "'\n", 0), 0u)
        << text;
    // The text ends like a cartoon's, and children are not part of it.
    EXPECT_EQ(text.substr(text.size() - 4), "\n'}\n");
    EXPECT_EQ(text.find(Group::name(*group.a)), std::string::npos) << "no children listed";
}
