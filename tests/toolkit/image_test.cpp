// The image widget: its clones, the hue turn of its texture copy, its debug
// text and its clicks.

#include "material_support.h"
#include "picture_support.h"
#include "toolkit_support.h"

#include "support/test_support.h"
#include "toolkit/hue_shift.h"
#include "toolkit/image.h"
#include "toolkit/materials.h"

#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreTextureManager.h>
#include <OGRE/OgreTextureUnitState.h>
#include <OIS/OISKeyboard.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <regex>

using toolkit_test::first_unit;
using toolkit_test::material_exists;
using toolkit_test::on_screen;
using toolkit_test::Screen;
using toolkit_test::texture_exists;

namespace {

// An image at the top-left corner of the screen, sized by its texture.
std::unique_ptr<Toolkit::Image> image_of(Toolkit::Manager& manager, const std::string& base, double hue = 0.0,
                                         Toolkit::flip_state flip = Toolkit::flip_none)
{
    // A width and height of 0 make the image take its size from the texture.
    auto image = std::make_unique<Toolkit::Image>(manager, "image", on_screen(0, 0), on_screen(0, 0), 0.0, 0.0,
                                                  base, hue, false, flip);
    manager.add(image.get(), 0);
    return image;
}

std::string shown_texture(const Toolkit::Image& image)
{
    // This is the texture of the material the container shows, which is the hue copy when there is
    // one and otherwise the clone.
    return first_unit(image.container->getMaterial())->getTextureName();
}

::testing::AssertionResult near_colour(const Ogre::ColourValue& actual, const Ogre::ColourValue& expected)
{
    // One step of an 8-bit channel, and the float error of reading it.
    const float step = 1.0f / 255.0f + 1e-4f;
    // Alpha is compared as well, so a turn that changed transparency would fail.
    for (int channel = 0; channel < 4; ++channel)
        if (std::fabs(actual[channel] - expected[channel]) > step)
            return ::testing::AssertionFailure()
                   << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a << ") instead of ("
                   << expected.r << ", " << expected.g << ", " << expected.b << ", " << expected.a << ")";
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(ImageHue, EveryPixelOfTheCopyIsTurned)
{
    const Ogre::ColourValue red(1, 0, 0, 1), half_red(1, 0, 0, 128.0f / 255.0f), cyan(0, 1, 1, 1),
        black(0, 0, 0, 1);
    // (0.8, 1, 0) has the hue 0.2; (0.5, 1, 0) has the hue 0.25.
    const Ogre::ColourValue lime(0.8f, 1, 0, 1), chartreuse(0.5f, 1, 0, 1);
    struct Case {
        double offset;
        Ogre::ColourValue in, out;
    };
    const Case cases[] = {
        {Toolkit::grey_offset, half_red, Ogre::ColourValue(1, 1, 1, 128.0f / 255.0f)},
        {Toolkit::grey_offset, black, black},
        {0.5, red, cyan},
        {0.75, cyan, chartreuse},
        {1.0, lime, lime},
        // Below -1 the turn still goes round the circle.
        {-1.5, red, cyan},
        // A NaN offset makes the copy and turns nothing.
        {std::numeric_limits<double>::quiet_NaN(), red, red},
        {std::numeric_limits<double>::infinity(), cyan, cyan},
    };
    Screen screen;
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        // Each case gets a picture name of its own, so no case reuses an earlier case's texture.
        const std::string base = "hue/in" + std::to_string(index++);
        // A 3 × 2 picture of one colour gives six pixels to check, and it sizes the image at 3 ×
        // 2.
        toolkit_test::plain_picture(base, c.in, 3, 2);
        const auto image = image_of(screen.manager, base, c.offset);
        // Any non-zero offset, even NaN or infinity, makes a texture copy and a material, both
        // named after the container, and the container shows them.
        ASSERT_TRUE(image->hue_texture);
        ASSERT_TRUE(image->hue_material);
        EXPECT_EQ(image->container->getMaterialName(), image->container->getName());
        EXPECT_EQ(shown_texture(*image), image->container->getName());
        const std::vector<Ogre::ColourValue> pixels = read_pixels(image->hue_texture);
        ASSERT_EQ(pixels.size(), 6u);
        for (const Ogre::ColourValue& pixel : pixels)
            EXPECT_TRUE(near_colour(pixel, c.out));
        // The picture itself is left alone.
        EXPECT_TRUE(near_colour(read_pixels(Toolkit::get_texture(base))[0], c.in));
        EXPECT_EQ(image->pixel_width, 3u);
        EXPECT_EQ(image->pixel_height, 2u);
    }
}

TEST(ImageHue, OffsetZeroMakesNoCopy)
{
    Screen screen;
    // With offset 0 the container shows the clone itself, and no texture is made under the
    // container's name.
    const auto image = image_of(screen.manager, "test/halves", 0.0);
    EXPECT_FALSE(image->hue_texture);
    EXPECT_FALSE(image->hue_material);
    EXPECT_EQ(image->container->getMaterialName(), image->material->getName());
    EXPECT_FALSE(texture_exists(image->container->getName()));
    EXPECT_EQ(shown_texture(*image), "test/halves.png");
}

TEST(ImageMaterials, TheCloneIsNamedFromTheElementAndFlipped)
{
    struct Case {
        Toolkit::flip_state flip;
        float u, v;
    };
    // A scale of -1 mirrors the texture along that axis.
    const Case cases[] = {
        {Toolkit::flip_none, 1, 1},
        {Toolkit::flip_horizontal, -1, 1},
        {Toolkit::flip_vertical, 1, -1},
        {Toolkit::flip_both, -1, -1},
    };
    Screen screen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flip);
        // With hue 0 the shown material is the clone, and with 0.5 it is the copy. Both must carry
        // the flip.
        for (const double hue : {0.0, 0.5}) {
            const auto image = image_of(screen.manager, "test/wide", hue, c.flip);
            EXPECT_EQ(image->type, "image");
            EXPECT_EQ(image->flip, c.flip);
            const std::string name = image->material->getName();
            // A clone is named "clone/", then the element's name, a number and the base's name.
            EXPECT_TRUE(std::regex_match(name, std::regex("clone/" + image->container->getName() +
                                                          "_[0-9.e-]+_test/wide")))
                << name;
            EXPECT_EQ(first_unit(image->material)->getTextureName(), "test/wide.png");
            // The copy carries the clone's flip over.
            const Ogre::TextureUnitState* shown = first_unit(image->container->getMaterial());
            EXPECT_EQ(shown->getTextureUScale(), c.u);
            EXPECT_EQ(shown->getTextureVScale(), c.v);
            EXPECT_EQ(image->pixel_width, 240u);
            EXPECT_EQ(image->pixel_height, 60u);
        }
    }
}

