// The entity fade as the animate call makes it, on a scene without a
// window: clones per sub-entity, the alpha written, the end, the entity
// going meanwhile and a refused curve.

#include "fade_sequences.h"
#include "scene_scripts.h"

#include "interpolation/fade_clones.h"
#include "support/test_support.h"

#include <OGRE/OgreEntity.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreSubEntity.h>
#include <OGRE/OgreTechnique.h>

#include <string>
#include <vector>

namespace {

using interpolation_test::make_scene_material;
using interpolation_test::SceneScripts;

// Every case starts with marker, whose two sub-entities use fade/red (alpha 0.8) and fade/blue
// (alpha 1) in that order.
class EntityFadeTest : public SceneScripts {
protected:
    EntityFadeTest()
    {
        make_scene_material("fade/red", Ogre::ColourValue(1, 0, 0, 0.8f));
        make_scene_material("fade/blue", Ogre::ColourValue(0, 0, 1, 1));
        marker = entity("marker", {"fade/red", "fade/blue"});
    }

    // Fades the entity `name` from `from` to `to` over `duration` seconds
    // from the current time.
    std::string fade(const std::string& name, double from, double to, double duration = 1.0,
                     const char* curve = "linear")
    {
        // The animated value is a transparency, where 0 is opaque and 1 is invisible. Each written
        // diffuse alpha is the own material's alpha times (1 − value).
        return run("h = dulo.animate({'material', '" + name + "', 'alpha', 'sm'}, " + std::to_string(from) + ", " +
                   std::to_string(to) + ", " + std::to_string(duration) + ", 0, '" + curve + "')");
    }

