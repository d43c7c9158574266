// The card data, the places of the texts of cards and tiles, and the drawing
// of a card's face and of the panels that show drawn text.

#include "card_support.h"
#include "toolkit_support.h"

#include "toolkit/card_text.h"
#include "toolkit/detail/clones.h"
#include "toolkit/detail/drawn_panel.h"
#include "toolkit/materials.h"

#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreTextureManager.h>
#include <OGRE/Overlay/OgreOverlayContainer.h>
#include <OGRE/Overlay/OgreOverlayManager.h>

#include <gtest/gtest.h>

#include <stdexcept>

using toolkit_test::changed_box;
using toolkit_test::Screen;
using toolkit_test::source_pixels;

namespace {

// A private copy of a material's texture, removed with the object.
struct TextureCopy {
    // Clones the source material and its texture under `name`, unflipped; the size pair is passed
    // in but not read here.
    TextureCopy(const std::string& source, const std::string& name)
    {
        std::pair<unsigned, unsigned> size{0, 0};
        std::tie(material, texture) =
            Toolkit::clone_material_and_texture(source, name, size, Toolkit::flip_none);
    }
    // Drops both clones so that the next loop pass can clone again under the same name, as
    // TheYearFollowsItsFlags does with "face/copy".
    ~TextureCopy()
    {
        Toolkit::detail::remove_clone(material);
        Toolkit::detail::remove_clone(texture);
    }

    // The clone of the source material, named after the copy.
    Ogre::MaterialPtr material;
    // The cloned texture that the test draws into and reads back.
    Ogre::TexturePtr texture;
};

} // namespace

// The two blank faces differ only in the case of their names; each name
// finds its own image, and every text place lies inside the texture drawn
// into.
TEST(CardData, EachFaceNameFindsItsOwnTextureLargeEnoughForItsTexts)
{
    // One face image and the texts whose places must fit inside its texture.
    struct Case {
        const char* material;
        std::vector<Toolkit::card_text> texts;
    };
    using T = Toolkit::card_text;
    // The first two names differ only in letter case, yet each must find a texture of its own.
    const Case cases[] = {
        {"card/auto/card_blank", {T::title, T::cost, T::year, T::perma_year}},
        {"card/auto/Card_Blank", {T::title}},
        {"card/auto/textbox", {T::body, T::description}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.material);
        const Ogre::TexturePtr texture = Toolkit::get_texture(c.material);
        ASSERT_TRUE(texture);
        // A face's texture is found under the material name with ".png" added.
        EXPECT_EQ(texture->getName(), std::string(c.material) + ".png");
        for (Toolkit::card_text text : c.texts) {
            // Each place must end inside the texture: the year's {239, 143, 168, 128} needs a
            // width of at least 239 + 168 = 407 and a height of at least 271.
            const Layout::area_data area = Toolkit::slot_of(text).area;
            EXPECT_GE(texture->getWidth(), area.x + area.width);
            EXPECT_GE(texture->getHeight(), area.y + area.height);
        }
    }
    const Ogre::TexturePtr card = Toolkit::get_texture("card/auto/card_blank");
    const Ogre::TexturePtr tile = Toolkit::get_texture("card/auto/Card_Blank");
    // The card face and the tile differ in size, so one cannot stand in for the other.
    EXPECT_NE(std::make_pair(card->getWidth(), card->getHeight()), std::make_pair(tile->getWidth(), tile->getHeight()));
    // One sampled pixel of the two source images must also differ.
    EXPECT_NE(source_pixels("card/auto/card_blank")[10000], source_pixels("card/auto/Card_Blank")[10000]);
}

