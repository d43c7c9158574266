// The `toolkit` module: sizes, names and materials, texts and transparency.

#include "script_screen.h"

#include "support/test_support.h"
#include "toolkit/button.h"
#include "toolkit/text_entry.h"

#include <OGRE/OgreMaterial.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreTextureUnitState.h>
#include <OGRE/Overlay/OgreOverlayContainer.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using ToolkitProperties = ScriptScreen;

// Calls every texture unit of pass 0 of the materials of the container and
// of its descendant containers.
template <class Visit>
void for_each_unit(Ogre::OverlayContainer* container, const Visit& visit)
{
    // A container without a material adds no units itself, but its children are still walked; only
    // pass 0 of each technique is visited.
    if (const Ogre::MaterialPtr& material = container->getMaterial())
        for (Ogre::Technique* technique : material->getTechniques())
            for (Ogre::TextureUnitState* unit : technique->getPass(0)->getTextureUnitStates())
                visit(container->getName(), *unit);
    // Only children that are containers are descended into; other overlay elements are not
    // visited.
    for (const auto& child : container->getChildren())
        if (child.second->isContainer())
            for_each_unit(static_cast<Ogre::OverlayContainer*>(child.second), visit);
}

} // namespace

// Sizes are in reference pixels, and pixel_width is the laid-out width. An absent argument keeps
// the texture's dimension, and a negative width is kept as given but laid out as 0. 1e30 is
// clamped to 8192 in both.
TEST_F(ToolkitProperties, SizesAreReferencePixels)
{
    struct Case {
        const char* call;
        const char* size;
        std::uint32_t pixel_width;
    };
    // "test/wide" is 240 x 60: the widget takes the texture's size.
    const Case cases[] = {
        {"toolkit.set_size(pic)", "240 60", 240},
        {"toolkit.set_size(pic, 300)", "300 60", 300},
        {"toolkit.set_size(pic, nil, 150)", "240 150", 240},
        {"toolkit.set_size(pic, 300, 150)", "300 150", 300},
        // A negative size is kept and laid out as nothing; a huge one is the
        // largest the toolkit draws.
        {"toolkit.set_size(pic, -300)", "-300 60", 0},
        {"toolkit.set_size(pic, 1e30)", "8192 60", 8192},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // got prints 'nan' for a width that is not equal to itself, so a NaN size would still
        // compare as a fixed string.
        run(std::string("pic = dulo.create_widget{'image', 'pic', base = 'test/wide', x = {0}, y = {0}} ") + c.call +
            " local size = toolkit.get_size(pic)"
            " got = (size.w == size.w and string.format('%g', size.w) or 'nan') .. string.format(' %g', size.h)");
        EXPECT_EQ(global("got"), c.size);
        EXPECT_EQ(widget("pic").pixel_width, c.pixel_width);
    }
    // A width that is not a number is refused by the argument check.
    const std::string raised = error_of("toolkit.set_size(pic, 'wide')");
    EXPECT_NE(raised.find("number expected, got string"), std::string::npos) << raised;
    EXPECT_EQ(errors(), "");
}

