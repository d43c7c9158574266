// Flip states, material clones, texture copies and assignment.

#include "material_support.h"
#include "toolkit_support.h"

#include "support/test_support.h"
#include "toolkit/materials.h"
#include "toolkit/owned_clone.h"

#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreTextureManager.h>
#include <OGRE/OgreTextureUnitState.h>
#include <OGRE/Overlay/OgreOverlayContainer.h>
#include <OGRE/Overlay/OgreOverlayManager.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <stdexcept>
#include <type_traits>
#include <utility>

using toolkit_test::count_of;
using toolkit_test::first_unit;
using toolkit_test::Probe;
using toolkit_test::Screen;

namespace {

// The U and V scale of the first texture unit of the first pass. A flip shows up here as a
// negative scale.
std::pair<float, float> scale_of(const Ogre::MaterialPtr& material)
{
    const Ogre::TextureUnitState* unit = first_unit(material);
    return {unit->getTextureUScale(), unit->getTextureVScale()};
}

// A material clone with its texture copy, removed from the engine when the
// test lets go of it, so that the names are free for the next run.
struct OwnedCopy {
    Toolkit::owned_material material;
    Toolkit::owned_texture texture;
};

// Wraps the raw pair from clone_material_and_texture in owners. size is both input and output: any
// zero part is filled in from the source texture.
OwnedCopy copy_of(const std::string& source, const std::string& name, std::pair<unsigned, unsigned>& size,
                  Toolkit::flip_state flip)
{
    auto made = Toolkit::clone_material_and_texture(source, name, size, flip);
    return {Toolkit::owned_material(made.first), Toolkit::owned_texture(made.second)};
}

} // namespace