TEST(CardData, EveryDemoMaterialOfCardsIsThere)
{
    // Each demo name must exist as a material and must also lead to a texture.
    for (const char* name :
         {"card/auto/unlocked", "card/auto/stalled", "card/auto/frozen", "card/auto/attitude_support",
          "card/auto/card_base", "card/auto/card_border_hover", "card/auto/card_border_selected",
          "card/auto/card_border_inactive", "card/auto/picture_hills"}) {
        EXPECT_TRUE(Ogre::MaterialManager::getSingleton().resourceExists(name)) << name;
        EXPECT_TRUE(Toolkit::get_texture(name)) << name;
    }
}

TEST(CardText, EveryTextHasItsPlace)
{
    using T = Toolkit::card_text;
    struct Case {
        T text;
        std::uint32_t size;
        Layout::area_data area;
    };
    // Cost and year share a top and a size; the permanent year keeps the year's place but draws at
    // 36 pixels instead of 28.
    const Case cases[] = {
        {T::title, 28, {42, 27, 314, 182}},  {T::cost, 28, {92, 143, 168, 128}},
        {T::year, 28, {239, 143, 168, 128}}, {T::perma_year, 36, {239, 143, 168, 128}},
        {T::body, 26, {35, 198, 328, 320}},  {T::description, 26, {36, 198, 326, 314}},
    };
    for (const Case& c : cases) {
        // Pixel size and area are checked apart, so a failure points at the field that is wrong.
        EXPECT_EQ(Toolkit::slot_of(c.text).pixel_size, c.size);
        EXPECT_EQ(Toolkit::slot_of(c.text).area, c.area);
    }
}

// The year shows only with `show_year`, taller on a permanent card; the
// title and cost are drawn in any case.
TEST(CardFace, TheYearFollowsItsFlags)
{
    Screen screen;
    struct Case {
        bool show_year;
        bool perma_card;
    };
    // All four combinations of the two flags.
    const Case cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    // The pixels of the blank image, taken before any drawing, so that changed_box can find what
    // each drawing touched.
    const std::vector<Ogre::ColourValue> blank = source_pixels("card/auto/card_blank");
    // The row width used to index the flat pixel vectors.
    const std::uint32_t width = Toolkit::get_texture("card/auto/card_blank")->getWidth();
    // Right of the cost's place: only the year draws there.
    const Layout::area_data year_only{262, 143, 146, 128};
    // The year's drawn height, at index 0 for a normal card and at index 1 for a permanent one.
    std::uint32_t heights[2] = {0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "show_year " << c.show_year << " perma_card " << c.perma_card);
        // A fresh copy on each pass, so drawings from earlier passes never show in this one.
        const TextureCopy face("card/auto/card_blank", "face/copy");
        Toolkit::draw_card_face(screen.manager.engine, face.texture.get(),
                                Toolkit::card_face{"Wind", "3", "2030", c.perma_card, c.show_year});
        const std::vector<Ogre::ColourValue> drawn = read_pixels(face.texture);
        // A changed box of non-zero width means something was drawn inside the title's place.
        EXPECT_NE(changed_box(blank, drawn, width, Toolkit::slot_of(Toolkit::card_text::title).area).width, 0u);
        EXPECT_NE(changed_box(blank, drawn, width, {92, 143, 150, 128}).width, 0u);
        const Layout::area_data year = changed_box(blank, drawn, width, year_only);
        // With the year hidden, nothing may change right of the cost; otherwise its height is kept
        // for comparison.
        if (!c.show_year)
            EXPECT_EQ(year.width, 0u);
        else
            heights[c.perma_card] = year.height;
    }
    EXPECT_GT(heights[0], 0u);
    // The taller font of the permanent year must give a taller changed box.
    EXPECT_GT(heights[1], heights[0]);
}