TEST(ImageMaterials, ANewMaterialDropsTheCopyAndTheOldClone)
{
    Screen screen;
    // This image is built directly with a fixed size of 120 × 60 pixels and a hue of 0.5, and it
    // is not added to the manager.
    auto image = std::make_unique<Toolkit::Image>(screen.manager, "image", on_screen(0, 0), on_screen(0, 0),
                                                  0.1, 0.05, "test/wide", 0.5, false, Toolkit::flip_horizontal);
    const std::string old_clone = image->material->getName();
    const std::string copy = image->container->getName();
    ASSERT_TRUE(material_exists(old_clone));
    ASSERT_TRUE(material_exists(copy));
    ASSERT_TRUE(texture_exists(copy));

    ClogCapture log;
    // The change removes the old clone and both the copy's material and its texture. The image
    // then shows the new clone directly, with no new hue copy, though the flip is carried over.
    image->set_material_name("test/halves");
    EXPECT_FALSE(material_exists(old_clone));
    EXPECT_FALSE(material_exists(copy));
    EXPECT_FALSE(texture_exists(copy));
    EXPECT_FALSE(image->hue_material);
    EXPECT_FALSE(image->hue_texture);
    const std::string new_clone = image->material->getName();
    EXPECT_TRUE(std::regex_match(new_clone, std::regex("clone/" + copy + "_[0-9.e-]+_test/halves"))) << new_clone;
    EXPECT_EQ(image->container->getMaterialName(), new_clone);
    EXPECT_EQ(shown_texture(*image), "test/halves.png");
    EXPECT_EQ(first_unit(image->material)->getTextureUScale(), -1.0f);
    // The size stays.
    EXPECT_EQ(image->pixel_width, 120u);
    EXPECT_EQ(image->pixel_height, 60u);
    EXPECT_EQ(image->container->getWidth(), 120.0f);
    EXPECT_EQ(log.text(), "");

    // Destruction leaves no clone behind.
    image.reset();
    EXPECT_FALSE(material_exists(new_clone));
}

