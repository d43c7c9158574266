// Text entries: the protected prefix, typing, the editing keys, drawing and
// sizing, the debug text and destruction.

#include "text_entry_support.h"

#include "support/long_prose.h"
#include "support/test_support.h"
#include "toolkit/bounds.h"

#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreTextureManager.h>
#include <OGRE/Overlay/OgreOverlayContainer.h>
#include <OGRE/Overlay/OgreOverlayManager.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using toolkit_test::EntrySettings;
using toolkit_test::place_entry;
using toolkit_test::press;
using toolkit_test::Screen;

// Worked: "{card_text}{strong}Name" ends at 11 + 8 = 19; "{a}x{b}y" stops at 3 because "x" breaks
// the run; "ab}cd" gives 3, so bytes before a first "}" count as a closed tag too.
TEST(TextEntryPrefix, EndsPastTheLeadingClosedTags)
{
    const struct {
        const char* text;
        // A byte offset into the text; 0 means no protected prefix.
        std::uint32_t end;
    } cases[] = {
        {"{card_text}{strong}Name", 19},
        {"ab}cd", 3},
        {"abc", 0},
        {"{card_text}Name", 11},
        {"", 0},
        {"{a}{b}", 6},
        {"}{x}y", 4},
        {"{a}x{b}y", 3},
        // Unterminated: the prefix ends at the "{" that is never closed.
        {"{abc", 0},
        {"{a}{bc", 3},
        {"{a}{b}{c", 6},
        {"{a}{", 3},
        {"{a}{{", 3},
        {"{a}{{b", 3},
        {"{a}}", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Toolkit::TextEntry::protected_prefix_end(c.text), c.end);
    }
}

namespace {

// Characters no typed key may add; '-', the apostrophe and the backquote are absent, so plain
// entries type them.
constexpr const char* prohibited = "[]{}()!?:;@~#<,>.$%^&*=+_|/\\\"";

} // namespace

TEST(TextEntryTyping, CharactersAndTheRulesThatRefuseThem)
{
    const struct Case {
        const char* label;
        const char* text;
        EntrySettings settings;
        bool numlock;
        OIS::KeyCode key;
        unsigned code;
        const char* result;
        std::uint32_t cursor;
    } cases[] = {
        {"plain letter", "ab", {}, false, OIS::KC_C, 'c', "abc", 3},
        {"blank", "ab", {}, false, OIS::KC_SPACE, ' ', "ab ", 3},
        {"hyphen", "ab", {}, false, OIS::KC_MINUS, '-', "ab-", 3},
        {"key entry upper-cases", "", {0, true}, false, OIS::KC_A, 'a', "A", 1},
        {"key entry keeps capitals", "", {0, true}, false, OIS::KC_A, 'A', "A", 1},
        {"key entry digit", "", {0, true}, false, OIS::KC_5, '5', "5", 1},
        {"key entry hyphen", "", {0, true}, false, OIS::KC_MINUS, '-', "-", 1},
        {"key entry refuses a blank", "", {0, true}, false, OIS::KC_SPACE, ' ', "", 0},
        {"key entry refuses a quote", "", {0, true}, false, OIS::KC_APOSTROPHE, '\'', "", 0},
        {"tags count towards the limit", "{b}ab", {5}, false, OIS::KC_C, 'c', "{b}ab", 5},
        {"limit refuses a hyphen too", "{b}ab", {5}, false, OIS::KC_MINUS, '-', "{b}ab", 5},
        {"below the limit", "{b}a", {5}, false, OIS::KC_C, 'c', "{b}ac", 5},
        {"code above 126", "ab", {}, false, OIS::KC_E, 0xE9, "ab", 2},
        {"low byte printable, code above 126", "ab", {}, false, OIS::KC_A, 0x141, "ab", 2},
        {"keypad 7 under Num Lock", "", {}, true, OIS::KC_NUMPAD7, 0, "7", 1},
        {"keypad 7 without Num Lock", "", {}, false, OIS::KC_NUMPAD7, 0, "", 0},
        {"keypad 0 under Num Lock", "x", {}, true, OIS::KC_NUMPAD0, 0, "x0", 2},
        {"keypad 3 in key entry", "", {0, true}, true, OIS::KC_NUMPAD3, 0, "3", 1},
        {"keypad minus keeps its character", "", {}, true, OIS::KC_SUBTRACT, '-', "-", 1},
        {"keypad plus keeps its (prohibited) character", "", {}, true, OIS::KC_ADD, '+', "", 0},
    };
    Screen screen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const bool numlock = c.numlock;
        // Each case sets its own Num Lock answer before placing its entry; the lambda holds a
        // copy, not the loop variable.
        screen.manager.numlock_function = [numlock] { return numlock; };
        // The entry of each case is destroyed at the end of its iteration, before the next case
        // places its own.
        auto entry = place_entry(screen.manager, c.text, c.settings);
        entry->typed(press(c.key, c.code));
        EXPECT_EQ(entry->text, c.result);
        EXPECT_EQ(entry->cursor_pos, c.cursor);
    }
}

