// The widget fade on the interface manager without a window: clones, alpha,
// the end, and the widget going or hiding meanwhile.

#include "fade_sequences.h"
#include "headless_screen.h"

#include "coro/sched.h"
#include "interpolation/fade_clones.h"
#include "interpolation/manager.h"
#include "interpolation/widget_material_controller.h"
#include "support/orbit_camera.h"
#include "support/test_support.h"
#include "toolkit/materials.h"
#include "toolkit/sound.h"

#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreTextureUnitState.h>
#include <OGRE/Overlay/OgreOverlay.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

using interpolation_test::HeadlessScreen;
using interpolation_test::Panel;

namespace {

// A panel showing "fade/own" (two texture units), with a child container
// showing "fade/child" (one) and a text area child of no material of its
// own; the sounds played are recorded.
struct FadeScreen : HeadlessScreen {
    // saved_player is a member initialiser, so it holds the previous play_sound before this body
    // replaces it, and the destructor puts it back. The text area gets no material of its own,
    // which lets the tests check that a fade leaves such children alone.
    FadeScreen()
    {
        interpolation_test::make_material("fade/own", 2);
        interpolation_test::make_material("fade/child", 1);
        panel = std::make_unique<Panel>(manager, 100, 100, 200, "fade/own");
        Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
        child = static_cast<Ogre::OverlayContainer*>(overlays.createOverlayElement("Panel", "fade/panel/child"));
        Toolkit::assign_material(child, "fade/child");
        panel->container->addChild(child);
        text = overlays.createOverlayElement("TextArea", "fade/panel/text");
        panel->container->addChild(text);
        panel->sfx_name = "click";
        manager.add(panel.get(), 0);
        Toolkit::play_sound = [this](const std::string& name, int loops, double priority) {
            sounds.emplace_back(name, loops, priority);
        };
    }
    ~FadeScreen() { Toolkit::play_sound = saved_player; }

    // The material controller is made on the panel's container with axis 0, and making it already
    // swaps in the clones before any update. A tag of "sfx" makes a completed fade play the
    // panel's sound.
    std::shared_ptr<Interpolation::WidgetMaterialController> fade(double from, double to, const std::string& tag = "",
                                                                  double start = 0.0, double duration = 1.0)
    {
        auto made = std::make_shared<Interpolation::WidgetMaterialController>(
            manager, panel->container->getName(), 0, duration, start, tag);
        made->interpolator = Interpolation::Manager::create_interpolator("linear", from, to);
        return made;
    }

    Toolkit::sound_player saved_player = Toolkit::play_sound;
    std::unique_ptr<Panel> panel;
    Ogre::OverlayContainer* child = nullptr;
    Ogre::OverlayElement* text = nullptr;
    std::vector<std::tuple<std::string, int, double>> sounds;
};

bool registered(const std::string& material)
{
    return Ogre::MaterialManager::getSingleton().resourceExists(material);
}

// The materials whose names are those of the fixture's fade clones.
std::vector<std::string> fade_clones()
{
    std::vector<std::string> found;
    for (auto materials = Ogre::MaterialManager::getSingleton().getResourceIterator(); materials.hasMoreElements();
         materials.moveNext()) {
        const std::string& name = materials.peekNextValue()->getName();
        // rfind at position 0 is a prefix test. The underscore keeps the own materials themselves
        // out of the list.
        if (name.rfind("fade/own_", 0) == 0 || name.rfind("fade/child_", 0) == 0)
            found.push_back(name);
    }
    return found;
}

// The manual alpha of every texture unit of pass 0 of the element's material.
std::vector<float> alphas(const Ogre::OverlayElement* element)
{
    std::vector<float> found;
    // Each unit's alpha must be a manual value times the texture's, and alphaArg1 is that manual
    // value.
    for (const Ogre::TextureUnitState* unit : element->getMaterial()->getTechnique(0)->getPass(0)->getTextureUnitStates()) {
        const Ogre::LayerBlendModeEx& mode = unit->getAlphaBlendMode();
        EXPECT_EQ(mode.operation, Ogre::LBX_MODULATE);
        EXPECT_EQ(mode.source1, Ogre::LBS_MANUAL);
        EXPECT_EQ(mode.source2, Ogre::LBS_TEXTURE);
        found.push_back(mode.alphaArg1);
    }
    return found;
}

} // namespace