// A panel whose text cannot be drawn leaves nothing behind: no element and
// no clone; the error goes on.
TEST(DrawnPanel, AFailedDrawingRemovesWhatWasMade)
{
    Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    // A "Panel" element is an overlay container, which is why the cast holds.
    auto* parent = static_cast<Ogre::OverlayContainer*>(overlays.createOverlayElement("Panel", "drawn/parent"));
    // The drawing callback throws, and make_drawn_panel must pass that same error on to its
    // caller.
    EXPECT_THROW(Toolkit::detail::make_drawn_panel(
                     "drawn/panel", "card/auto/textbox", "drawn/clone",
                     [](Ogre::Texture*) { throw std::runtime_error("no font"); }, *parent, *parent),
                 std::runtime_error);
    // Element, material clone and texture clone share the names given; none of them may exist
    // after the failure.
    EXPECT_FALSE(overlays.hasOverlayElement("drawn/panel"));
    EXPECT_FALSE(Ogre::MaterialManager::getSingleton().resourceExists("drawn/clone"));
    EXPECT_FALSE(Ogre::TextureManager::getSingleton().resourceExists("drawn/clone"));

    // The names are used again here, which works only because the failed call removed everything;
    // the parent's size and place are set so the panel can be seen to follow them.
    parent->setDimensions(30, 40);
    parent->setPosition(5, 6);
    Toolkit::detail::drawn_panel made = Toolkit::detail::make_drawn_panel(
        "drawn/panel", "card/auto/textbox", "drawn/clone", [](Ogre::Texture*) {}, *parent, *parent);
    EXPECT_EQ(made.panel->getParent(), parent);
    EXPECT_EQ(made.panel->getMaterialName(), "drawn/clone");
    // The clone has its source texture's width.
    EXPECT_EQ(made.texture->getWidth(), Toolkit::get_texture("card/auto/textbox")->getWidth());
    EXPECT_EQ(made.panel->getWidth(), 30);
    EXPECT_EQ(made.panel->getTop(), 6);
    // Removing through the handles drops both clones from their managers and empties the handles.
    made.material.remove(nullptr);
    made.texture.remove(nullptr);
    EXPECT_FALSE(made.material);
    EXPECT_FALSE(Ogre::MaterialManager::getSingleton().resourceExists("drawn/clone"));
    EXPECT_FALSE(Ogre::TextureManager::getSingleton().resourceExists("drawn/clone"));
    // The overlay elements are destroyed by hand, the child before its parent.
    overlays.destroyOverlayElement(made.panel);
    overlays.destroyOverlayElement(parent);
}

// A clone lives in its source's resource group and is removed from there.
TEST(DrawnPanel, ClonesOfAnotherGroupAreRemovedFromIt)
{
    // A group other than the default one, so the clone's group can be told from any default.
    Ogre::ResourceGroupManager::getSingleton().createResourceGroup("test/other");
    Ogre::MaterialPtr source = Ogre::MaterialManager::getSingleton().create("other/box", "test/other");
    // The source's only texture unit uses the textbox image, so there is a texture to clone.
    source->getTechnique(0)->getPass(0)->createTextureUnitState("card/auto/textbox.png");
    Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    auto* parent = static_cast<Ogre::OverlayContainer*>(overlays.createOverlayElement("Panel", "other/parent"));
    Toolkit::detail::drawn_panel made = Toolkit::detail::make_drawn_panel(
        "other/panel", "other/box", "other/clone", [](Ogre::Texture*) {}, *parent, *parent);
    // The material clone is made in the source's group.
    EXPECT_EQ(made.material->getGroup(), "test/other");
    EXPECT_NO_THROW(made.material.remove(nullptr));
    EXPECT_NO_THROW(made.texture.remove(nullptr));
    // The lookup names the group, because the clone is only looked for in "test/other".
    EXPECT_FALSE(Ogre::MaterialManager::getSingleton().resourceExists("other/clone", "test/other"));
    EXPECT_FALSE(Ogre::TextureManager::getSingleton().resourceExists("other/clone"));
    overlays.destroyOverlayElement(made.panel);
    overlays.destroyOverlayElement(parent);
    // The source material goes before its group is destroyed.
    Ogre::MaterialManager::getSingleton().remove(source);
    Ogre::ResourceGroupManager::getSingleton().destroyResourceGroup("test/other");
}