TEST(TextEntryTyping, EveryProhibitedCharacterIsRefused)
{
    Screen screen;
    auto entry = place_entry(screen.manager, "ok");
    for (const char* c = prohibited; *c; ++c) {
        SCOPED_TRACE(*c);
        // KC_UNASSIGNED leaves the character code alone to decide.
        entry->typed(press(OIS::KC_UNASSIGNED, static_cast<unsigned char>(*c)));
        EXPECT_EQ(entry->text, "ok");
        EXPECT_EQ(entry->cursor_pos, 2u);
    }
    // Other printable characters are typed.
    for (const char c : std::string("'`-09AZaz")) {
        entry->typed(press(OIS::KC_UNASSIGNED, static_cast<unsigned char>(c)));
        EXPECT_EQ(entry->text.back(), c);
    }
    // A text set from outside may hold them.
    entry->set_text("a+b{strong}c");
    EXPECT_EQ(entry->text, "a+b{strong}c");
}

// With no numlock function set, the keypad behaves as with Num Lock off.
TEST(TextEntryTyping, WithoutANumLockFunctionTheKeypadGivesNoDigit)
{
    Screen screen;
    auto entry = place_entry(screen.manager, "");
    entry->typed(press(OIS::KC_NUMPAD7));
    EXPECT_EQ(entry->text, "");
}