// Making the fade already shows clones with alpha blending and no depth writes. The value is how
// far the element has faded, so 0 to 1 at 0.25 gives alpha 0.75 on all three units, and a step
// shows a hidden element again. Reaching 1.0 puts the own materials back and hides only the
// element. It also plays "click" once with loops 1 and priority 5 because of the tag, and
// unregisters the clones. Releasing the controller afterwards logs nothing.
TEST(WidgetFade, FadingOutClonesStepsAndRestores)
{
    FadeScreen screen;
    const Ogre::MaterialPtr text_material = screen.text->getMaterial();
    auto fade = screen.fade(0, 1, "sfx");
    const std::string own_clone = screen.panel->container->getMaterialName();
    const std::string child_clone = screen.child->getMaterialName();
    EXPECT_EQ(own_clone.rfind("fade/own_", 0), 0u) << own_clone;
    EXPECT_EQ(child_clone.rfind("fade/child_", 0), 0u) << child_clone;
    const Ogre::Pass* pass = screen.panel->container->getMaterial()->getTechnique(0)->getPass(0);
    EXPECT_FALSE(pass->getDepthWriteEnabled());
    EXPECT_EQ(pass->getSourceBlendFactor(), Ogre::SBF_SOURCE_ALPHA);
    EXPECT_EQ(pass->getDestBlendFactor(), Ogre::SBF_ONE_MINUS_SOURCE_ALPHA);

    screen.panel->container->hide();
    EXPECT_FALSE(fade->update(0.25));
    EXPECT_TRUE(screen.panel->container->isVisible()) << "every step shows the element";
    EXPECT_EQ(alphas(screen.panel->container), (std::vector<float>{0.75f, 0.75f}));
    EXPECT_EQ(alphas(screen.child), (std::vector<float>{0.75f}));
    // The text area has no own material, so its material must be the same object as before.
    EXPECT_EQ(screen.text->getMaterial(), text_material);

    EXPECT_TRUE(fade->update(1.0));
    EXPECT_EQ(screen.panel->container->getMaterialName(), "fade/own");
    EXPECT_EQ(screen.child->getMaterialName(), "fade/child");
    EXPECT_FALSE(screen.panel->container->isVisible());
    // hidden is the widget's flag, which is separate from the element's visibility.
    EXPECT_FALSE(screen.panel->hidden) << "only the element is hidden";
    EXPECT_EQ(screen.sounds, (std::vector<std::tuple<std::string, int, double>>{{"click", 1, 5.0}}));
    EXPECT_FALSE(registered(own_clone)) << "the clones go with the end";
    EXPECT_FALSE(registered(child_clone));
    ClogCapture clog;
    const std::weak_ptr<Interpolation::WidgetMaterialController> gone = fade;
    fade.reset();
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(clog.text(), "");
}

// A fade from 1 to 0.5 ends with the widget not fully faded, so the end shows it. The widget
// hidden beforehand is unhidden and unblocked, and its element is visible and back on its own
// material. There is no tag, so no sound plays.
TEST(WidgetFade, EndingPartWayShowsTheWidgetWithoutASoundUnlessAsked)
{
    FadeScreen screen;
    screen.panel->make_hidden(true);
    const auto fade = screen.fade(1, 0.5);
    EXPECT_TRUE(fade->update(1.0));
    EXPECT_FALSE(screen.panel->hidden);
    EXPECT_FALSE(screen.panel->blocked);
    EXPECT_TRUE(screen.panel->container->isVisible());
    EXPECT_EQ(screen.panel->container->getMaterialName(), "fade/own");
    EXPECT_TRUE(screen.sounds.empty());
}

// Whatever the fades of one widget did, overlapping, ending early, stopped
// or restarted, its containers end on their own materials, never written to,
// the widget shown or hidden as the last fade to end left it, and no clone
// is left behind or looked up after its removal (which would warn).
TEST(WidgetFade, AnySequenceOfFadesEndsOnTheOwnMaterials)
{
    // Each sequence is played through three callbacks. The first steps the clock and updates the
    // manager, the second starts a fade at the current time and returns its handle, and the third
    // removes a handle with or without its end. A texture unit whose alpha source is no longer the
    // texture counts as a write to an own material.
    for (const interpolation_test::fade_sequence& sequence : interpolation_test::fade_sequences()) {
        SCOPED_TRACE(sequence.name);
        FadeScreen screen;
        Coro::Sched sched;
        double now = 0.0;
        TestOrbitCamera orbit(screen.root.get());
        Interpolation::Manager animations(sched, screen.root.get(), orbit.get(), [&now] { return now; });
        ClogCapture clog;
        interpolation_test::play(sequence, {[&](double at) {
                                                now = at;
                                                animations.update();
                                            },
                                            [&](double from, double to, double duration) {
                                                auto made = screen.fade(from, to, "", now, duration);
                                                animations.add(made);
                                                return made->handle;
                                            },
                                            [&](std::uint64_t handle, bool finish) { animations.remove(handle, finish); }});
        EXPECT_EQ(screen.panel->container->getMaterialName(), "fade/own");
        EXPECT_EQ(screen.child->getMaterialName(), "fade/child");
        for (const Ogre::OverlayElement* element : {static_cast<Ogre::OverlayElement*>(screen.panel->container),
                                                    static_cast<Ogre::OverlayElement*>(screen.child)}) {
            const Ogre::MaterialPtr& shown = element->getMaterial();
            ASSERT_TRUE(shown);
            for (const Ogre::TextureUnitState* unit : shown->getTechnique(0)->getPass(0)->getTextureUnitStates())
                EXPECT_EQ(unit->getAlphaBlendMode().source1, Ogre::LBS_TEXTURE) << "an own material written to";
        }
        // The sequence records whether the last fade to end left the widget hidden.
        EXPECT_EQ(screen.panel->container->isVisible(), !sequence.hidden);
        EXPECT_EQ(fade_clones(), std::vector<std::string>{});
        EXPECT_EQ(clog.text(), "");
    }
}