TEST(ImageMaterials, AMissingBaseShowsTheDamagedMaterial)
{
    Screen screen;
    {
        ClogCapture log;
        const auto plain = image_of(screen.manager, "no/such/picture");
        // A base that does not exist is logged with its name, and the image shows ui/damaged.png
        // at its 64-pixel width.
        EXPECT_NE(log.text().find("original does not exist! :no/such/picture"), std::string::npos) << log.text();
        EXPECT_EQ(shown_texture(*plain), "ui/damaged.png");
        EXPECT_EQ(plain->pixel_width, 64u);
    }
    const auto grey = image_of(screen.manager, "no/such/picture", Toolkit::grey_offset);
    ASSERT_TRUE(grey->hue_texture);
    const std::vector<Ogre::ColourValue> damaged = read_pixels(Toolkit::get_texture("ui/Damaged"));
    const std::vector<Ogre::ColourValue> pixels = read_pixels(grey->hue_texture);
    ASSERT_EQ(pixels.size(), damaged.size());
    // The damaged picture's first pixel is not grey, so the grey checks below test a real change.
    EXPECT_NE(damaged[0].r, damaged[0].b);
    for (std::size_t i : {std::size_t(0), std::size_t(8), pixels.size() - 1}) {
        EXPECT_EQ(pixels[i].r, pixels[i].g) << i;
        EXPECT_EQ(pixels[i].g, pixels[i].b) << i;
        // A sampled pixel passes either as white with the damaged pixel's alpha, as grey_offset
        // gives a full-value pixel, or as an unchanged copy of it.
        EXPECT_TRUE(near_colour(pixels[i], Ogre::ColourValue(1, 1, 1, damaged[i].a)) || damaged[i] == pixels[i]);
    }
}

TEST(ImageMaterials, DestructionLeavesNoCloneOrCopy)
{
    Screen screen;
    std::string clone, copy;
    {
        const auto image = image_of(screen.manager, "test/halves", 0.25);
        clone = image->material->getName();
        copy = image->container->getName();
        ASSERT_TRUE(texture_exists(copy));
    }
    // Destruction removes only what the image made. The base material and its texture stay for
    // other users.
    EXPECT_FALSE(material_exists(clone));
    EXPECT_FALSE(material_exists(copy));
    EXPECT_FALSE(texture_exists(copy));
    EXPECT_TRUE(material_exists("test/halves"));
    EXPECT_TRUE(texture_exists("test/halves.png"));
}

// A clone lives in its source's resource group, here not the default one; a
// new material and the destruction remove the clones from there.
TEST(ImageMaterials, ClonesOfAMaterialInAnotherGroupAreRemovedFromIt)
{
    Screen screen;
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    const std::string group = "test/grouped";
    // The source lives in a group of its own, so a removal that looked only in the default group
    // would leave the clones there.
    groups.createResourceGroup(group);
    Ogre::MaterialPtr source = materials.create("grouped/halves", group);
    source->getTechnique(0)->getPass(0)->createTextureUnitState("test/halves.png");
    std::string clone, copy, next;
    {
        const auto image = image_of(screen.manager, "grouped/halves", 0.25);
        ASSERT_EQ(image->material->getGroup(), group);
        ASSERT_EQ(image->hue_material->getGroup(), group);
        clone = image->material->getName();
        copy = image->hue_material->getName();
        // Setting the same base again still drops the old clone and the copy, and it makes a new
        // clone in the same group.
        image->set_material_name("grouped/halves");
        EXPECT_FALSE(materials.resourceExists(clone, group));
        EXPECT_FALSE(materials.resourceExists(copy, group));
        EXPECT_FALSE(texture_exists(copy));
        next = image->material->getName();
        ASSERT_TRUE(materials.resourceExists(next, group));
    }
    EXPECT_FALSE(materials.resourceExists(next, group));
    EXPECT_TRUE(materials.resourceExists("grouped/halves", group));
    // The source and the group are removed by hand, as nothing else here removes them.
    materials.remove(source);
    groups.destroyResourceGroup(group);
}