TEST(TextEntryEditing, KeysOnTaggedAndPlainTexts)
{
    const struct Case {
        const char* text;
        std::vector<OIS::KeyEvent> keys;
        const char* result;
        std::uint32_t cursor;
    } cases[] = {
        {"{card_text}Name", {press(OIS::KC_HOME)}, "{card_text}Name", 11},
        {"{card_text}Name", {press(OIS::KC_HOME), press(OIS::KC_BACK, 8)}, "{card_text}Name", 11},
        {"{card_text}Name", {press(OIS::KC_HOME), press(OIS::KC_LEFT)}, "{card_text}Name", 11},
        {"{card_text}Name", {press(OIS::KC_HOME), press(OIS::KC_END)}, "{card_text}Name", 15},
        {"{card_text}Name", {press(OIS::KC_END), press(OIS::KC_DELETE, 127)}, "{card_text}Name", 15},
        {"{card_text}Name", {press(OIS::KC_RIGHT)}, "{card_text}Name", 15},
        {"{card_text}Name", {press(OIS::KC_LEFT), press(OIS::KC_LEFT)}, "{card_text}Name", 13},
        {"{card_text}Name", {press(OIS::KC_BACK, 8)}, "{card_text}Nam", 14},
        {"{card_text}Name", {press(OIS::KC_HOME), press(OIS::KC_DELETE, 127)}, "{card_text}ame", 11},
        {"{card_text}Name",
         {press(OIS::KC_HOME), press(OIS::KC_RIGHT), press(OIS::KC_BACK, 8)},
         "{card_text}ame",
         11},
        {"{card_text}Name", {press(OIS::KC_HOME), press(OIS::KC_X, 'x')}, "{card_text}xName", 12},
        {"plain", {press(OIS::KC_HOME)}, "plain", 0},
        {"plain", {press(OIS::KC_HOME), press(OIS::KC_LEFT)}, "plain", 0},
        {"plain", {press(OIS::KC_HOME), press(OIS::KC_BACK, 8)}, "plain", 0},
        {"plain", {press(OIS::KC_LEFT), press(OIS::KC_BACK, 8)}, "plan", 3},
        {"plain", {press(OIS::KC_HOME), press(OIS::KC_DELETE, 127)}, "lain", 0},
        {"plain", {press(OIS::KC_HOME), press(OIS::KC_RIGHT), press(OIS::KC_RIGHT)}, "plain", 2},
        {"", {press(OIS::KC_BACK, 8), press(OIS::KC_DELETE, 127), press(OIS::KC_LEFT)}, "", 0},
        // Control characters of other keys do nothing.
        {"plain", {press(OIS::KC_TAB, '\t'), press(OIS::KC_ESCAPE, 27), press(OIS::KC_F1)}, "plain", 5},
        // An erased byte that joins a tag to the prefix moves the cursor out of it.
        {"{a}x{b}y", {press(OIS::KC_HOME), press(OIS::KC_DELETE, 127)}, "{a}{b}y", 6},
        {"{a}x{b}y", {press(OIS::KC_HOME), press(OIS::KC_RIGHT), press(OIS::KC_BACK, 8)}, "{a}{b}y", 6},
        {"{a}x{{b}y", {press(OIS::KC_HOME), press(OIS::KC_DELETE, 127)}, "{a}{{b}y", 7},
        {"x}a{b}c", {press(OIS::KC_HOME), press(OIS::KC_DELETE, 127)}, "x}{b}c", 5},
        // One that cannot join: never closed, or behind another byte.
        {"{a}x{b", {press(OIS::KC_HOME), press(OIS::KC_DELETE, 127)}, "{a}{b", 3},
        {"{a}xy{b}", {press(OIS::KC_HOME), press(OIS::KC_DELETE, 127)}, "{a}y{b}", 3},
        {"{a}x{{", {press(OIS::KC_HOME), press(OIS::KC_DELETE, 127)}, "{a}{{", 3},
        // Typed at the prefix's end, before a tag: the prefix stays.
        {"{a}{b", {press(OIS::KC_HOME), press(OIS::KC_X, 'x')}, "{a}x{b", 4},
        {"{a}x{b}", {press(OIS::KC_HOME), press(OIS::KC_DELETE, 127), press(OIS::KC_X, 'x')}, "{a}{b}x", 7},
    };
    // Every case uses a fresh entry, so the cursor starts at the end of its text as set_text
    // leaves it.
    Screen screen;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " with " + std::to_string(c.keys.size()) + " keys");
        auto entry = place_entry(screen.manager, c.text);
        for (const OIS::KeyEvent& key : c.keys)
            entry->typed(key);
        EXPECT_EQ(entry->text, c.result);
        EXPECT_EQ(entry->cursor_pos, c.cursor);
        // After each edit prefix_end equals a fresh computation, so joined tags, such as "{a}{b}y"
        // giving 6, move it too.
        EXPECT_EQ(entry->prefix_end, Toolkit::TextEntry::protected_prefix_end(c.result));
    }
}

// Every key redraws the text: a style it lacks is named once a key.
TEST(TextEntryEditing, AnUnknownStyleIsNamedOnceAKey)
{
    Screen screen;
    ClogCapture log;
    auto entry = place_entry(screen.manager, toolkit_test::unknown_tags(16384));
    // One line comes from placing the entry; each key afterwards redraws once, so 'a' and HOME
    // bring it to 3.
    const std::string line = "Cannot find style :: nosuch : defaulting to first style in map\n";
    EXPECT_EQ(count_of(log.text(), line), 1u) << log.text();
    entry->typed(press(OIS::KC_A, 'a'));
    entry->typed(press(OIS::KC_HOME));
    EXPECT_EQ(count_of(log.text(), line), 3u) << log.text();
}

