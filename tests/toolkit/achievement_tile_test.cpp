// The achievement tile: its face and title, the description box on hover,
// its debug text and its clones.

#include "card_support.h"
#include "toolkit_support.h"

#include "support/test_support.h"
#include "toolkit/achievement_tile.h"
#include "toolkit/card_text.h"
#include "toolkit/materials.h"

#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreTextureManager.h>
#include <OGRE/Overlay/OgreOverlayContainer.h>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

using toolkit_test::changed_box;
using toolkit_test::count_of;
using toolkit_test::on_screen;
using toolkit_test::Screen;
using toolkit_test::source_pixels;

namespace {

std::unique_ptr<Toolkit::Achievement> make_tile(Toolkit::Manager& manager, const std::string& title = "First turn",
                                                const std::string& description = "Played a whole turn.",
                                                double w = 0, double h = 0)
{
    return std::make_unique<Toolkit::Achievement>(manager, "tile", on_screen(0, 0), on_screen(0, 0), w, h,
                                                  "card/auto/card_base", title, description, 0.0, false,
                                                  Toolkit::flip_none);
}

// The test's own pointer keeps the material object alive, so only the manager's lookup by name
// shows whether the tile still owns its clone.
bool exists(const Ogre::MaterialPtr& material)
{
    return material && Ogre::MaterialManager::getSingleton().resourceExists(material->getName());
}

// Every element under the tile's container has the tile's size.
void expect_covered(const Toolkit::Achievement& tile)
{
    // The cast gives the initializer list one element type, since the foreground is a different
    // overlay type; the body overlay stays null until the first hover, so a tile never hovered
    // checks only two elements.
    for (Ogre::OverlayElement* element : {static_cast<Ogre::OverlayElement*>(tile.foreground), tile.text_overlay,
                                          tile.body_text_overlay}) {
        if (!element)
            continue;
        // Names the element in any failure below, since all three share the same checks.
        SCOPED_TRACE(element->getName());
        EXPECT_EQ(element->getWidth(), tile.pixel_width);
        EXPECT_EQ(element->getHeight(), tile.pixel_height);
    }
}

} // namespace

// The tile takes the face's size, shows the face with the title drawn into
// its own copy, and the face follows a size change.
TEST(AchievementTile, TheFaceAndTitleCoverTheTile)
{
    Screen screen;
    const auto tile = make_tile(screen.manager);
    // The foreground shows this blank face, not the base material given to make_tile, so the
    // tile's size comes from this texture.
    const Ogre::TexturePtr face = Toolkit::get_texture("card/auto/Card_Blank");
    EXPECT_EQ(tile->type, "achievement");
    EXPECT_EQ(tile->pixel_width, face->getWidth());
    EXPECT_EQ(tile->pixel_height, face->getHeight());
    EXPECT_EQ(tile->foreground->getName(), tile->container->getName() + "/foreground");
    EXPECT_EQ(tile->foreground->getMaterialName(), "card/auto/Card_Blank");
    EXPECT_EQ(tile->text_overlay->getName(), tile->foreground->getName() + "/text_overlay");
    EXPECT_EQ(tile->text_overlay->getParent(), tile->foreground);
    EXPECT_EQ(tile->text_overlay->getMaterialName(), tile->text_material->getName());
    // The container's name ends the clone's name, which keeps two tiles with one title apart (see
    // the last test).
    EXPECT_EQ(tile->text_material->getName(), "card/clone/Card_Overlay_TitleFirst turn/" + tile->container->getName());
    // A non-zero width of the changed box means pixels in the title slot differ from the blank
    // face, so the title was drawn into the copy.
    EXPECT_NE(changed_box(source_pixels("card/auto/Card_Blank"), read_pixels(tile->text_texture), face->getWidth(),
                          Toolkit::slot_of(Toolkit::card_text::title).area)
                  .width,
              0u);
    expect_covered(*tile);

    // Hovering first makes the body overlay, so the size change below is checked on it as well.
    tile->change_hover(true);
    tile->set_vw(0.5);
    tile->set_vh(0.25);
    tile->calc_size(false);
    // 0.5 × 1200 gives 600 and 0.25 × 1200 gives 300, whatever the face's size.
    EXPECT_EQ(tile->pixel_width, 600u);
    EXPECT_EQ(tile->pixel_height, 300u);
    expect_covered(*tile);
}

TEST(AchievementTile, AGivenSizeHoldsOverTheFaces)
{
    Screen screen;
    const auto tile = make_tile(screen.manager, "Sized", "", 0.25, 0.5);
    EXPECT_EQ(tile->pixel_width, 300u);
    EXPECT_EQ(tile->pixel_height, 600u);
    expect_covered(*tile);
}