TEST(WidgetFade, CloneNamesCountOnAndSkipTakenNames)
{
    HeadlessScreen screen;
    // The counter is shared by every base and skips taken names. If the first name is fade/own_7
    // and fade/own_8 is then registered, the next is fade/own_9, and the following one with no
    // separator is entity10.
    const std::string first = Interpolation::fade_clone_name("fade/own", "_");
    const unsigned long number = std::stoul(first.substr(first.rfind('_') + 1));
    interpolation_test::make_material("fade/own_" + std::to_string(number + 1), 0);
    EXPECT_EQ(Interpolation::fade_clone_name("fade/own", "_"), "fade/own_" + std::to_string(number + 2));
    EXPECT_EQ(Interpolation::fade_clone_name("entity", ""), "entity" + std::to_string(number + 3));
}

TEST(WidgetFade, ARemovedWidgetTakesTheClonesAndEndsTheFadeQuietly)
{
    // Destroying the panel half way removes its clones at once and invalidates the controller. The
    // update past the end then ends it quietly: no sound though it is tagged, no warning about a
    // missing material, only the manager's kill message. The weak pointer shows the manager kept
    // no reference.
    FadeScreen screen;
    Coro::Sched sched;
    double now = 0.0;
    TestOrbitCamera orbit(screen.root.get());
    Interpolation::Manager animations(sched, screen.root.get(), orbit.get(), [&now] { return now; });
    auto fade = screen.fade(0, 1, "sfx");
    const std::string clone = screen.panel->container->getMaterialName();
    animations.add(fade);
    now = 0.5;
    animations.update();
    ClogCapture clog;
    screen.panel.reset();
    EXPECT_FALSE(registered(clone));
    EXPECT_FALSE(fade->valid);
    now = 2.0;
    animations.update();
    const std::weak_ptr<Interpolation::Controller> gone = fade;
    fade.reset();
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(screen.sounds.empty());
    EXPECT_EQ(clog.text().find("bad material kill"), std::string::npos) << clog.text();
    EXPECT_NE(clog.text().find("invalid controller, killing id controller:"), std::string::npos) << clog.text();
}

TEST(WidgetFade, AWidgetOnAHiddenLayerGetsItsMaterialsBack)
{
    // Without a manager the controller is stepped directly. Once the layer is hidden, the next
    // step invalidates the controller and restores the own materials, and no sound plays though
    // the fade was tagged.
    FadeScreen screen;
    auto fade = screen.fade(0, 1, "sfx");
    fade->update(0.5);
    screen.panel->layer->hide();
    fade->update(0.75);
    EXPECT_FALSE(fade->valid);
    EXPECT_EQ(screen.panel->container->getMaterialName(), "fade/own");
    EXPECT_EQ(screen.child->getMaterialName(), "fade/child");
    EXPECT_TRUE(screen.sounds.empty());
}

// The clones stay while the widget shows them, and go with the widget.
TEST(WidgetFade, AFadeStoppedWithoutItsEndKeepsTheLastLook)
{
    // The clock is fixed at 0.5, so the one update leaves alpha 0.5 and the removal returns 0.5.
    // The test's pointer is released first, so the manager holds the only one. Removing without
    // the end keeps both clones, one for the panel and one for its child, until the panel itself
    // goes.
    FadeScreen screen;
    Coro::Sched sched;
    TestOrbitCamera orbit(screen.root.get());
    Interpolation::Manager animations(sched, screen.root.get(), orbit.get(), [] { return 0.5; });
    auto fade = screen.fade(0, 1);
    animations.add(fade);
    animations.update();
    const std::uint64_t handle = fade->handle;
    fade.reset();
    ClogCapture clog;
    EXPECT_DOUBLE_EQ(animations.remove(handle, false), 0.5);
    EXPECT_EQ(alphas(screen.panel->container), (std::vector<float>{0.5f, 0.5f}));
    const std::vector<std::string> clones = fade_clones();
    EXPECT_EQ(clones.size(), 2u);
    screen.panel.reset();
    EXPECT_EQ(fade_clones(), std::vector<std::string>{});
    EXPECT_EQ(clog.text(), "");
}

TEST(WidgetFade, NoWidgetNoClones)
{
    // The panel is destroyed before the controller is made, so construction finds no element and
    // leaves the controller invalid.
    FadeScreen screen;
    const std::string own = screen.panel->container->getName();
    screen.panel.reset();
    Interpolation::WidgetMaterialController fade(screen.manager, own, 0, 1.0, 0.0, "sfx");
    EXPECT_FALSE(fade.valid);
}