TEST(TextEntryEditing, SetTextPutsTheCursorAtTheEnd)
{
    Screen screen;
    auto entry = place_entry(screen.manager, "{card_text}Name");
    EXPECT_EQ(entry->cursor_pos, 15u);
    EXPECT_EQ(entry->prefix_end, 11u);
    // HOME first, so the cursor is away from the end before each set_text.
    entry->typed(press(OIS::KC_HOME));
    for (const char* text : {"{strong}Hello", "", "ab}cd", "{unterminated"}) {
        SCOPED_TRACE(text);
        entry->set_text(text);
        EXPECT_EQ(entry->text, text);
        // Worked: "{unterminated" has no closed tag, so prefix_end is 0 and the cursor lands at
        // 13.
        EXPECT_EQ(entry->cursor_pos, std::string(text).size());
        EXPECT_EQ(entry->prefix_end, Toolkit::TextEntry::protected_prefix_end(text));
    }
}

TEST(TextEntryEditing, MultiByteCharactersAreSteppedByteByByte)
{
    Screen screen;
    auto entry = place_entry(screen.manager, "");
    // 11 tag bytes, "Gr", two two-byte sequences and "e": 18 bytes, so HOME puts the cursor at 11.
    const std::string text = "{card_text}Gr\xC3\xBC\xC3\x9F" "e";
    entry->set_text(text);
    entry->typed(press(OIS::KC_HOME));
    // Seven presses reach 12 through 18, one byte each, even inside a two-byte sequence.
    for (std::uint32_t expected = 12; expected <= text.size(); ++expected) {
        entry->typed(press(OIS::KC_RIGHT));
        EXPECT_EQ(entry->cursor_pos, std::min<std::size_t>(expected, text.size()));
    }
    // Backspace erases the last byte of "ß" alone, and drawing goes on.
    entry->typed(press(OIS::KC_LEFT));
    // LEFT moved the cursor from 18 to 17; BACK erases byte 16 alone and leaves the cursor at 16.
    entry->typed(press(OIS::KC_BACK, 8));
    EXPECT_EQ(entry->text, "{card_text}Gr\xC3\xBC\xC3" "e");
    EXPECT_EQ(entry->cursor_pos, 16u);
    entry->typed(press(OIS::KC_DELETE, 127));
    EXPECT_EQ(entry->text, "{card_text}Gr\xC3\xBC\xC3");
    // A positive width shows the text is still drawn with a broken byte sequence at its end.
    EXPECT_GT(entry->pixel_width, 0u);
}

namespace {

// The text engine's measure of a text in the entries' font size.
Layout::area_data measure(Toolkit::Manager& manager, const std::string& text, std::uint32_t width = 400)
{
    // Font size 24 and a 40-pixel height as place_entry uses; the default width matches
    // EntrySettings' 400.
    return manager.engine.draw_text(text, 24, {0, 0, width, 40}, nullptr, true, false);
}

} // namespace

