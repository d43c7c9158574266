// The button's structure: state names and clones, panels, icon and glow, the
// removal of its clones and its debug text.

#include "button_support.h"
#include "material_support.h"

#include "support/test_support.h"

#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreTextureManager.h>
#include <OGRE/OgreTextureUnitState.h>
#include <OGRE/Overlay/OgreOverlayManager.h>

#include <gtest/gtest.h>

#include <regex>
#include <set>

using toolkit_test::ButtonArgs;
using toolkit_test::ButtonDesk;
using toolkit_test::count_of;
using toolkit_test::first_unit;
using toolkit_test::make_button;
using toolkit_test::material_exists;
using toolkit_test::Screen;
using toolkit_test::texture_exists;

namespace {

// Texture name of the material's first texture unit, enough to tell which source a clone was
// copied from.
std::string texture_of(const Ogre::MaterialPtr& material)
{
    return first_unit(material)->getTextureName();
}

// The six state clones, in the order of the names below.
std::vector<const Toolkit::owned_material*> state_clones(const Toolkit::Button& button)
{
    // Addresses of the holders rather than copies, so a caller also sees holders that a reset has
    // since emptied.
    return {&button.hover_material,   &button.selected_material, &button.pressed_material,
            &button.selected_hover_material, &button.inactive_material, &button.normal_material};
}

std::vector<std::string> state_names(const Toolkit::Button& button)
{
    // Source names in the same order, so index i of both lists belongs to one state.
    return {button.hover_name,    button.selected_name, button.pressed_name,
            button.selected_hover_name, button.inactive_name, button.normal_name};
}

// Every clone and texture copy the button holds, by name.
std::vector<std::string> clone_names(const Toolkit::Button& button)
{
    std::vector<std::string> names;
    // The six state clones are always listed. Icon, caption and glow are listed only when the
    // button holds them, so a dressed button with a glow gives nine names.
    for (const Toolkit::owned_material* material : state_clones(button))
        names.push_back((*material)->getName());
    for (const Toolkit::owned_material* material : {&button.icon_material, &button.caption_material, &button.glow_material})
        if (*material)
            names.push_back((*material)->getName());
    return names;
}

// A demo button with an icon and a caption.
ButtonArgs dressed()
{
    // Icon and caption make the button hold an icon clone, a caption clone and a caption texture
    // besides the six state clones.
    ButtonArgs args;
    args.icon = "ui/auto/icon_star";
    args.text = "OK";
    return args;
}

} // namespace