// The first hover makes and shows the box and says so once on standard
// error; later hovers only show and hide it.
TEST(AchievementTile, TheFirstHoverShowsTheBoxAndWritesOneLine)
{
    Screen screen;
    const auto tile = make_tile(screen.manager);
    // Started after the tile is built, so only what the hovers write is collected.
    StreamCapture err(std::cerr);
    // Leaving before any hover makes no box and writes nothing.
    tile->change_hover(false);
    EXPECT_EQ(tile->body_text_overlay, nullptr);
    EXPECT_EQ(err.text(), "");

    tile->change_hover(true);
    ASSERT_TRUE(tile->body_text_overlay);
    EXPECT_TRUE(tile->body_text_overlay->isVisible());
    EXPECT_EQ(tile->body_text_overlay->getName(), tile->foreground->getName() + "/body_text_overlay");
    EXPECT_EQ(tile->body_text_overlay->getParent(), tile->foreground);
    EXPECT_EQ(tile->body_text_overlay->getMaterialName(), tile->body_material->getName());
    EXPECT_EQ(tile->body_material->getName(), "card/clone/Card_Overlay_BodyFirst turn/" + tile->container->getName());
    EXPECT_EQ(err.text(), "Displaying text box overlay at : x:0 y:0 w:372 h:520 title:First turn desc:Played a "
                          "whole turn.\n");
    // Kept, to show that later hovers reuse the box made on the first one.
    const Ogre::MaterialPtr box = tile->body_material;
    tile->change_hover(false);
    EXPECT_FALSE(tile->body_text_overlay->isVisible());
    tile->change_hover(true);
    EXPECT_TRUE(tile->body_text_overlay->isVisible());
    EXPECT_EQ(tile->body_material, box);
    // Three hover changes, yet only the first writes the line.
    EXPECT_EQ(count_of(err.text(), "Displaying text box overlay at : x:"), 1u);
    EXPECT_NE(changed_box(source_pixels("card/auto/textbox"), read_pixels(tile->body_texture),
                          tile->body_texture->getWidth(), Toolkit::slot_of(Toolkit::card_text::description).area)
                  .width,
              0u);
}

TEST(AchievementTile, AnEmptyDescriptionStillMakesAndShowsTheBox)
{
    Screen screen;
    const auto tile = make_tile(screen.manager, "Quiet", "");
    StreamCapture err(std::cerr);
    tile->change_hover(true);
    ASSERT_TRUE(tile->body_text_overlay);
    EXPECT_TRUE(tile->body_text_overlay->isVisible());
    // With nothing to draw, the box's texture equals the textbox source pixel for pixel.
    EXPECT_EQ(read_pixels(tile->body_texture), source_pixels("card/auto/textbox"));
    EXPECT_EQ(count_of(err.text(), " title:Quiet desc:\n"), 1u);
}

// The title and description come from a script: the line repeats each as an
// excerpt, so that it stays one line of bounded size.
TEST(AchievementTile, TheLineExcerptsTheTitleAndDescription)
{
    Screen screen;
    // The title holds a newline and the description starts with one, ahead of 5000 bytes: 1 + 6 +
    // 5000 = 5007 in all.
    const auto tile = make_tile(screen.manager, "Won\nFORGED", "\nFORGED" + std::string(5000, 'x'));
    StreamCapture err(std::cerr);
    tile->change_hover(true);
    // The newlines are written as a backslash and n. The head keeps 128 characters after that
    // escaping: the escaped newline and FORGED take 8, leaving 120 x. Then come an ellipsis, the
    // last 128 bytes and the full length.
    EXPECT_EQ(err.text(), "Displaying text box overlay at : x:0 y:0 w:372 h:520 title:Won\\nFORGED desc:\\nFORGED" +
                              std::string(128 - 8, 'x') + "\u2026" + std::string(128, 'x') + " (5007 bytes)\n");
}