    Ogre::Entity* marker = nullptr;
};

std::vector<std::string> materials_of(const Ogre::Entity* entity)
{
    std::vector<std::string> names;
    for (const Ogre::SubEntity* sub : entity->getSubEntities())
        names.push_back(sub->getMaterialName());
    return names;
}

bool registered_anywhere(const std::string& material)
{
    // With RGN_AUTODETECT, a material is found in whichever group holds it.
    return Ogre::MaterialManager::getSingleton().resourceExists(material, Ogre::RGN_AUTODETECT);
}

std::size_t material_count()
{
    // Counting every registered material before and after a fade shows whether a clone was left
    // behind.
    std::size_t count = 0;
    for (auto materials = Ogre::MaterialManager::getSingleton().getResourceIterator(); materials.hasMoreElements();
         materials.moveNext())
        ++count;
    return count;
}

// The diffuse alpha of pass 0 of every sub-entity's material.
std::vector<float> diffuse_alphas(const Ogre::Entity* entity)
{
    std::vector<float> found;
    for (const Ogre::SubEntity* sub : entity->getSubEntities())
        found.push_back(sub->getMaterial()->getTechnique(0)->getPass(0)->getDiffuse().a);
    return found;
}

// These are marker's own materials, in sub-entity order.
const std::vector<std::string> own_materials = {"fade/red", "fade/blue"};

TEST_F(EntityFadeTest, AFadeOutWritesIntoClonesAndEndsHiddenOnTheOwnMaterials)
{
    ASSERT_EQ(fade("marker", 0, 1), "ok");
    const std::vector<std::string> clones = materials_of(marker);
    ASSERT_EQ(clones.size(), 2u);
    for (std::size_t i = 0; i < clones.size(); ++i) {
        EXPECT_NE(clones[i], own_materials[i]);
        // Each clone's name starts with the name of the material it was cloned from.
        EXPECT_EQ(clones[i].rfind(own_materials[i], 0), 0u) << "named after its source: " << clones[i];
        EXPECT_EQ(marker->getSubEntities()[i]->getMaterial()->getGroup(), "fade_fixture");
    }
    const Ogre::Pass* pass = marker->getSubEntities()[0]->getMaterial()->getTechnique(0)->getPass(0);
    EXPECT_FALSE(pass->getDepthWriteEnabled());

    step_at(0.25);
    // At 0.25 s the value is 0.25, so red gives 0.8 · 0.75 = 0.6 and blue gives 1 · 0.75 = 0.75.
    EXPECT_EQ(diffuse_alphas(marker), (std::vector<float>{0.6f, 0.75f}));
    EXPECT_TRUE(marker->getVisible());
    EXPECT_EQ(pass->getAmbient(), Ogre::ColourValue(1, 0, 0, 0.8f) * (1.0f / 3.0f));
    step_at(1.0);
    // Ending at a value of 1 hides the entity, puts its own materials back and unregisters the
    // clones.
    EXPECT_FALSE(marker->getVisible());
    EXPECT_EQ(materials_of(marker), own_materials);
    for (const std::string& clone : clones)
        EXPECT_FALSE(registered_anywhere(clone)) << clone;
    EXPECT_EQ(diffuse_alphas(marker), (std::vector<float>{0.8f, 1.0f})) << "the own materials are untouched";
}

TEST_F(EntityFadeTest, ACloneNameTakenInAnotherGroupIsSkipped)
{
    const std::string probe = Interpolation::fade_clone_name("fade/red", "");
    // The number appended to the source name is read from the probe name.
    const unsigned long number = std::stoul(probe.substr(std::string("fade/red").size()));
    make_scene_material("fade/red" + std::to_string(number + 1), Ogre::ColourValue::White);
    ASSERT_EQ(fade("marker", 0, 1), "ok");
    // The number after the probe's is already taken by the material just made, so the fade is
    // expected to take the one after that.
    EXPECT_EQ(materials_of(marker)[0], "fade/red" + std::to_string(number + 2));
}

TEST_F(EntityFadeTest, WhereTheValueEndsDecidesWhetherTheEntityHides)
{
    struct Case {
        double from;
        double to;
        float red_alpha_midway; // the value written unclamped
        bool hidden;
    };
    // Midway the value is (from + to) / 2. It is 0.5, 0.25, 1 and -0.5 in turn, so red gets 0.8 ·
    // 0.5 = 0.4, 0.8 · 0.75 = 0.6, 0 and 0.8 · 1.5 = 1.2.
    const Case cases[] = {
        {1, 0, 0.4f, false}, // a hidden entity shows at the first step
        {0, 0.5, 0.6f, false},
        {0, 2, 0.0f, true}, // ends at 1 once clamped
        {0, -1, 1.2f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        // Each case hides the entity first, so the test can see the first step show it again.
        marker->setVisible(false);
        time = 10.0;
        ASSERT_EQ(fade("marker", c.from, c.to), "ok");
        step_at(10.0);
        EXPECT_TRUE(marker->getVisible());
        step_at(10.5);
        EXPECT_NEAR(diffuse_alphas(marker)[0], c.red_alpha_midway, 1e-6);
        step_at(11.0);
        // Only the fade that ends at 1 after clamping, from 0 to 2, leaves the entity hidden.
        EXPECT_EQ(marker->getVisible(), !c.hidden);
        EXPECT_EQ(materials_of(marker), own_materials);
    }
}

// Each faded entity gets its own clone of the shared material. At 0.25 s, marker (0 → 1) has red
// at 0.8 · 0.75 = 0.6 and second (1 → 0) has red at 0.8 · 0.25 = 0.2, while third keeps fade/red
// at 0.8.
TEST_F(EntityFadeTest, EntitiesSharingAMaterialFadeApartAndTheThirdKeepsItsLook)
{
    Ogre::Entity* second = entity("second", {"fade/red"});
    Ogre::Entity* third = entity("third", {"fade/red"});
    ASSERT_EQ(fade("marker", 0, 1), "ok");
    ASSERT_EQ(fade("second", 1, 0), "ok");
    step_at(0.25);
    EXPECT_FLOAT_EQ(diffuse_alphas(marker)[0], 0.6f);
    EXPECT_FLOAT_EQ(diffuse_alphas(second)[0], 0.2f);
    EXPECT_NE(materials_of(marker)[0], materials_of(second)[0]);
    EXPECT_EQ(materials_of(third), std::vector<std::string>{"fade/red"});
    EXPECT_FLOAT_EQ(diffuse_alphas(third)[0], 0.8f);
}

TEST_F(EntityFadeTest, AnEntityDestroyedMidFadeTakesTheClonesAndEndsTheFade)
{
    struct Case {
        const char* when;
        double next_step;
        bool warned; // dropped as invalid rather than ended
    };
    // The fade lasts 1 s. A step at 0.75 finds its entity gone while it still runs, while a step
    // at 2.0 comes after its end.
    for (const Case& c : {Case{"while it runs", 0.75, true}, Case{"after its end", 2.0, false}}) {
        SCOPED_TRACE(c.when);
        Ogre::Entity* doomed = entity(std::string("doomed ") + c.when, {"fade/red", "fade/blue"});
        time = 0.0;
        ASSERT_EQ(fade(doomed->getName(), 0, 1), "ok");
        const auto handle = static_cast<std::uint64_t>(number("h"));
        step_at(0.5);
        const std::vector<std::string> clones = materials_of(doomed);
        // Destroying the entity is expected to unregister its clones whichever case follows.
        scene.destroyEntity(doomed);
        ClogCapture clog;
        step_at(c.next_step);
        step_at(c.next_step + 0.1);
        for (const std::string& clone : clones)
            EXPECT_FALSE(registered_anywhere(clone)) << clone;
        // Only the fade still running when its entity is found gone is dropped with this warning.
        EXPECT_EQ(clog.text().find("invalid controller, killing id controller:" + std::to_string(handle)) !=
                      std::string::npos,
                  c.warned)
            << clog.text();
        // Removing a handle that the manager no longer holds is expected to give 0.
        EXPECT_EQ(manager.remove(handle, true), 0.0) << "gone";
    }
}

TEST_F(EntityFadeTest, ARefusedCurveLeavesTheOwnMaterialsAndNoClone)
{
    const std::size_t materials = material_count();
    // The refused curve name comes back as the call's error text, before any clone is made.
    EXPECT_EQ(fade("marker", 0, 1, 1.0, "bouncy"), "AnimateCall: invalid interpolator name: bouncy");
    EXPECT_EQ(materials_of(marker), own_materials);
    // Matching counts show that no clone was registered.
    EXPECT_EQ(material_count(), materials);
}

// Whatever the fades of one entity did, overlapping, ending early, stopped
// or restarted, its sub-entities end on their own materials, never written
// to, the entity shown or hidden as the last fade to end left it, and no
// clone is left behind.
TEST_F(EntityFadeTest, AnySequenceOfFadesEndsOnTheOwnMaterials)
{
    for (const interpolation_test::fade_sequence& sequence : interpolation_test::fade_sequences()) {
        SCOPED_TRACE(sequence.name);
        const std::string name = std::string("faded ") + sequence.name;
        // Each sequence uses a fresh entity, with a name of its own, on the own materials.
        Ogre::Entity* faded = entity(name, own_materials);
        const std::size_t materials = material_count();
        ClogCapture clog;
        // The three driver hooks step the animations, start a fade and return its handle, and stop
        // a fade with or without its end.
        interpolation_test::play(sequence, {[this](double at) { step_at(at); },
                                            [&](double from, double to, double duration) {
                                                EXPECT_EQ(fade(name, from, to, duration), "ok");
                                                return static_cast<std::uint64_t>(number("h"));
                                            },
                                            [this](std::uint64_t handle, bool finish) { manager.remove(handle, finish); }});
        EXPECT_EQ(materials_of(faded), own_materials);
        EXPECT_EQ(diffuse_alphas(faded), (std::vector<float>{0.8f, 1.0f}));
        EXPECT_EQ(faded->getVisible(), !sequence.hidden);
        EXPECT_EQ(material_count(), materials);
        // No warning may be logged in any sequence.
        EXPECT_EQ(clog.text(), "");
    }
}

// The clones stay while the entity shows them, and go with the entity.
TEST_F(EntityFadeTest, AFadeStoppedWithoutItsEndKeepsTheClones)
{
    ASSERT_EQ(fade("marker", 0, 1), "ok");
    step_at(0.5);
    const std::vector<std::string> clones = materials_of(marker);
    manager.remove(static_cast<std::uint64_t>(number("h")), false);
    EXPECT_EQ(materials_of(marker), clones);
    // The fade was stopped at a value of 0.5, so the clones keep 0.8 · 0.5 = 0.4 and 1 · 0.5 =
    // 0.5.
    EXPECT_EQ(diffuse_alphas(marker), (std::vector<float>{0.4f, 0.5f}));
    for (const std::string& clone : clones)
        EXPECT_TRUE(registered_anywhere(clone)) << clone;
    // Destroying the entity is what finally unregisters the clones kept by the stopped fade.
    scene.destroyEntity(marker);
    for (const std::string& clone : clones)
        EXPECT_FALSE(registered_anywhere(clone)) << clone;
}

} // namespace