TEST(ImageDescription, TheBaseLineNamesTheShownMaterial)
{
    Screen screen;
    for (const double hue : {0.0, 0.5}) {
        SCOPED_TRACE(hue);
        const auto image = image_of(screen.manager, "test/wide", hue);
        // The base line names the copy, which is the container's name, when there is a hue, and
        // the clone otherwise.
        const std::string shown = hue == 0.0 ? image->material->getName() : image->container->getName();
        // The text wraps the base widget's own description between the type line and the base
        // line.
        EXPECT_EQ(image->get_specification(), "dulo.create_widget{type='image'\n" +
                                                  image->Toolkit::Widget::get_specification() + "base='" + shown +
                                                  "'\n'}\n");
        EXPECT_EQ(image->get_material_name(), "");
    }
}

namespace {

// Two images side by side, A at (100, 100) and B at (300, 100), 100 reference
// pixels large, whose clicks are written into one log with the input.
struct Board : Screen {
    // The default screen is 1200 high, so reference pixels are pixels: A covers 100 to 200 and B
    // covers 300 to 400 on both axes, and 800 lies off both.
    Board()
    {
        for (const char* label : {"A", "B"}) {
            const double left = label[0] == 'A' ? 100 : 300;
            auto image = std::make_unique<Toolkit::Image>(manager, label, on_screen(0, 0, left / 1200),
                                                          on_screen(0, 0, 100.0 / 1200), 100.0 / 1200,
                                                          100.0 / 1200, "test/wide", 0.0, false, Toolkit::flip_none);
            manager.add(image.get(), 0);
            const std::string click = std::string(label) + " click";
            image->click_signal.connect([this, click] { log.push_back(click); });
            images[label] = std::move(image);
        }
        toolkit_test::render(manager.render_target);
    }

    // Runs one step of input, written in the log before what it causes.
    void run(const std::string& step)
    {
        // The step goes into the log before it runs, so a click appears right after the step that
        // caused it.
        log.push_back(step);
        // A press or release acts at the pointer's last position, as it stands after the last
        // move.
        const std::map<std::string, std::function<void()>> steps = {
            {"over A", [this] { manager.dispatch_mouse_moved(150, 150); }},
            {"over B", [this] { manager.dispatch_mouse_moved(350, 150); }},
            {"away", [this] { manager.dispatch_mouse_moved(800, 800); }},
            {"press", [this] { manager.dispatch_mouse_pressed(manager.mouse_x, manager.mouse_y); }},
            {"release", [this] { manager.dispatch_mouse_released(manager.mouse_x, manager.mouse_y); }},
            {"return", [this] { manager.dispatch_key_pressed(OIS::KeyEvent(nullptr, OIS::KC_RETURN, 0)); }},
            {"disable A", [this] { images["A"]->enable(false); }},
            {"lock A", [this] { images["A"]->lock(true); }},
            {"hide A", [this] { images["A"]->make_hidden(true); }},
            {"block A", [this] { images["A"]->block(true); }},
        };
        // An unknown step name throws std::out_of_range from std::map::at.
        steps.at(step)();
    }

    std::map<std::string, std::unique_ptr<Toolkit::Image>> images;
    std::vector<std::string> log;
};

} // namespace