TEST(TextEntryDrawing, TheBoxTakesTheTextsSize)
{
    // The size passes through single precision on its way into `vw` and
    // `vh`, so the truncated pixel size may lose one pixel.
    Screen screen;
    // 2000 / 1200 of the screen is wide enough that "ab" and "ab cd ef gh" stay on one line.
    auto entry = place_entry(screen.manager, "ab", {0, false, 2000.0 / 1200});
    const Layout::area_data short_text = measure(screen.manager, "ab", 2000);
    EXPECT_NEAR(entry->pixel_width, short_text.width, 1);
    EXPECT_NEAR(entry->pixel_height, short_text.height, 1);
    EXPECT_NEAR(entry->container->getWidth(), short_text.width, 0.01);
    EXPECT_NEAR(entry->container->getHeight(), short_text.height, 0.01);
    EXPECT_NEAR(entry->vw, short_text.width / 1200.0, 1e-6);

    entry->set_text("ab cd ef gh");
    EXPECT_NEAR(entry->container->getWidth(), measure(screen.manager, "ab cd ef gh", 2000).width, 0.01);
    EXPECT_GT(entry->pixel_width, short_text.width);

    // Lines wrap at the requested width and the box grows downwards.
    auto narrow = place_entry(screen.manager, "aaa bbb ccc ddd", {0, false, 60.0 / 1200});
    const Layout::area_data wrapped = measure(screen.manager, "aaa bbb ccc ddd", 60);
    EXPECT_NEAR(narrow->container->getWidth(), wrapped.width, 0.01);
    EXPECT_NEAR(narrow->container->getHeight(), wrapped.height, 0.01);
    // More than twice one line's height means the four words took at least three lines.
    EXPECT_GT(wrapped.height, 2 * short_text.height);
    EXPECT_LE(wrapped.width, 60u);
}

TEST(TextEntryDrawing, TheCursorFollowsTheTextBeforeIt)
{
    Screen screen;
    auto entry = place_entry(screen.manager, "{card_text}Name");
    // The cursor's left edge is the measured width of the text before it.
    EXPECT_FLOAT_EQ(entry->cursor_panel->getLeft(), float(measure(screen.manager, "{card_text}Name").width));
    entry->typed(press(OIS::KC_LEFT));
    EXPECT_FLOAT_EQ(entry->cursor_panel->getLeft(), float(measure(screen.manager, "{card_text}Nam").width));
    // At the prefix end the cursor stands where the text engine ends the
    // tag alone (a text ending in a tag is measured with a blank after it).
    entry->typed(press(OIS::KC_HOME));
    EXPECT_FLOAT_EQ(entry->cursor_panel->getLeft(), float(measure(screen.manager, "{card_text}").width));
    entry->set_text("plain");
    entry->typed(press(OIS::KC_HOME));
    EXPECT_FLOAT_EQ(entry->cursor_panel->getLeft(), 0.0f);
    // The cursor panel is a child of the container, named after it with "/cursor".
    EXPECT_EQ(entry->cursor_panel->getName(), entry->container->getName() + "/cursor");
    EXPECT_EQ(entry->cursor_panel->getParent(), entry->container);
    // The panel takes the size that "_" after the tag measures.
    const Layout::area_data cursor = measure(screen.manager, "{card_text}_");
    EXPECT_FLOAT_EQ(entry->cursor_panel->getWidth(), float(cursor.width));
    EXPECT_FLOAT_EQ(entry->cursor_panel->getHeight(), float(cursor.height));
}

// A text longer than the entry's texture holds is laid out only as far as the
// texture reaches: 1 MiB of text sizes the entry, places the cursor and takes
// keys as its first 8 KiB do when those already fill the texture.
TEST(TextEntryDrawing, ALongTextIsCutWhereItsTextureEnds)
{
    Screen screen;
    const std::string start = long_prose(8 << 10);
    auto entry = place_entry(screen.manager, start);
    const std::uint32_t width = entry->pixel_width, height = entry->pixel_height;
    const float cursor = entry->cursor_panel->getLeft();
    // Precondition: the 8 KiB start already fills the texture's height, so equal sizes below show
    // the cut.
    EXPECT_EQ(entry->texture->getHeight(), Toolkit::max_texture_size);
    const std::string whole = long_prose(1 << 20);
    entry->set_text(whole);
    EXPECT_EQ(entry->pixel_width, width);
    EXPECT_EQ(entry->pixel_height, height);
    EXPECT_EQ(entry->cursor_panel->getLeft(), cursor);
    // set_text left the cursor at the end, so 'a' is appended, and the height stays that of the
    // cut layout.
    entry->typed(press(OIS::KC_A, 'a'));
    EXPECT_EQ(entry->text, whole + "a");
    EXPECT_EQ(entry->pixel_height, height);
}

