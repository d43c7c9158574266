// Hiding, blocking and fading widgets.

#include "toolkit/materials.h"
#include "toolkit_support.h"

#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreTextureUnitState.h>
#include <OGRE/Overlay/OgreOverlayContainer.h>
#include <OGRE/Overlay/OgreOverlayManager.h>

#include <gtest/gtest.h>

using toolkit_test::Probe;
using toolkit_test::Screen;

namespace {

// Counts the calls of a probe's own pressed handler and of an outsider's.
struct Listeners {
    // The own handler's connection is stored in pressed_connection, the one the probe's hiding and
    // blocking reach. The outsider's connection is kept nowhere, so it keeps counting throughout.
    explicit Listeners(Probe& probe)
    {
        probe.pressed_connection = probe.pressed.connect([this] { ++own; });
        probe.pressed.connect([this] { ++outside; });
    }
    int own = 0;
    int outside = 0;
};

} // namespace

// Hiding a locked, disabled probe blocks its own pressed handler and hides its container. Showing
// it again unblocks the handler and replays the lock state, then the enabled state, in that order.
TEST(WidgetHiding, ShowingRedrawsLockedThenEnabled)
{
    Screen screen;
    Probe probe(screen.manager, 0.1, 0.1);
    screen.manager.add(&probe, 0);
    Listeners listeners(probe);
    probe.lock(true);
    probe.enable(false);

    probe.make_hidden(true);
    EXPECT_TRUE(probe.hidden);
    EXPECT_TRUE(probe.blocked);
    EXPECT_FALSE(probe.container->isVisible());
    // While the probe is hidden, emitting reaches only the handler that is not held in
    // pressed_connection.
    probe.pressed.emit();
    EXPECT_EQ(listeners.own, 0);
    EXPECT_EQ(listeners.outside, 1);

    // The calls are cleared so the comparison sees only the ones that showing makes.
    probe.calls.clear();
    probe.make_hidden(false);
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"lock true", "enable false"}));
    EXPECT_FALSE(probe.hidden);
    EXPECT_FALSE(probe.blocked);
    EXPECT_TRUE(probe.container->isVisible());
    probe.pressed.emit();
    // Once unblocked, the own handler counts its first press.
    EXPECT_EQ(listeners.own, 1);
}

// Blocking stops the connections the probe keeps, pressed_connection and key_connection, while
// handlers connected elsewhere still run. The removed signal still fires once when the probe is
// destroyed at the end of the inner block.
TEST(WidgetBlocking, OnlyTheWidgetsOwnHandlersStop)
{
    Screen screen;
    int own = 0, outside = 0, removed = 0;
    {
        Probe probe(screen.manager, 0.1, 0.1);
        screen.manager.add(&probe, 0);
        probe.pressed_connection = probe.pressed.connect([&own] { ++own; });
        // An empty key handler, connected only so its connection's blocked state can be checked.
        probe.key_connection = probe.key.connect([](const OIS::KeyEvent&) {});
        probe.pressed.connect([&outside] { ++outside; });
        probe.removed.connect([&removed] { ++removed; });

        probe.block(true);
        EXPECT_TRUE(probe.blocked);
        EXPECT_TRUE(probe.key_connection.blocked());
        probe.pressed.emit();
        EXPECT_EQ(own, 0);
        EXPECT_EQ(outside, 1);

        probe.block(false);
        EXPECT_FALSE(probe.key_connection.blocked());
        probe.pressed.emit();
        EXPECT_EQ(own, 1);
        EXPECT_EQ(outside, 2);
        // The probe is left blocked, so the removed count below shows that destruction is not
        // silenced by blocking.
        probe.block(true);
    }
    EXPECT_EQ(removed, 1);
}