TEST(ButtonStates, NamesAndClonesFromTheBaseOrTheBorder)
{
    toolkit_test::make_family("test/frame");
    struct Case {
        std::string base, border;
        bool no_pressed, no_selected_hover;
        std::vector<std::string> names; // hover, selected, pressed, selected_hover, inactive, normal
    };
    const std::string b = "ui/auto/button", f = "test/frame";
    // A border takes over every state name except normal, which stays the base. no_pressed reuses
    // the selected name for pressed, and no_selected_hover reuses it for selected_hover, so the
    // last case names _selected three times.
    const Case cases[] = {
        {b, "", false, false,
         {b + "_hover", b + "_selected", b + "_pressed", b + "_selected_hover", b + "_inactive", b}},
        {"test/wide", f, false, false,
         {f + "_hover", f + "_selected", f + "_pressed", f + "_selected_hover", f + "_inactive", "test/wide"}},
        {b, "", true, false,
         {b + "_hover", b + "_selected", b + "_selected", b + "_selected_hover", b + "_inactive", b}},
        {b, "", false, true, {b + "_hover", b + "_selected", b + "_pressed", b + "_selected", b + "_inactive", b}},
        {"test/wide", f, true, true,
         {f + "_hover", f + "_selected", f + "_selected", f + "_selected", f + "_inactive", "test/wide"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base + " / " + c.border + " " + std::to_string(c.no_pressed) +
                     std::to_string(c.no_selected_hover));
        Screen screen;
        ButtonArgs args;
        args.base = c.base;
        args.border = c.border;
        args.no_pressed = c.no_pressed;
        args.no_selected_hover = c.no_selected_hover;
        ClogCapture log;
        auto button = make_button(screen.manager, args);
        // Every source exists here, so construction logs nothing.
        EXPECT_EQ(log.text(), "");
        EXPECT_EQ(state_names(*button), c.names);
        const std::string element = button->container->getName();
        std::set<std::string> distinct;
        const std::vector<const Toolkit::owned_material*> clones = state_clones(*button);
        for (std::size_t i = 0; i < clones.size(); ++i) {
            const Ogre::MaterialPtr& clone = *clones[i];
            ASSERT_TRUE(clone);
            // A clone is named clone/, then the element's name, an underscore, a middle part
            // matched only as digits, dots, 'e' and '-', another underscore and the source name.
            const std::regex pattern("clone/" + element + "_[0-9.e-]+_" + c.names[i]);
            EXPECT_TRUE(std::regex_match(clone->getName(), pattern)) << clone->getName();
            EXPECT_TRUE(material_exists(clone->getName()));
            // Each clone copies its own source's texture.
            EXPECT_EQ(texture_of(clone), texture_of(Ogre::MaterialManager::getSingleton().getByName(c.names[i])));
            distinct.insert(clone->getName());
        }
        // A reused name still gets a clone of its own.
        EXPECT_EQ(distinct.size(), 6u);
        // The background shows the normal clone, not the normal source.
        EXPECT_EQ(button->background->getMaterialName(), button->normal_material->getName());
    }
}

TEST(ButtonStates, AMissingStateMaterialShowsTheDamagedOne)
{
    Screen screen;
    ButtonArgs args;
    args.base = "test/wide";
    args.border = "no/such";
    ClogCapture log;
    auto button = make_button(screen.manager, args);
    // Only the five names built from the missing border fail, each with one log line; normal comes
    // from the base, which exists.
    EXPECT_EQ(count_of(log.text(), "Manager::clone_material() original does not exist! :no/such_"), 5u);
    // A failed state is cloned from the damaged material, so its texture is ui/damaged.png, while
    // normal keeps test/wide.png.
    EXPECT_EQ(texture_of(button->hover_material), "ui/damaged.png");
    EXPECT_EQ(texture_of(button->normal_material), "test/wide.png");
}

TEST(ButtonPanels, StackedInTheElementAtTheButtonsSize)
{
    ButtonDesk desk(dressed());
    const Toolkit::Button& button = *desk.button;
    const std::string element = button.container->getName();
    EXPECT_EQ(button.type, "button");
    EXPECT_EQ(button.sfx_name, "click");
    EXPECT_TRUE(button.resize_children);
    // With these arguments the button is 128 by 40 pixels, and every panel below is sized to
    // exactly that.
    EXPECT_EQ(button.pixel_width, 128u);
    EXPECT_EQ(button.pixel_height, 40u);
    struct Panel {
        Ogre::OverlayElement* element;
        std::string name;
        const Ogre::OverlayElement* parent;
    };
    // The borders sit inside the background, and the icon and caption overlay inside the
    // foreground; the rest hang from the container.
    const Panel panels[] = {
        {button.background, element + "/background", button.container},
        {button.borders, element + "/borders", button.background},
        {button.foreground, element + "/foreground", button.container},
        {button.special, element + "/special", button.container},
        {button.icon_panel, element + "/foreground/image", button.foreground},
        {button.caption_overlay, element + "/text_overlay", button.foreground},
    };
    for (const Panel& panel : panels) {
        SCOPED_TRACE(panel.name);
        ASSERT_NE(panel.element, nullptr);
        EXPECT_EQ(panel.element->getName(), panel.name);
        EXPECT_EQ(panel.element->getParent(), panel.parent);
        EXPECT_EQ(panel.element->getMetricsMode(), Ogre::GMM_PIXELS);
        EXPECT_EQ(panel.element->getWidth(), 128.0f);
        EXPECT_EQ(panel.element->getHeight(), 40.0f);
    }
    // No glow panel exists until a glow name is set.
    EXPECT_EQ(button.glow_panel, nullptr);
    // Foreground and special are holders with no material of their own.
    EXPECT_EQ(button.foreground->getMaterialName(), "");
    EXPECT_EQ(button.special->getMaterialName(), "");
    // After construction: the base on the background, nothing on the borders.
    EXPECT_FALSE(button.borders->isVisible());
    EXPECT_EQ(button.borders->getMaterialName(), button.hover_material->getName());
    // Construction emits no event, not even a tick.
    EXPECT_EQ(desk.take(), std::vector<std::string>{});
}

TEST(ButtonPanels, WithoutAutoSizeThePanelsKeepTheTexturesSize)
{
    struct Case {
        bool auto_size;
        unsigned width, height;
    };
    // Without auto_size, w 0.5 and h 0.1 are ignored and the size comes from the base texture, 128
    // by 40; with it they become 600 by 120, and every panel follows.
    for (const Case c : {Case{false, 128, 40}, Case{true, 600, 120}}) {
        SCOPED_TRACE(c.auto_size);
        ButtonArgs args;
        args.auto_size = c.auto_size;
        args.w = 0.5;
        args.h = 0.1;
        args.icon = "ui/auto/icon_star";
        args.text = "OK";
        ButtonDesk desk(args);
        const Toolkit::Button& button = *desk.button;
        EXPECT_EQ(button.pixel_width, c.width);
        EXPECT_EQ(button.pixel_height, c.height);
        for (const Ogre::OverlayElement* panel : std::vector<const Ogre::OverlayElement*>{
                 button.background, button.borders, button.foreground, button.special, button.caption_overlay}) {
            EXPECT_EQ(panel->getWidth(), float(c.width)) << panel->getName();
            EXPECT_EQ(panel->getHeight(), float(c.height)) << panel->getName();
        }
        // Without `calc_size` the icon keeps its own texture's size.
        EXPECT_EQ(button.icon_panel->getWidth(), c.auto_size ? 600.0f : 24.0f);
        // The caption texture stays 128 by 40 in both cases: the base texture's size, not the
        // panel's.
        EXPECT_EQ(button.caption_texture->getWidth(), 128u);
        EXPECT_EQ(button.caption_texture->getHeight(), 40u);
    }
}

TEST(ButtonPanels, AMaterialWithoutATextureGivesSizeZeroWithAWarning)
{
    Screen screen;
    ButtonArgs args;
    args.base = "test/bare";
    args.icon = "test/bare";
    args.text = "OK";
    args.auto_size = false;
    ClogCapture log;
    auto button = make_button(screen.manager, args);
    screen.manager.add(button.get(), 0);
    // Added and rendered, yet each panel is warned about exactly once.
    toolkit_test::render(screen.manager.render_target);
    const std::string element = button->container->getName();
    EXPECT_EQ(count_of(log.text(), "no texture to size " + element + "/background by in material 'clone/"), 1u);
    EXPECT_EQ(count_of(log.text(), "no texture to size " + element + "/foreground/image by in material 'clone/"),
              1u);
    // With no texture, the pixel size falls to zero and the icon panel to zero width.
    EXPECT_EQ(button->pixel_width, 0u);
    EXPECT_EQ(button->pixel_height, 0u);
    EXPECT_EQ(button->icon_panel->getWidth(), 0.0f);
    // The caption takes the clear texture's size instead.
    EXPECT_EQ(button->caption_texture->getWidth(), 1u);
}

TEST(ButtonIcon, AnEmptyNameHidesTheIconAndALaterOneShowsItAtItsSize)
{
    ButtonDesk desk;
    Toolkit::Button& button = *desk.button;
    // A button built with no icon has no icon panel at all.
    EXPECT_EQ(button.icon_panel, nullptr);
    button.set_icon_name("ui/auto/icon_star");
    ASSERT_NE(button.icon_panel, nullptr);
    // A new icon panel is stretched to the button like every panel.
    EXPECT_EQ(button.icon_panel->getWidth(), 128.0f);
    EXPECT_EQ(button.icon_panel->getMaterialName(), button.icon_material->getName());
    EXPECT_EQ(texture_of(button.icon_material), "ui/auto/icon_star.png");
    // get_material_name reports the icon's source name here, while get_icon_name stays empty.
    EXPECT_EQ(button.get_material_name(), "ui/auto/icon_star");
    EXPECT_EQ(button.get_icon_name(), "");

    const std::string first = button.icon_material->getName();
    // Clearing the name only hides the panel; the clone stays, and its name is unchanged.
    button.set_icon_name("");
    EXPECT_FALSE(button.icon_panel->isVisible());
    EXPECT_EQ(button.get_material_name(), "");
    EXPECT_EQ(button.icon_material->getName(), first);

    // Sized by hand, so the next step shows that an existing panel keeps its size when the icon
    // changes.
    button.icon_panel->setDimensions(30, 20);
    button.set_icon_name("ui/auto/glow");
    EXPECT_TRUE(button.icon_panel->isVisible());
    EXPECT_EQ(button.icon_panel->getWidth(), 30.0f);
    EXPECT_EQ(button.icon_panel->getHeight(), 20.0f);
    EXPECT_EQ(texture_of(button.icon_material), "ui/auto/glow.png");
    // A new icon name removes the clone it replaces.
    EXPECT_FALSE(material_exists(first));
}

TEST(ButtonIcon, IconFlipsOnItsOwn)
{
    ButtonArgs args;
    args.icon = "ui/auto/icon_star";
    // The button's flip reaches the state clones through the U scale, and the icon's own flip
    // reaches only the icon clone through the V scale; neither crosses over.
    args.flip = Toolkit::flip_horizontal;
    args.flip_icon = Toolkit::flip_vertical;
    ButtonDesk desk(args);
    const Ogre::TextureUnitState* icon = first_unit(desk.button->icon_material);
    const Ogre::TextureUnitState* hover = first_unit(desk.button->hover_material);
    EXPECT_EQ(icon->getTextureVScale(), -1.0f);
    EXPECT_EQ(icon->getTextureUScale(), 1.0f);
    EXPECT_EQ(hover->getTextureUScale(), -1.0f);
    EXPECT_EQ(hover->getTextureVScale(), 1.0f);
}

TEST(ButtonGlow, SetAndCleared)
{
    ButtonDesk desk;
    Toolkit::Button& button = *desk.button;
    EXPECT_EQ(button.get_glow_name(), "");
    // The first glow name creates a panel named after special plus /glow, inside special and
    // stretched to the button's 128 pixels.
    button.set_glow_name("ui/auto/glow");
    ASSERT_NE(button.glow_panel, nullptr);
    EXPECT_EQ(button.glow_panel->getName(), button.special->getName() + "/glow");
    EXPECT_EQ(button.glow_panel->getParent(), button.special);
    EXPECT_TRUE(button.glow_panel->isVisible());
    EXPECT_EQ(button.glow_panel->getWidth(), 128.0f);
    EXPECT_EQ(button.glow_panel->getMaterialName(), button.glow_material->getName());
    EXPECT_EQ(texture_of(button.glow_material), "ui/auto/glow.png");
    EXPECT_EQ(button.get_glow_name(), "ui/auto/glow");

    const std::string first = button.glow_material->getName();
    // Clearing hides the glow and empties its name but keeps the clone.
    button.set_glow_name("");
    EXPECT_EQ(button.get_glow_name(), "");
    EXPECT_FALSE(button.glow_panel->isVisible());
    EXPECT_TRUE(material_exists(first));

    // A later name brings the panel back, and only then is the old clone removed.
    button.set_glow_name("ui/auto/icon_star");
    EXPECT_TRUE(button.glow_panel->isVisible());
    EXPECT_EQ(button.get_glow_name(), "ui/auto/icon_star");
    EXPECT_EQ(texture_of(button.glow_material), "ui/auto/icon_star.png");
    EXPECT_FALSE(material_exists(first));
}

TEST(ButtonSpecification, EndsWithTheIconLineOrTheEmptyCaption)
{
    struct Case {
        std::string icon, text, ending;
    };
    // Each specification ends with the base and icon lines. With no caption, the icon line closes
    // it; with a caption, a text='' line does instead.
    const Case cases[] = {
        {"", "", "base=''\nicon=''\n'}\n"},
        {"ui/auto/icon_star", "", "base=''\nicon='ui/auto/icon_star'\n'}\n"},
        {"", "OK", "base=''\nicon=''\ntext=''}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        ButtonArgs args;
        args.icon = c.icon;
        args.text = c.text;
        ButtonDesk desk(args);
        const std::string text = desk.button->get_specification();
        // The button's own header line comes before the Widget part, which starts with the name
        // line, as the second check asserts.
        const std::string start = "dulo.create_widget{type='button'\n" + desk.button->Widget::get_specification();
        EXPECT_EQ(text, start + c.ending);
        EXPECT_EQ(text.rfind("dulo.create_widget{type='button'\nname='" + desk.button->container->getName(), 0), 0u);
    }
}

TEST(ButtonClones, SettersAndDestructionLeaveNoCloneBehind)
{
    toolkit_test::make_family("test/frame");
    std::set<std::string> materials, textures;
    ClogCapture log;
    {
        ButtonDesk desk(dressed());
        Toolkit::Button& button = *desk.button;
        button.set_glow_name("ui/auto/glow");
        // Adds the current clone names and the caption texture's name to the sets, which keep
        // every round's names.
        const auto remember = [&] {
            for (const std::string& name : clone_names(button))
                materials.insert(name);
            textures.insert(button.caption_texture->getName());
        };
        remember();
        button.set_material_name("test/frame");
        button.set_icon_name("ui/auto/glow");
        button.set_glow_name("ui/auto/icon_star");
        button.set_text("Again", false);
        remember();
        // Each setter removed the group it replaced.
        std::size_t alive = 0;
        for (const std::string& name : materials)
            alive += material_exists(name);
        // The nine live names are the current round: six states plus icon, caption and glow.
        // Eighteen distinct names show that the setters made all nine anew.
        EXPECT_EQ(alive, 9u);
        EXPECT_EQ(materials.size(), 18u);
        EXPECT_TRUE(texture_exists(button.caption_texture->getName()));
    }
    // Once the desk is gone, no material or caption texture from either round survives, and
    // nothing is reported as still alive.
    for (const std::string& name : materials)
        EXPECT_FALSE(material_exists(name)) << name;
    for (const std::string& name : textures)
        EXPECT_FALSE(texture_exists(name)) << name;
    EXPECT_EQ(count_of(log.text(), "still alive"), 0u) << log.text();
}

TEST(ButtonClones, AFailedConstructionLeavesNoCloneOrPanelBehind)
{
    Screen screen;
    Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    // The next button's special panel has its name taken already.
    const std::string element = "tk/b_" + std::to_string(Toolkit::Widget::next_handle + 1);
    Ogre::OverlayElement* squatter = overlays.createOverlayElement("Panel", element + "/special");
    // Creating the special panel then throws an Ogre::Exception out of make_button.
    EXPECT_THROW(make_button(screen.manager, ButtonArgs()), Ogre::Exception);
    // The squatter goes before the checks, so only what the button made is looked for.
    overlays.destroyOverlayElement(squatter);
    // After the throw, no clone with the button's prefix and none of its earlier panels may
    // remain.
    for (const auto& resource : Ogre::MaterialManager::getSingleton().getResourceIterator())
        EXPECT_NE(resource.second->getName().rfind("clone/" + element + "_", 0), 0u) << resource.second->getName();
    for (const char* panel : {"", "/background", "/borders", "/foreground"})
        EXPECT_FALSE(overlays.hasOverlayElement(element + panel)) << panel;
}

TEST(ButtonClones, ResetOfTheStatesRemovesTheSixAndNothingElse)
{
    ButtonDesk desk(dressed());
    Toolkit::Button& button = *desk.button;
    button.set_glow_name("ui/auto/glow");
    std::vector<std::string> states;
    for (const Toolkit::owned_material* material : state_clones(button))
        states.push_back((*material)->getName());
    // Only the first flag is set: the six state clones are removed and their holders emptied,
    // while the icon, caption and glow clones and the caption texture remain.
    button.reset_materials(true, false, false, false);
    for (const std::string& name : states)
        EXPECT_FALSE(material_exists(name)) << name;
    for (const Toolkit::owned_material* material : state_clones(button))
        EXPECT_FALSE(*material);
    for (const Toolkit::owned_material* material : {&button.icon_material, &button.caption_material, &button.glow_material})
        EXPECT_TRUE(material_exists((*material)->getName()));
    EXPECT_TRUE(texture_exists(button.caption_texture->getName()));
    // Put back, so that the button can go.
    button.set_material_name("ui/auto/button");
}
