// The interface manager: layers, adding and removing widgets, finding them by
// element name, and the texture lookup.

#include "toolkit_support.h"

#include "support/test_support.h"
#include "toolkit/materials.h"

#include <OGRE/OgreTextureUnitState.h>
#include <OGRE/Overlay/OgreOverlay.h>
#include <OGRE/Overlay/OgreOverlayContainer.h>
#include <OGRE/Overlay/OgreOverlayManager.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using toolkit_test::count_of;
using toolkit_test::Probe;
using toolkit_test::Screen;

namespace {

// Shorthand for the engine's overlay registry. The tests query it directly to see which layer
// overlays and elements the manager created or took down.
Ogre::OverlayManager& overlays()
{
    return Ogre::OverlayManager::getSingleton();
}

} // namespace

// Each case passes either a null widget or a z above 640 and expects the exact runtime_error text.
// The null check wins over the z check: z 700 with a null widget reports the null pointer, not the
// limit.
TEST(ManagerAdd, BadArgumentsChangeNothing)
{
    struct Case {
        bool null_widget;
        unsigned z;
        const char* message;
    };
    const Case cases[] = {
        {true, 700, "Toolkit::Manager::add(): Widget pointer is NULL!"},
        {true, 0, "Toolkit::Manager::add(): Widget pointer is NULL!"},
        {false, 641, "Toolkit::Manager::add(): z is not allowed to be higher than 640!"},
        {false, 4000000000u, "Toolkit::Manager::add(): z is not allowed to be higher than 640!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        ClogCapture log;
        // A fresh Screen for each case, so a layer left over from one case cannot hide a failure
        // in another.
        Screen screen;
        Probe probe(screen.manager, 0.1, 0.1);
        try {
            screen.manager.add(c.null_widget ? nullptr : &probe, c.z);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // Nothing may change after the throw: no layer names, a widget count of zero, no overlay
        // called "tk/<z>", and no layer pointer set on the widget.
        EXPECT_TRUE(screen.manager.get_widget_names().empty());
        EXPECT_EQ(screen.manager.widget_count, 0u);
        EXPECT_EQ(overlays().getByName("tk/" + std::to_string(c.z)), nullptr);
        EXPECT_EQ(probe.layer, nullptr);
    }
}

// Two widgets on z 640 must share the one overlay "tk/640", made on first use. Its z order equals
// the layer number, and it comes with a Panel element of the same name.
TEST(ManagerAdd, LayersAreMadeOnceAndListedAscending)
{
    Screen screen;
    using toolkit_test::on_layer;
    Probe top(screen.manager, 0.1, 0.1, "", on_layer(640), on_layer(640));
    Probe second(screen.manager, 0.1, 0.1, "", on_layer(640), on_layer(640));
    Probe low(screen.manager, 0.1, 0.1, "", on_layer(3), on_layer(3));
    screen.manager.add(&top, 640);
    Ogre::Overlay* layer = overlays().getByName("tk/640");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getZOrder(), 640);
    EXPECT_EQ(top.layer, layer);
    ASSERT_TRUE(overlays().hasOverlayElement("tk/640"));
    const Ogre::OverlayElement* panel = overlays().getOverlayElement("tk/640");
    EXPECT_EQ(panel->getTypeName(), "Panel");
    EXPECT_EQ(panel->getWidth(), 1600);
    EXPECT_EQ(panel->getHeight(), 1200);

    screen.manager.add(&second, 640);
    EXPECT_EQ(second.layer, layer);
    screen.manager.add(&low, 3);
    // Names are listed in ascending order, "tk/3" before "tk/640", although layer 640 was made
    // first.
    EXPECT_EQ(screen.manager.get_widget_names(), (std::vector<std::string>{"tk/3", "tk/640"}));
    EXPECT_EQ(screen.manager.widget_count, 3u);
    EXPECT_EQ(layer->get2DElements().size(), 3u);
}

// The container is named "tk/probe_" plus the handle. Right after construction,
// Widget::next_handle equals the handle just given out, and the next probe gets one more.
TEST(ManagerAdd, ElementNamesCarryIncreasingHandles)
{
    Screen screen;
    Probe first(screen.manager, 0.1, 0.1);
    EXPECT_EQ(first.handle, Toolkit::Widget::next_handle);
    EXPECT_EQ(first.container->getName(), "tk/probe_" + std::to_string(first.handle));
    EXPECT_EQ(first.container->getTypeName(), "BorderPanel");
    Probe next(screen.manager, 0.1, 0.1);
    EXPECT_EQ(next.handle, first.handle + 1);
    EXPECT_EQ(first.type, "widget");
    EXPECT_EQ(first.cursor_type, "widget");
}

TEST(ManagerFind, WidgetsAreFoundOnVisibleLayersOnly)
{
    Screen screen;
    // An empty manager finds nothing for any name, the empty string included.
    for (const char* name : {"tk/probe_1", "tk/0", ""})
        EXPECT_EQ(screen.manager.get_widget(name), nullptr) << name;

    Probe low(screen.manager, 0.1, 0.1), high(screen.manager, 0.1, 0.1);
    const std::string low_name = low.container->getName(), high_name = high.container->getName();
    Ogre::OverlayElement* inner = overlays().createOverlayElement("Panel", low_name + "/inner");
    low.container->addChild(inner);
    screen.manager.add(&low, 0);
    screen.manager.add(&high, 7);
    // Only a widget's own container name matches. The layer panel "tk/0", a child element's name
    // and the name cut short by one character all give null.
    EXPECT_EQ(screen.manager.get_widget(low_name), &low);
    EXPECT_EQ(screen.manager.get_widget(high_name), &high);
    EXPECT_EQ(screen.manager.get_widget("tk/0"), nullptr);
    EXPECT_EQ(screen.manager.get_widget(low_name + "/inner"), nullptr);
    EXPECT_EQ(screen.manager.get_widget(low_name.substr(0, low_name.size() - 1)), nullptr);

    // Hiding the widget itself does not stop the lookup; only the visibility of its layer does.
    low.make_hidden(true);
    EXPECT_EQ(screen.manager.get_widget(low_name), &low);

    // Hiding the manager hides every layer, so neither widget is found.
    screen.manager.set_visible(false);
    EXPECT_EQ(screen.manager.get_widget(low_name), nullptr);
    EXPECT_EQ(screen.manager.get_widget(high_name), nullptr);

    // Adding shows the widget's own layer only.
    Probe late(screen.manager, 0.1, 0.1);
    screen.manager.add(&late, 7);
    // high shares layer 7 with late, so it can be found again after late is added, while low on
    // layer 0 stays hidden.
    EXPECT_EQ(screen.manager.get_widget(high_name), &high);
    EXPECT_EQ(screen.manager.get_widget(late.container->getName()), &late);
    EXPECT_EQ(screen.manager.get_widget(low_name), nullptr);
    EXPECT_FALSE(overlays().getByName("tk/0")->isVisible());

    screen.manager.set_visible(true);
    // Showing the manager again makes layer 0 searchable once more.
    EXPECT_EQ(screen.manager.get_widget(low_name), &low);
}

// widget_named is a static lookup. It finds a widget before it is added and on a hidden layer,
// never returns a layer's panel, and returns null once the widget is destroyed.
TEST(ManagerFind, ByNameWidgetsAreFoundOnHiddenLayersToo)
{
    Screen screen;
    auto probe = std::make_unique<Probe>(screen.manager, 0.1, 0.1);
    const std::string name = probe->container->getName();
    EXPECT_EQ(Toolkit::Manager::widget_named(name), probe.get()) << "before it is added";
    screen.manager.add(probe.get(), 0);
    screen.manager.set_visible(false);
    EXPECT_EQ(Toolkit::Manager::widget_named(name), probe.get());
    EXPECT_EQ(Toolkit::Manager::widget_named("tk/0"), nullptr) << "a layer's panel is no widget";
    probe.reset();
    EXPECT_EQ(Toolkit::Manager::widget_named(name), nullptr);
}

// A widget that was never added still cleans up when destroyed. It logs "widget missing overlay"
// once, fires removed, and destroys its container and the child element. It leaves the count of
// the added widget at 1.
TEST(ManagerRemove, NeverAddedWidgetIsTakenDownWithoutCounting)
{
    Screen screen;
    Probe counted(screen.manager, 0.1, 0.1);
    screen.manager.add(&counted, 0);
    // The capture starts after counted is added, so only the stray's destruction is logged into
    // it.
    ClogCapture log;
    std::string name, inner_name;
    int removed = 0;
    {
        Probe stray(screen.manager, 0.1, 0.1);
        name = stray.container->getName();
        inner_name = name + "/inner";
        stray.container->addChild(overlays().createOverlayElement("Panel", inner_name));
        stray.removed.connect([&removed] { ++removed; });
    }
    EXPECT_EQ(count_of(log.text(), "widget missing overlay"), 1u);
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(overlays().hasOverlayElement(name));
    EXPECT_FALSE(overlays().hasOverlayElement(inner_name));
    EXPECT_EQ(screen.manager.widget_count, 1u);
}

// Destroying an added widget fires removed once, even while blocked, and clears current_widget
// because it pointed at that widget. It also lowers the count and destroys the container with
// every nested element, and it logs nothing.
TEST(ManagerRemove, AddedWidgetLeavesNoElement)
{
    Screen screen;
    ClogCapture log;
    auto probe = std::make_unique<Probe>(screen.manager, 0.1, 0.1, "", toolkit_test::on_layer(2),
                                         toolkit_test::on_layer(2));
    const std::string name = probe->container->getName();
    Ogre::OverlayContainer* inner =
        static_cast<Ogre::OverlayContainer*>(overlays().createOverlayElement("Panel", name + "/inner"));
    inner->addChild(overlays().createOverlayElement("Panel", name + "/inner/deep"));
    probe->container->addChild(inner);
    screen.manager.add(probe.get(), 2);
    screen.manager.current_widget = probe.get();
    int removed = 0;
    probe->removed.connect([&removed] { ++removed; });
    probe->block(true);
    probe.reset();

    EXPECT_EQ(removed, 1);
    EXPECT_EQ(screen.manager.current_widget, nullptr);
    EXPECT_EQ(screen.manager.widget_count, 0u);
    for (const std::string& gone : {name, name + "/inner", name + "/inner/deep"})
        EXPECT_FALSE(overlays().hasOverlayElement(gone)) << gone;
    // The layer overlay outlives its only widget.
    EXPECT_EQ(overlays().getByName("tk/2")->get2DElements().size(), 1u);
    EXPECT_EQ(log.text(), "");
}

// Destroying the Screen takes down its layer overlays and their panels. A second Screen can then
// make "tk/9" again without a name clash.
TEST(ManagerLifetime, DestructionTakesTheLayersDown)
{
    {
        Screen screen;
        Probe probe(screen.manager, 0.1, 0.1, "", toolkit_test::on_layer(9), toolkit_test::on_layer(9));
        screen.manager.add(&probe, 9);
    }
    EXPECT_EQ(overlays().getByName("tk/9"), nullptr);
    EXPECT_FALSE(overlays().hasOverlayElement("tk/9"));
    // The same name can be used again.
    Screen again;
    Probe probe(again.manager, 0.1, 0.1, "", toolkit_test::on_layer(9), toolkit_test::on_layer(9));
    again.manager.add(&probe, 9);
    EXPECT_EQ(again.manager.get_widget_names(), std::vector<std::string>{"tk/9"});
}

// The size and colour depth of the window and of render textures; the
// window's depth is that of its 8-bit red, green and blue, not whatever the
// engine's GL window left in its own depth field.
TEST(ManagerMetrics, TheTargetsSizeAndTheBitsOfItsPixelFormat)
{
    struct Case {
        unsigned target;
        unsigned width, height, depth;
    };
    const Case cases[] = {{1200, 1600, 1200, 24}, {768, 1024, 768, 32}, {600, 800, 600, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        Screen screen(c.target);
        // The outputs start at 1, so a field the call fails to write shows up as a mismatch.
        unsigned width = 1, height = 1, depth = 1;
        screen.manager.get_render_target_metrics(width, height, depth);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(depth, c.depth);
    }
}

// get_texture returns the texture of the material's first texture unit. An unknown material falls
// back to "ui/Damaged", which is 64 by 64. A material without a texture unit gives null.
TEST(ManagerTexture, FirstTextureUnitOrDamagedStandIn)
{
    struct Case {
        const char* material;
        unsigned width, height; // 0 x 0: no texture
    };
    const Case cases[] = {
        {"test/wide", 240, 60},
        {"no/such/material", 64, 64}, // "ui/Damaged"
        {"ui/Damaged", 64, 64},
        {"ui/auto/clear", 1, 1},       // loaded in the background
        {"ui/auto/Box_Black", 32, 32}, // loaded in the background
        {"test/bare", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.material);
        const Ogre::TexturePtr texture = Toolkit::get_texture(c.material);
        if (c.width == 0) {
            EXPECT_EQ(texture, nullptr);
            continue;
        }
        ASSERT_NE(texture, nullptr);
        // The texture must already be loaded on return, even for the interface materials loaded in
        // the background.
        EXPECT_TRUE(texture->isLoaded());
        EXPECT_EQ(texture->getWidth(), c.width);
        EXPECT_EQ(texture->getHeight(), c.height);
    }
}

// Reads the two interface images back pixel by pixel.
TEST(ManagerTexture, DemoImagesHaveTheirColours)
{
    // Fully transparent, and mostly opaque black.
    const std::vector<Ogre::ColourValue> clear = read_pixels(Toolkit::get_texture("ui/auto/clear"));
    ASSERT_FALSE(clear.empty());
    for (const Ogre::ColourValue& c : clear)
        EXPECT_EQ(c.a, 0.0f);
    std::size_t opaque = 0;
    const auto box = read_pixels(Toolkit::get_texture("ui/auto/Box_Black"));
    for (const Ogre::ColourValue& c : box) {
        EXPECT_EQ(c.r + c.g + c.b, 0.0f);
        // The comparison adds 0 or 1, so opaque equals the size only if every pixel has alpha
        // above 0.8.
        opaque += c.a > 0.8f;
    }
    EXPECT_EQ(opaque, box.size());
}