namespace {

// The fade settings of every texture unit of the material's first passes.
void expect_faded(const Ogre::MaterialPtr& material, double value)
{
    // Every technique is walked, but only pass 0 of each; a pass without texture units checks
    // nothing.
    for (Ogre::Technique* technique : material->getTechniques()) {
        for (Ogre::TextureUnitState* unit : technique->getPass(0)->getTextureUnitStates()) {
            const Ogre::LayerBlendModeEx& blend = unit->getAlphaBlendMode();
            EXPECT_EQ(blend.operation, Ogre::LBX_MODULATE);
            EXPECT_EQ(blend.source1, Ogre::LBS_MANUAL);
            EXPECT_EQ(blend.source2, Ogre::LBS_TEXTURE);
            // A fade of 0.25 expects a manual alpha of 0.75, multiplied by the texture's alpha.
            EXPECT_FLOAT_EQ(blend.alphaArg1, float(1.0 - value));
        }
    }
}

} // namespace

TEST(WidgetFading, FirstPassesOfTheContainerAndItsDescendantsFade)
{
    Screen screen;
    Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    Probe probe(screen.manager, 0.1, 0.1);
    const std::string base = probe.container->getName();
    // The clones are named after the container. own copies a material with at least two passes,
    // and its second pass is checked below.
    const auto own = Toolkit::clone_material("test/two_techniques", "fade/" + base, Toolkit::flip_none);
    const auto inner = Toolkit::clone_material("test/opaque_black", "fade/" + base + "/c", Toolkit::flip_none);
    const auto deep = Toolkit::clone_material("test/opaque_black", "fade/" + base + "/d", Toolkit::flip_none);
    probe.container->setMaterialName(own->getName());
    // The child and grandchild hang below the container only through addChild, so fading the
    // container must walk its descendants to reach inner and deep.
    auto* child = static_cast<Ogre::OverlayContainer*>(overlays.createOverlayElement("Panel", base + "/c"));
    auto* grandchild = static_cast<Ogre::OverlayContainer*>(overlays.createOverlayElement("Panel", base + "/c/d"));
    child->setMaterialName(inner->getName());
    grandchild->setMaterialName(deep->getName());
    child->addChild(grandchild);
    probe.container->addChild(child);

    // One fade of the container sets 0.25 on the first passes of all three materials.
    probe.set_transparency(probe.container, 0.25);
    for (const auto& material : {own, inner, deep}) {
        SCOPED_TRACE(material->getName());
        expect_faded(material, 0.25);
    }
    // The second pass is left alone.
    const Ogre::LayerBlendModeEx& second = own->getTechnique(0)->getPass(1)->getTextureUnitState(0)->getAlphaBlendMode();
    // source1 is still the texture, which shows that pass 1 got no manual alpha.
    EXPECT_EQ(second.source1, Ogre::LBS_TEXTURE);

    // A fade of the child alone leaves the container as it was.
    probe.set_transparency(child, 0.5);
    expect_faded(own, 0.25);
    expect_faded(inner, 0.5);
    expect_faded(deep, 0.5);
}

// The probe is drawn with an opaque black material, then again faded by 0.25. The red channel of
// one pixel is read each time, with a tolerance of 0.02.
TEST(WidgetFading, AFadedWidgetLetsTheBackgroundThrough)
{
    Screen screen(600);
    Probe probe(screen.manager, 1.0, 1.0);
    const auto material =
        Toolkit::clone_material("test/opaque_black", probe.clone_material_name("black"), Toolkit::flip_none);
    probe.container->setMaterialName(material->getName());
    screen.manager.add(&probe, 0);

    toolkit_test::render(screen.manager.render_target);
    // While the material is opaque black, red stays near 0.
    EXPECT_NEAR(toolkit_test::pixel(600, 400, 300).r, 0.0f, 0.02f);
    probe.set_transparency(probe.container, 0.25);
    toolkit_test::render(screen.manager.render_target);
    // A quarter of the white background shows through.
    EXPECT_NEAR(toolkit_test::pixel(600, 400, 300).r, 0.25f, 0.02f);
    // The render system keeps the texture state of the last frame, and on GL
    // a texture copy made later is drawn with it: an opaque frame leaves it
    // as the other tests expect.
    probe.set_transparency(probe.container, 0.0);
    toolkit_test::render(screen.manager.render_target);
}