// The pointer drives the box through the tile's own handlers, which a
// hidden tile has blocked.
TEST(AchievementTile, ThePointerShowsTheBoxUnlessHidden)
{
    Screen screen;
    StreamCapture err(std::cerr);
    const auto tile = make_tile(screen.manager);
    // Adding and rendering the tile places it, so the pointer events below reach its handlers.
    screen.manager.add(tile.get(), 0);
    toolkit_test::render(screen.manager.render_target);
    screen.manager.dispatch_mouse_moved(100, 100);
    ASSERT_TRUE(tile->body_text_overlay);
    EXPECT_TRUE(tile->body_text_overlay->isVisible());
    // This point lies outside the tile, so leaving hides the box, which stays made.
    screen.manager.dispatch_mouse_moved(1500, 1100);
    EXPECT_FALSE(tile->body_text_overlay->isVisible());

    const auto hidden = std::make_unique<Toolkit::Achievement>(screen.manager, "tile", on_screen(0, 0),
                                                               on_screen(0, 0), 0, 0, "card/auto/card_base", "Hidden",
                                                               "", 0.0, true, Toolkit::flip_none);
    // Emitting entered directly stands in for the pointer; the hidden tile's handler still makes
    // no box.
    hidden->entered.emit();
    EXPECT_EQ(hidden->body_text_overlay, nullptr);
}

// On a render texture the hover box shows over the face and its title.
TEST(AchievementTile, TheBoxShowsOverTheFace)
{
    // A 600-pixel screen, which pixel(600, ...) reads back after each render.
    Screen screen(600);
    StreamCapture err(std::cerr);
    const auto tile = make_tile(screen.manager);
    screen.manager.add(tile.get(), 0);
    // Maps a screen pixel to the texel under it in a texture covering the whole tile.
    const Layout::area_data whole{0, 0, tile->pixel_width, tile->pixel_height};
    // Below the title, where the box holds no text either.
    const std::uint32_t x = 186, y = 100;
    toolkit_test::render(screen.manager.render_target);
    // Before any hover the screen shows the face's copy with its title.
    EXPECT_TRUE(toolkit_test::same_colour(toolkit_test::pixel(600, x, y),
                                          toolkit_test::texel_under(tile->text_texture, whole, x, y)));
    // The pointer over the same spot hovers the tile.
    screen.manager.dispatch_mouse_moved(x, y);
    // A later widget on the layer restacks it.
    toolkit_test::Probe later(screen.manager, 0.01, 0.01);
    screen.manager.add(&later, 0);
    toolkit_test::render(screen.manager.render_target);
    ASSERT_TRUE(tile->body_text_overlay);
    // After the restacking render, the box's texture shows at that spot instead of the face.
    EXPECT_TRUE(toolkit_test::same_colour(toolkit_test::pixel(600, x, y),
                                          toolkit_test::texel_under(tile->body_texture, whole, x, y)))
        << toolkit_test::pixel(600, x, y);
}

TEST(AchievementTile, DebugTextHoldsTheImageTextAndTheBaseTwice)
{
    Screen screen;
    const auto tile = make_tile(screen.manager, "Seen", "Looked at a tile.");
    screen.manager.add(tile.get(), 0);
    const std::string text = tile->get_specification();
    const std::string base = tile->container->getMaterialName();
    // The image's own specification sits inside the tile's, so its opening, closing and base line
    // appear twice in all.
    EXPECT_EQ(text, "dulo.create_widget{type='achievement'\n" + tile->Image::get_specification() +
                        "title='Seen'\ndescription='Looked at a tile.'\nbase='" + base + "'\n'}\n");
    EXPECT_EQ(count_of(text, "dulo.create_widget{"), 2u);
    EXPECT_EQ(count_of(text, "'}\n"), 2u);
    EXPECT_EQ(count_of(text, "base='" + base + "'\n"), 2u);
    // Only the base material is named; the per-tile clones never reach the text.
    EXPECT_EQ(text.find("card/clone"), std::string::npos);
}

// Two tiles with one title build and hover side by side; destroying one
// leaves the other's clones, and destroying both leaves none.
TEST(AchievementTile, TwoTilesWithOneTitleKeepTheirOwnClones)
{
    Screen screen;
    // Left non-const so it can be reset while the second tile lives.
    auto first = make_tile(screen.manager, "Twice");
    const auto second = make_tile(screen.manager, "Twice");
    first->change_hover(true);
    second->change_hover(true);
    // Same title, yet the container names keep the clones apart.
    EXPECT_NE(first->text_material->getName(), second->text_material->getName());
    EXPECT_NE(first->body_material->getName(), second->body_material->getName());
    // Taken before the reset, to look for leftovers named after the destroyed tile.
    const std::string element = first->container->getName();
    first.reset();
    EXPECT_TRUE(exists(second->text_material));
    EXPECT_TRUE(exists(second->body_material));
    EXPECT_TRUE(Ogre::TextureManager::getSingleton().resourceExists(second->body_texture->getName()));
    EXPECT_TRUE(second->body_text_overlay->isVisible());
    // No resource named after the first tile's container remains; the second tile's clones go when
    // it leaves scope.
    EXPECT_EQ(toolkit_test::resources_naming(element), 0u);
}