// Only 2, 3 and 4 map to horizontal, vertical and both. 0, 1, 5 and a value far out of range all
// give flip_none.
TEST(FlipState, ValuesOutsideTwoToFourMeanNone)
{
    const std::pair<unsigned, Toolkit::flip_state> cases[] = {
        {0, Toolkit::flip_none},       {1, Toolkit::flip_none}, {2, Toolkit::flip_horizontal},
        {3, Toolkit::flip_vertical},   {4, Toolkit::flip_both}, {5, Toolkit::flip_none},
        {4000000000u, Toolkit::flip_none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Toolkit::convert_to_flipstate(c.first), c.second) << c.first;
}

// Start-up loads the interface materials and their textures in the
// background; a clone of one is shown at once, with its texture.
TEST(MaterialClone, CloneOfABackgroundMaterialShowsItsTexture)
{
    // Target 600 is the 800 by 600 window in the metrics cases.
    Screen screen(600);
    Probe probe(screen.manager, 1.0, 0.5);
    const Ogre::MaterialPtr clone =
        Toolkit::clone_material("ui/auto/button", probe.clone_material_name("shown"), Toolkit::flip_none);
    Toolkit::assign_material(probe.container, clone->getName());
    screen.manager.add(&probe, 0);
    // One render must be enough to load the clone and draw it, so the pixel read afterwards shows
    // the button's colour.
    toolkit_test::render(screen.manager.render_target);
    EXPECT_TRUE(clone->isLoaded());
    // The button's dark blue, not the white of a material that never loaded.
    EXPECT_LT(toolkit_test::pixel(600, 100, 100).r, 0.5f);
}

// Any flip replaces the source's own scale with plus or minus 1 on each axis; flip_none keeps
// (0.5, 2). The clone goes into the default resource group, keeps the source's texture name and
// leaves the source unchanged.
TEST(MaterialClone, FlipSetsTheScaleOfTheFirstTextureUnit)
{
    struct Case {
        Toolkit::flip_state flip;
        std::pair<float, float> scale;
    };
    // "test/scaled" has the scale (0.5, 2) of its own.
    const Case cases[] = {
        {Toolkit::flip_none, {0.5f, 2.0f}},
        {Toolkit::flip_horizontal, {-1.0f, 1.0f}},
        {Toolkit::flip_vertical, {1.0f, -1.0f}},
        {Toolkit::flip_both, {-1.0f, -1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flip);
        const std::string name = "flipped/" + std::to_string(c.flip);
        const Ogre::MaterialPtr clone = Toolkit::clone_material("test/scaled", name, c.flip);
        EXPECT_EQ(clone->getName(), name);
        EXPECT_EQ(clone->getGroup(), Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
        EXPECT_EQ(scale_of(clone), c.scale);
        EXPECT_EQ(first_unit(clone)->getTextureName(), "test/wide.png");
    }
    EXPECT_EQ(scale_of(Ogre::MaterialManager::getSingleton().getByName("test/scaled")), std::make_pair(0.5f, 2.0f));
}

// Cloning under a name already in use returns the existing material as it is. It is the same
// pointer, and it keeps its flip_both scale (-1, -1) rather than taking horizontal.
TEST(MaterialClone, ASecondCloneUnderOneNameKeepsTheFirst)
{
    const Ogre::MaterialPtr first = Toolkit::clone_material("test/wide", "twice", Toolkit::flip_both);
    const Ogre::MaterialPtr second = Toolkit::clone_material("test/scaled", "twice", Toolkit::flip_horizontal);
    EXPECT_EQ(first, second);
    EXPECT_EQ(scale_of(second), std::make_pair(-1.0f, -1.0f));
}

// A widget's clone is removed from the engine by its owner alone: when
// replaced, moved from or destroyed. The owner lends its handle for reading
// only: nothing reached through it drops the clone without removing it.
static_assert(!std::is_base_of_v<Ogre::MaterialPtr, Toolkit::owned_material>);
static_assert(!std::is_convertible_v<Toolkit::owned_material&, Ogre::MaterialPtr&>);

// Assigning a new clone to an owner removes the old one from the engine. Moving empties the source
// owner, and the end of the scope removes the clone the taker holds.
TEST(MaterialClone, OwnedCloneGoesWithItsOwner)
{
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    const auto exists = [&materials](const char* name) {
        return materials.resourceExists(name, Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
    };
    {
        Toolkit::owned_material owner(Toolkit::clone_material("test/wide", "owned/first", Toolkit::flip_none));
        // A const MaterialPtr reference binds to the owner for reading.
        const Ogre::MaterialPtr& read = owner;
        EXPECT_EQ(read->getName(), "owned/first");
        owner = Toolkit::clone_material("test/wide", "owned/second", Toolkit::flip_none);
        EXPECT_FALSE(exists("owned/first"));
        Toolkit::owned_material taker(std::move(owner));
        EXPECT_FALSE(owner);
        EXPECT_EQ(taker->getName(), "owned/second");
        EXPECT_TRUE(exists("owned/second"));
    }
    EXPECT_FALSE(exists("owned/second"));
}

// A missing source logs the exact line once, then clones "ui/Damaged" under the requested name.
TEST(MaterialClone, MissingSourceClonesTheDamagedMaterial)
{
    ClogCapture log;
    const Ogre::MaterialPtr clone = Toolkit::clone_material("no/such", "from/missing", Toolkit::flip_none);
    EXPECT_EQ(count_of(log.text(), "Manager::clone_material() original does not exist! :no/such\n"), 1u);
    EXPECT_EQ(clone->getName(), "from/missing");
    EXPECT_EQ(first_unit(clone)->getTextureName(), "ui/damaged.png");
}

// flip_material changes the named material in place and returns it. flip_none leaves an earlier
// flip as it is, so the scale stays (1, -1) rather than going back to (0.5, 2).
TEST(MaterialFlip, TheMaterialItselfIsFlipped)
{
    Toolkit::clone_material("test/scaled", "to/flip", Toolkit::flip_none);
    const Ogre::MaterialPtr flipped = Toolkit::flip_material("to/flip", Toolkit::flip_vertical);
    EXPECT_EQ(flipped->getName(), "to/flip");
    EXPECT_EQ(scale_of(flipped), std::make_pair(1.0f, -1.0f));
    EXPECT_EQ(scale_of(Toolkit::flip_material("to/flip", Toolkit::flip_none)), std::make_pair(1.0f, -1.0f));

    try {
        // An unknown name throws a runtime_error whose message contains that name.
        Toolkit::flip_material("no/such/flip", Toolkit::flip_both);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no/such/flip"), std::string::npos) << e.what();
    }

    // A material without a texture unit is left alone.
    ClogCapture log;
    // A material without a texture unit is returned unchanged, and its name is logged.
    EXPECT_EQ(Toolkit::flip_material("test/bare", Toolkit::flip_both)->getName(), "test/bare");
    EXPECT_NE(log.text().find("test/bare"), std::string::npos);
}

// Size (0, 0) is filled in from the source as 64 by 16. The copy texture takes the clone's name,
// and the clone's first unit points at it.
TEST(MaterialCopy, ZeroSizeTakesTheSourceSize)
{
    std::pair<unsigned, unsigned> size{0, 0};
    const auto made = copy_of("test/halves", "copy/whole", size, Toolkit::flip_none);
    EXPECT_EQ(size, std::make_pair(64u, 16u));
    EXPECT_EQ(made.texture->getName(), "copy/whole");
    EXPECT_EQ(made.texture->getWidth(), 64u);
    EXPECT_EQ(made.texture->getHeight(), 16u);
    EXPECT_EQ(first_unit(made.material)->getTextureName(), "copy/whole");

    // Only the zero part is taken from the source: (32, 0) becomes (32, 16), not a height scaled
    // to keep the source's shape.
    std::pair<unsigned, unsigned> half_zero{32, 0};
    copy_of("test/halves", "copy/half", half_zero, Toolkit::flip_none);
    EXPECT_EQ(half_zero, std::make_pair(32u, 16u));
}

// A given size is kept. The copy is a 2D texture, one pixel deep, with no mipmaps, in A8R8G8B8.
TEST(MaterialCopy, GivenSizeHoldsTheScaledSource)
{
    std::pair<unsigned, unsigned> size{256, 64};
    const auto made = copy_of("test/halves", "copy/scaled", size, Toolkit::flip_horizontal);
    const Ogre::TexturePtr& copy = made.texture;
    EXPECT_EQ(size, std::make_pair(256u, 64u));
    EXPECT_EQ(copy->getWidth(), 256u);
    EXPECT_EQ(copy->getHeight(), 64u);
    EXPECT_EQ(copy->getDepth(), 1u);
    EXPECT_EQ(copy->getNumMipmaps(), 0u);
    EXPECT_EQ(copy->getFormat(), Ogre::PF_A8R8G8B8);
    EXPECT_EQ(copy->getTextureType(), Ogre::TEX_TYPE_2D);
    EXPECT_EQ(scale_of(made.material), std::make_pair(-1.0f, 1.0f));
    EXPECT_EQ(first_unit(made.material)->getTextureName(), "copy/scaled");

    const std::vector<Ogre::ColourValue> pixels = read_pixels(copy);
    ASSERT_EQ(pixels.size(), 256u * 64u);
    // Rows near the top, middle and bottom, with x 120 and 136 on either side of the middle at
    // 128. The left half is red and the right half blue even with flip_horizontal, so the flip
    // appears only as the material's scale (-1, 1).
    for (unsigned y : {2u, 32u, 61u}) {
        EXPECT_EQ(pixels[y * 256 + 4], Ogre::ColourValue::Red);
        EXPECT_EQ(pixels[y * 256 + 120], Ogre::ColourValue::Red);
        EXPECT_EQ(pixels[y * 256 + 136], Ogre::ColourValue::Blue);
        EXPECT_EQ(pixels[y * 256 + 251], Ogre::ColourValue::Blue);
    }
    // The source is unchanged.
    EXPECT_EQ(read_pixels(Toolkit::get_texture("test/halves")).size(), 64u * 16u);
}

// A source without a texture logs both the clone's name and "ui/Damaged", then copies the 64 by 64
// damaged texture. Pixels 0 and 8 differ, yellow and magenta.
TEST(MaterialCopy, NoSourceTextureCopiesTheDamagedOne)
{
    ClogCapture log;
    std::pair<unsigned, unsigned> size{0, 0};
    const auto made = copy_of("test/bare", "copy/bare", size, Toolkit::flip_none);
    EXPECT_NE(log.text().find("copy/bare"), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("ui/Damaged"), std::string::npos) << log.text();
    EXPECT_EQ(size, std::make_pair(64u, 64u));
    EXPECT_EQ(first_unit(made.material)->getTextureName(), "copy/bare");
    const std::vector<Ogre::ColourValue> pixels = read_pixels(made.texture);
    EXPECT_EQ(pixels[0], Ogre::ColourValue(1, 1, 0, 1));
    EXPECT_EQ(pixels[8], Ogre::ColourValue(1, 0, 1, 1));
}

// A known name is assigned without logging. An unknown one logs the caught exception with the name
// and falls back to "ui/Damaged".
TEST(MaterialAssign, UnknownNameShowsTheDamagedMaterial)
{
    Screen screen;
    Probe probe(screen.manager, 0.1, 0.1);
    {
        ClogCapture log;
        Toolkit::assign_material(probe.container, "test/wide");
        EXPECT_EQ(probe.container->getMaterialName(), "test/wide");
        EXPECT_EQ(log.text(), "");
    }
    ClogCapture log;
    Toolkit::assign_material(probe.container, "no/such/look");
    EXPECT_EQ(probe.container->getMaterialName(), "ui/Damaged");
    EXPECT_NE(log.text().find("Manager::assign_material() caught: "), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("no/such/look"), std::string::npos) << log.text();
}

// clone_material_name gives "clone/<element name>_<number>_<given name>", with a number from 0 to
// 1. The form is checked over 20 calls.
TEST(MaterialNames, ClonesAreNamedAfterTheElement)
{
    Screen screen;
    Probe probe(screen.manager, 0.1, 0.1);
    const std::regex form("clone/" + probe.container->getName() + "_([0-9.e-]+)_ui/box");
    for (int i = 0; i < 20; ++i) {
        const std::string name = probe.clone_material_name("ui/box");
        std::smatch match;
        ASSERT_TRUE(std::regex_match(name, match, form)) << name;
        const double value = std::stod(match[1]);
        EXPECT_GE(value, 0.0);
        EXPECT_LE(value, 1.0);
        // Six significant digits at most: the digits of the mantissa without
        // the zeros that lead it ("0.0860558" has six).
        const std::string mantissa = match[1].str().substr(0, match[1].str().find('e'));
        const std::size_t first = mantissa.find_first_of("123456789");
        const std::string digits = first == std::string::npos ? "" : mantissa.substr(first);
        EXPECT_LE(std::count_if(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }), 6)
            << name;
    }
}

// material_cull removes the materials of the container's descendants, the child and the
// grandchild, but not the container's own. An element without a material is passed over, and the
// source "test/wide" stays.
TEST(MaterialCull, DescendantsLoseTheirMaterials)
{
    Screen screen;
    Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    Probe probe(screen.manager, 0.1, 0.1);
    const std::string base = probe.container->getName();
    for (const char* suffix : {"own", "child", "deep"})
        Toolkit::clone_material("test/wide", "cull/" + base + suffix, Toolkit::flip_none);
    probe.container->setMaterialName("cull/" + base + "own");
    auto* child = static_cast<Ogre::OverlayContainer*>(overlays.createOverlayElement("Panel", base + "/c"));
    Ogre::OverlayElement* deep = overlays.createOverlayElement("Panel", base + "/c/d");
    Ogre::OverlayElement* plain = overlays.createOverlayElement("Panel", base + "/p"); // no material
    child->setMaterialName("cull/" + base + "child");
    deep->setMaterialName("cull/" + base + "deep");
    child->addChild(deep);
    probe.container->addChild(child);
    probe.container->addChild(plain);

    probe.material_cull(probe.container);
    EXPECT_TRUE(materials.resourceExists("cull/" + base + "own"));
    EXPECT_FALSE(materials.resourceExists("cull/" + base + "child"));
    EXPECT_FALSE(materials.resourceExists("cull/" + base + "deep"));
    EXPECT_TRUE(materials.resourceExists("test/wide"));
}