// Each kind answers its own material, icon and glow, joined by '|'. A button with an icon answers
// the icon first, and a card answers its picture and its stalled glow. Image, container and text
// answer empty strings even after the setters, and set_glow with no name clears a button's glow.
TEST_F(ToolkitProperties, NamesAreWhatTheKindAnswers)
{
    struct Case {
        const char* table;
        const char* calls;
        const char* names;
    };
    const Case cases[] = {
        {"'button', 'b', base = 'ui/auto/button', icon = 'ui/auto/icon_star'", "", "ui/auto/icon_star||"},
        {"'button', 'b', base = 'ui/auto/button'",
         "toolkit.set_icon(h, 'ui/auto/icon_star') toolkit.set_glow(h, 'ui/auto/glow')",
         "ui/auto/icon_star||ui/auto/glow"},
        {"'button', 'b', base = 'ui/auto/button', icon = 'ui/auto/icon_star'",
         "toolkit.set_material(h, 'ui/auto/button_hover') toolkit.set_glow(h)", "ui/auto/icon_star||"},
        {"'card', 'c', base = 'card/auto/card_base', image = 'card/auto/picture_hills', stalled = true", "",
         "card/auto/picture_hills||card/auto/stalled"},
        {"'image', 'i', base = 'test/wide'", "toolkit.set_material(h, 'test/black')", "||"},
        {"'container', 'k', w = 10, h = 10", "toolkit.set_material(h, 'test/black') toolkit.set_icon(h, 'x')", "||"},
        {"'text', 't', text = 'x', size = 24, w = 100, h = 40", "toolkit.set_glow(h, 'ui/auto/glow')", "||"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        run(std::string("h = dulo.create_widget{") + c.table + ", x = {0}, y = {0}} " + c.calls +
            " names = toolkit.get_material(h) .. '|' .. toolkit.get_icon(h) .. '|' .. toolkit.get_glow(h)");
        EXPECT_EQ(global("names"), c.names);
    }
    EXPECT_EQ(errors(), "");
}

// set_text works only on buttons and the text entry functions only on text entries. On an image
// each logs a line and returns nothing, and the script carries on to set reached.
TEST_F(ToolkitProperties, TextsNeedTheirKindAndWarnOtherwise)
{
    ClogCapture clog;
    run(R"(
        pic = dulo.create_widget{"image", "pic", base = "test/wide", x = {0}, y = {0}}
        entry = dulo.create_widget{"text_entry", "entry", text = "abc", size = 24, max_length = 12, w = 300, h = 40,
                                   x = {0}, y = {0}}
        results = select("#", toolkit.set_text(pic)) + select("#", toolkit.set_text_entry(pic))
                  + select("#", toolkit.text_entry_data(pic))
        toolkit.set_text_entry(entry, "typed")
        local data = toolkit.text_entry_data(entry)
        data_line = string.format("%d %s %s", data["max length"], data.text, tostring(data.is_key))
        reached = true)");
    EXPECT_EQ(global("results"), "0");
    EXPECT_EQ(global("reached"), "true");
    // The table has the entry's limit under "max length", the text just set, and is_key false.
    EXPECT_EQ(global("data_line"), "12 typed false");
    // The text also reached the C++ entry, not just the table answered to the script.
    EXPECT_EQ(dynamic_cast<Toolkit::TextEntry&>(widget("entry")).text, "typed");
    const std::string text = clog.text();
    for (const char* line : {"(set_text)\twidget is not of type Toolkit::Button!\n",
                             "(set_text_entry)\twidget is not of type Toolkit::TextEntry!\n",
                             "(text_entry_data)\twidget is not of type Toolkit::TextEntry!\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << text;
    EXPECT_EQ(errors(), "");
}

// A new caption does not resize the button: it stays 128 pixels wide, vw = 128 / 1200, with font
// size 20. An empty caption leaves the old one in place.
TEST_F(ToolkitProperties, ButtonCaptionsKeepTheButtonsSize)
{
    run(R"(go = dulo.create_widget{"button", "go", base = "ui/auto/button", text = "Go", font_size = 20,
                                   x = {0}, y = {0}}
           toolkit.set_text(go, "Next turn"))");
    auto& go = dynamic_cast<Toolkit::Button&>(widget("go"));
    EXPECT_EQ(go.caption, "Next turn");
    EXPECT_EQ(go.font_size, 20u);
    EXPECT_EQ(go.pixel_width, 128u);
    EXPECT_DOUBLE_EQ(go.vw, 128.0 / 1200);
    run("toolkit.set_text(go, '')");
    EXPECT_EQ(go.caption, "Next turn");
    EXPECT_EQ(errors(), "");
}

// A transparency of 0.25 gives an alpha factor of 1 − 0.25 = 0.75, multiplied into the texture's
// alpha on every unit of every panel of the button.
TEST_F(ToolkitProperties, TransparencyModulatesEveryPanelOfTheWidget)
{
    run(R"(go = dulo.create_widget{"button", "go", base = "ui/auto/button", icon = "ui/auto/icon_star", text = "Go",
                                   x = {0}, y = {0}}
           toolkit.set_transparency(go, 0.25))");
    std::size_t units = 0;
    for_each_unit(widget("go").container, [&units](const std::string& panel, const Ogre::TextureUnitState& unit) {
        SCOPED_TRACE(panel);
        const Ogre::LayerBlendModeEx& alpha = unit.getAlphaBlendMode();
        EXPECT_EQ(alpha.operation, Ogre::LBX_MODULATE);
        EXPECT_EQ(alpha.source1, Ogre::LBS_MANUAL);
        EXPECT_EQ(alpha.source2, Ogre::LBS_TEXTURE);
        EXPECT_FLOAT_EQ(alpha.alphaArg1, 0.75f);
        ++units;
    });
    // The background, the icon and the caption at least.
    EXPECT_GE(units, 3u);
    EXPECT_EQ(errors(), "");
}

// The cursor type reads back as set, and the sound name is stored on the widget; set_sfx_name
// without a name is refused.
TEST_F(ToolkitProperties, CursorTypeAndSoundNameAreKept)
{
    run(R"(pic = dulo.create_widget{"image", "pic", base = "test/wide", x = {0}, y = {0}}
           toolkit.set_cursor_type(pic, "hand") toolkit.set_sfx_name(pic, "click")
           cursor = toolkit.get_cursor_type(pic))");
    EXPECT_EQ(global("cursor"), "hand");
    EXPECT_EQ(widget("pic").sfx_name, "click");
    const std::string raised = error_of("toolkit.set_sfx_name(pic)");
    EXPECT_NE(raised.find("string expected, got no value"), std::string::npos) << raised;
}