TEST(ImageClicks, APressAndAReleaseOnTheSameImage)
{
    struct Case {
        const char* what;
        std::vector<std::string> steps;
        std::vector<std::string> clicks; // where they fall among the steps
    };
    // A click needs a press and a release on the same image; being dragged away and back while
    // held still counts. A release elsewhere ends the press, so a later release, Return or press
    // gives no click. Return while the press is held clicks, and the release after it adds no
    // second click. Disabled and locked images still click, while hidden and blocked ones do not.
    const Case cases[] = {
        {"press and release", {"over A", "press", "release"}, {"over A", "press", "release", "A click"}},
        {"two clicks", {"over A", "press", "release", "press", "release"},
         {"over A", "press", "release", "A click", "press", "release", "A click"}},
        {"dragged from A to B, then a click on A",
         {"over A", "press", "over B", "release", "over A", "press", "release"},
         {"over A", "press", "over B", "release", "over A", "press", "release", "A click"}},
        {"dragged from A to B, then a press on B",
         {"over A", "press", "over B", "release", "press"},
         {"over A", "press", "over B", "release", "press"}},
        {"dragged off A and back while held", {"over A", "press", "away", "over A", "release"},
         {"over A", "press", "away", "over A", "release", "A click"}},
        {"released off every image", {"over A", "press", "away", "release", "over A", "release"},
         {"over A", "press", "away", "release", "over A", "release"}},
        {"Return while a press on it is held", {"over A", "press", "return", "release"},
         {"over A", "press", "return", "A click", "release"}},
        {"Return with nothing held", {"over A", "return"}, {"over A", "return"}},
        {"Return after a drag to B", {"over A", "press", "over B", "release", "over A", "return"},
         {"over A", "press", "over B", "release", "over A", "return"}},
        {"disabled", {"disable A", "over A", "press", "release"},
         {"disable A", "over A", "press", "release", "A click"}},
        {"locked", {"lock A", "over A", "press", "release"}, {"lock A", "over A", "press", "release", "A click"}},
        {"hidden", {"over A", "hide A", "press", "release"}, {"over A", "hide A", "press", "release"}},
        {"blocked", {"over A", "block A", "press", "release"}, {"over A", "block A", "press", "release"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new board per case keeps the pressed and hovered state of one case out of the next.
        Board board;
        for (const std::string& step : c.steps)
            board.run(step);
        EXPECT_EQ(board.log, c.clicks);
    }
}

TEST(ImageDemo, TheDemoPictureTurnsGrey)
{
    Screen screen;
    // The leaf picture is 64 × 64, so index 32 × 64 + 32 is row 32, column 32, near its middle.
    toolkit_test::auto_material("ui/auto/pictures/leaf");
    const auto leaf = image_of(screen.manager, "ui/auto/pictures/leaf");
    EXPECT_EQ(shown_texture(*leaf), "ui/auto/pictures/leaf.png");
    EXPECT_EQ(leaf->pixel_width, 64u);
    EXPECT_EQ(leaf->pixel_height, 64u);

    const auto grey = image_of(screen.manager, "ui/auto/pictures/leaf", Toolkit::grey_offset);
    const std::vector<Ogre::ColourValue> source = read_pixels(Toolkit::get_texture(leaf->material->getName()));
    const std::vector<Ogre::ColourValue> pixels = read_pixels(grey->hue_texture);
    ASSERT_EQ(pixels.size(), source.size());
    const Ogre::ColourValue& middle = source[32 * 64 + 32];
    // Green above red shows the middle pixel has colour to lose.
    EXPECT_GT(middle.g, middle.r); // a green leaf...
    for (const Ogre::ColourValue& pixel : pixels) {
        EXPECT_EQ(pixel.r, pixel.g); // ...in grey
        EXPECT_EQ(pixel.g, pixel.b);
    }
    // Grey keeps the largest channel, here green, in all three channels.
    EXPECT_TRUE(near_colour(pixels[32 * 64 + 32], Ogre::ColourValue(middle.g, middle.g, middle.g, middle.a)));
}