TEST(TextEntryDrawing, AnEmptyTextIsZeroWide)
{
    Screen screen;
    auto entry = place_entry(screen.manager, "");
    EXPECT_EQ(entry->pixel_width, 0u);
    EXPECT_FLOAT_EQ(entry->container->getWidth(), 0.0f);
    EXPECT_EQ(entry->vw, 0.0);
    // An empty entry is zero wide but keeps a line's height.
    EXPECT_GT(entry->pixel_height, 0u);
    EXPECT_FLOAT_EQ(entry->cursor_panel->getLeft(), 0.0f);

    // Also after a text was typed and erased again.
    entry->typed(press(OIS::KC_A, 'a'));
    EXPECT_GT(entry->pixel_width, 0u);
    entry->typed(press(OIS::KC_BACK, 8));
    EXPECT_EQ(entry->pixel_width, 0u);
    EXPECT_FLOAT_EQ(entry->container->getWidth(), 0.0f);
}

TEST(TextEntryDrawing, TheTextIsDrawnIntoTheClone)
{
    Screen screen;
    auto entry = place_entry(screen.manager, "{strong}WWW");
    // The container shows the clone, which is named after the container itself.
    EXPECT_EQ(entry->container->getMaterialName(), entry->container->getName());
    EXPECT_EQ(entry->material->getName(), entry->container->getName());
    ASSERT_TRUE(entry->texture);
    EXPECT_EQ(entry->texture->getWidth(), measure(screen.manager, "{strong}WWW").width);
    std::size_t drawn = 0;
    for (const Ogre::ColourValue& colour : read_pixels(entry->texture))
        drawn += colour.a > 0.5f;
    EXPECT_GT(drawn, 0u) << "glyphs drawn";
}

TEST(TextEntryDescription, DebugText)
{
    Screen screen;
    auto entry = place_entry(screen.manager, "Hi");
    EXPECT_EQ(entry->type, "textentry");
    const std::string text = entry->get_specification();
    // rfind from position 0 finding a match at 0 checks that the text starts with the type and
    // name lines.
    EXPECT_EQ(text.rfind("dulo.create_widget{type='text_entry'\nname='" + entry->container->getName() + "'\n", 0),
              0u)
        << text;
    const std::string end = "\ntext='Hi'\n'}\n";
    EXPECT_EQ(text.substr(text.size() - end.size()), end) << text;
}

TEST(TextEntryLifecycle, DestructionLeavesNoCloneAndNoFocus)
{
    Screen screen;
    auto entry = place_entry(screen.manager, "abc");
    entry->typed(press(OIS::KC_D, 'd'));
    // Both the container and the cursor panel have a material and a texture of their own name,
    // checked before and after destruction.
    const std::vector<std::string> names{entry->container->getName(), entry->cursor_panel->getName()};
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
    for (const std::string& name : names) {
        EXPECT_TRUE(materials.resourceExists(name)) << name;
        EXPECT_TRUE(textures.resourceExists(name)) << name;
    }
    EXPECT_EQ(screen.manager.focused_entry, entry.get());
    ClogCapture log;
    entry.reset();
    // Destruction writes no line containing "kill".
    EXPECT_EQ(log.text().find("kill"), std::string::npos) << log.text();
    for (const std::string& name : names) {
        EXPECT_FALSE(materials.resourceExists(name)) << name;
        EXPECT_FALSE(textures.resourceExists(name)) << name;
        EXPECT_FALSE(Ogre::OverlayManager::getSingleton().hasOverlayElement(name)) << name;
    }
    EXPECT_EQ(screen.manager.focused_entry, nullptr);
    // Zero because this screen held no widget but the entry.
    EXPECT_EQ(screen.manager.widget_count, 0u);
}
