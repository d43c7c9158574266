// The card widget: its face, marks and glow, the body text box on hover,
// locking, resizing, its debug text and its clones.

#include "card_support.h"
#include "toolkit_support.h"

#include "support/install_root.h"
#include "support/test_support.h"
#include "toolkit/card.h"
#include "toolkit/card_text.h"

#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreTextureUnitState.h>
#include <OGRE/OgreTextureManager.h>
#include <OGRE/Overlay/OgreOverlayContainer.h>
#include <OGRE/Overlay/OgreOverlayManager.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

using toolkit_test::changed_box;
using toolkit_test::count_of;
using toolkit_test::on_screen;
using toolkit_test::resource_names;
using toolkit_test::resources_naming;
using toolkit_test::same_colour;
using toolkit_test::Screen;
using toolkit_test::source_pixels;
using toolkit_test::texel_under;

namespace {

// What a script hands a card, with a full card as the default.
struct CardArgs {
    // The id goes into the body box's material name, "card/clone/Card_Overlay_7_text/" followed by
    // the container name, which the hover and clone tests match on.
    std::uint32_t id = 7;
    std::string base = "card/auto/card_base";
    std::string image = "card/auto/picture_hills";
    std::string border = "card/auto/card_border";
    std::string cost = "3";
    // An empty attitude leaves out the attitude overlay, its material and its one clone, as the
    // "no attitude" case checks.
    std::string attitude = "card/auto/attitude_support";
    std::string year = "2030";
    // With the year shown, a permanent card's year box comes out taller than a plain card's;
    // FlagsChooseYearMarksAndGlow compares the two heights.
    bool perma_card = false;
    bool show_year = true;
    bool stalled = false;
    bool paused = false;
    // False leaves the card with no unlocked overlay, no unlocked material and no "_unlocked"
    // clone.
    bool unlocked = true;
    std::string title = "Wind";
    // The body text drawn into the hover box; a leading "{gothic}" picks the style whose font the
    // font test removes.
    std::string text = "Turbines on every hill.";
    bool hidden = false;
};

// Passes the CardArgs fields in the constructor's order. With w and h left at 0, the resize test
// expects the stored pixel size to be 408 x 544.
std::unique_ptr<Toolkit::Card> make_card(Toolkit::Manager& manager, const CardArgs& a, double w = 0, double h = 0)
{
    return std::make_unique<Toolkit::Card>(manager, "card", on_screen(0, 0), on_screen(0, 0), w, h, a.id, a.base,
                                           a.image, a.border, a.cost, a.attitude, a.year, a.perma_card, a.show_year,
                                           a.stalled, a.paused, a.unlocked, a.title, a.text, a.hidden);
}

// How many materials and textures the card made with this suffix.
std::size_t clones_of(const Toolkit::Card& card, const std::string& suffix)
{
    // Counts only names that both contain this card's container name and end with the suffix; a
    // clone named "..._card/auto/attitude_support" counts for the attitude suffix. The size check
    // keeps compare() from getting a start position past the end of a name shorter than the
    // suffix, which would throw std::out_of_range.
    std::size_t count = 0;
    for (const std::string& name : resource_names())
        count += name.find(card.container->getName()) != std::string::npos && name.size() >= suffix.size() &&
                 name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    return count;
}

// Where the year of a card's face went: the changed pixels of the face copy
// right of the cost's place.
Layout::area_data year_box(const Toolkit::Card& card)
{
    // Compares the face copy with the blank face in a band starting at column 262 and row 143, 128
    // rows high, running to the texture's right edge. When no year was drawn, no pixel in the band
    // differs and the box has width 0.
    const std::uint32_t width = card.text_texture->getWidth();
    return changed_box(source_pixels("card/auto/card_blank"), read_pixels(card.text_texture), width,
                       {262, 143, width - 262, 128});
}

// A card on a layer of a screen, with the pointer moved on and off it.
struct Table : Screen {
    using Screen::Screen;
    // Renders right after adding, so pixel reads and pointer moves that follow act on a card that
    // has already been drawn.
    void place(Toolkit::Card& card, unsigned z = 0)
    {
        manager.add(&card, z);
        toolkit_test::render(manager.render_target);
    }
    // The tests treat (100, 100) as a point on the card and (1500, 1100) as a point off it, so
    // enter() starts a hover and leave() ends it.
    void enter() { manager.dispatch_mouse_moved(100, 100); }
    void leave() { manager.dispatch_mouse_moved(1500, 1100); }
};

} // namespace

// Which flags make which parts of the face.
TEST(CardConstruction, FlagsChooseYearMarksAndGlow)
{
    Screen screen;
    // year, attitude and unlocked say whether each part should exist. glow is the expected glow
    // name, and an empty string means no glow.
    struct Case {
        const char* label;
        std::function<void(CardArgs&)> change;
        bool year;
        bool attitude;
        bool unlocked;
        const char* glow;
    };
    // When a card is both stalled and paused, the paused glow "card/auto/frozen" wins. A permanent
    // card with the year turned off shows no year at all.
    const Case cases[] = {
        {"every part", [](CardArgs&) {}, true, true, true, ""},
        {"no year", [](CardArgs& a) { a.show_year = false; }, false, true, true, ""},
        {"no year, permanent", [](CardArgs& a) { a.show_year = false, a.perma_card = true; }, false, true, true, ""},
        {"permanent", [](CardArgs& a) { a.perma_card = true; }, true, true, true, ""},
        {"no attitude", [](CardArgs& a) { a.attitude = ""; }, true, false, true, ""},
        {"locked away", [](CardArgs& a) { a.unlocked = false; }, true, true, false, ""},
        {"stalled", [](CardArgs& a) { a.stalled = true; }, true, true, true, "card/auto/stalled"},
        {"paused", [](CardArgs& a) { a.paused = true; }, true, true, true, "card/auto/frozen"},
        {"stalled and paused", [](CardArgs& a) { a.stalled = a.paused = true; }, true, true, true,
         "card/auto/frozen"},
    };
    // Indexed by perma_card, 0 or 1. Each case that shows a year overwrites its slot, so each slot
    // ends up holding the last such case's height.
    std::uint32_t year_height[2] = {0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CardArgs args;
        c.change(args);
        // Every case builds a new card on the same manager; the unique_ptr destroys it at the end
        // of the iteration.
        const auto card = make_card(screen.manager, args);
        EXPECT_EQ(card->type, "card");
        EXPECT_EQ(card->text_overlay->getName(), card->foreground->getName() + "/text_overlay");
        EXPECT_EQ(card->text_overlay->getParent(), card->foreground);
        EXPECT_EQ(card->text_overlay->getMaterialName(), card->text_material->getName());
        EXPECT_EQ(card->text_material->getTechnique(0)->getPass(0)->getTextureUnitState(0)->_getTexturePtr(),
                  card->text_texture);
        EXPECT_EQ(card->foreground->getMaterialName(), "card/auto/card_blank");
        // The title must have changed some pixels of the face copy inside the title slot, whatever
        // the flags are.
        EXPECT_NE(changed_box(source_pixels("card/auto/card_blank"), read_pixels(card->text_texture),
                              card->text_texture->getWidth(), Toolkit::slot_of(Toolkit::card_text::title).area)
                      .width,
                  0u);
        const Layout::area_data year = year_box(*card);
        EXPECT_EQ(year.width != 0, c.year);
        if (c.year)
            year_height[args.perma_card] = year.height;

        // The attitude mark is checked four ways: its overlay pointer, its material, the overlay
        // element registered under "<special>/attitude", and exactly one clone.
        EXPECT_EQ(card->attitude_overlay != nullptr, c.attitude);
        EXPECT_EQ(bool(card->attitude_material), c.attitude);
        EXPECT_EQ(Ogre::OverlayManager::getSingleton().hasOverlayElement(card->special->getName() + "/attitude"),
                  c.attitude);
        // The clone's name ends with "_" followed by the source material's name.
        EXPECT_EQ(clones_of(*card, "_card/auto/attitude_support"), c.attitude ? 1u : 0u);
        EXPECT_EQ(card->unlocked_overlay != nullptr, c.unlocked);
        EXPECT_EQ(bool(card->unlocked_material), c.unlocked);
        EXPECT_EQ(clones_of(*card, "_unlocked"), c.unlocked ? 1u : 0u);
        if (c.attitude) {
            EXPECT_EQ(card->attitude_overlay->getParent(), card->special);
            EXPECT_EQ(card->attitude_overlay->getMaterialName(), card->attitude_material->getName());
        }
        if (c.unlocked) {
            EXPECT_EQ(card->unlocked_overlay->getName(), card->special->getName() + "/unlocked");
        }
        EXPECT_EQ(card->get_glow_name(), c.glow);
    }
    // Both heights must have been recorded. A permanent card's year must take more rows than a
    // plain one's.
    EXPECT_GT(year_height[0], 0u);
    EXPECT_GT(year_height[1], year_height[0]);
}

TEST(CardConstruction, ThePictureSitsOnTheFaceAndAMissingOneIsLogged)
{
    Screen screen;
    const auto card = make_card(screen.manager, CardArgs{});
    ASSERT_TRUE(card->icon_panel);
    // The picture sits at (27, 205) inside the face. CardStacking uses the same corner for its
    // picture rectangle.
    EXPECT_EQ(card->icon_panel->getLeft(), 27);
    EXPECT_EQ(card->icon_panel->getTop(), 205);
    EXPECT_EQ(card->icon_panel->getParent(), card->foreground);

    CardArgs bare;
    bare.image = "";
    // Captures logging only from here on, so the first card's construction does not count toward
    // the message below.
    ClogCapture log;
    const auto plain = make_card(screen.manager, bare);
    EXPECT_EQ(plain->icon_panel, nullptr);
    // The message must appear exactly once for the one card built without an image.
    EXPECT_EQ(count_of(log.text(), "(Card)\tCard::Card() no image!\n"), 1u) << log.text();
    // Hovering and locking leave the missing picture alone.
    plain->change_hover(true);
    plain->lock(true);
    plain->change_hover(false);
    EXPECT_EQ(plain->icon_panel, nullptr);
}

// The body text box across hovers, text switches, locking and disabling.
TEST(CardHover, TheBoxFollowsThePointerTextAndLock)
{
    // Box none means no body overlay exists yet. shown and hidden mean it exists and is visible or
    // not. picture is the expected visibility of both the icon panel and the special panel.
    enum Step { enter, leave, text_off, text_on, lock_on, lock_off, disable };
    enum Box { none, shown, hidden };
    struct Expect {
        Step step;
        Box box;
        bool picture;
    };
    struct Case {
        const char* label;
        std::vector<Expect> steps;
    };
    // Trace of "text disabled while shown": enter shows the box and hides the picture; text_off
    // hides the box, but the picture stays hidden until leave; a later enter keeps the box hidden
    // and the picture shown.
    const Case cases[] = {
        {"hover, leave, hover again",
         {{enter, shown, false}, {leave, hidden, true}, {enter, shown, false}, {leave, hidden, true}}},
        {"text disabled", {{text_off, none, true}, {enter, none, true}, {leave, none, true}}},
        {"text disabled while shown",
         {{enter, shown, false}, {text_off, hidden, false}, {leave, hidden, true}, {enter, hidden, true}}},
        {"text enabled again", {{text_off, none, true}, {text_on, none, true}, {enter, shown, false}}},
        {"locking while shown", {{enter, shown, false}, {lock_on, hidden, true}}},
        {"unlocking while shown", {{lock_on, none, true}, {enter, shown, false}, {lock_off, hidden, true}}},
        {"disabled", {{disable, none, true}, {enter, none, true}, {leave, none, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new screen and card for each case, so no hover state or clone carries over between
        // cases.
        Table table;
        const auto card = make_card(table.manager, CardArgs{});
        table.place(*card);
        // Remembers the first body material seen. Every later step must still point at that same
        // material.
        Ogre::MaterialPtr first_box;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Expect& e = c.steps[i];
            SCOPED_TRACE(i);
            switch (e.step) {
            case enter: table.enter(); break;
            case leave: table.leave(); break;
            case text_off: card->enable_text(false); break;
            case text_on: card->enable_text(true); break;
            case lock_on: card->lock(true); break;
            case lock_off: card->lock(false); break;
            case disable: card->enable(false); break;
            }
            EXPECT_EQ(card->body_text_overlay != nullptr, e.box != none);
            if (card->body_text_overlay) {
                EXPECT_EQ(card->body_text_overlay->isVisible(), e.box == shown);
                // Made once; later hovers only show and hide it.
                if (!first_box)
                    first_box = card->body_material;
                EXPECT_EQ(card->body_material, first_box);
                // The count must stay at 2 on every step, so a later hover makes no further
                // resources under this name.
                EXPECT_EQ(resources_naming("card/clone/Card_Overlay_7_text/" + card->container->getName()), 2u);
            }
            // icon_panel is never null here because the default args give an image.
            EXPECT_EQ(card->icon_panel->isVisible(), e.picture);
            EXPECT_EQ(card->special->isVisible(), e.picture);
        }
    }
}

// A body text whose font cannot be loaded: input dispatch logs the failed
// hover, no box shows and the face stays plain, hover after hover. The
// check runs in a copy of this program whose package data lacks the font
// of the style "gothic".
TEST(CardHover, ABodyTextWhoseFontCannotLoadShowsNoBox)
{
    // Runs in two modes chosen by this variable. Without it, this process is the parent: it
    // removes the font and reruns only this test in a child with the variable set. With it, the
    // process is that child and runs the checks below.
    const char* const marker = "VRDN_TEST_WITHOUT_GOTHIC";
    if (!std::getenv(marker)) {
        const InstallRoot root("test_toolkit");
        // Deletes the font file from the package data of the InstallRoot used for the rerun, so
        // that loading the "gothic" style fails there.
        boost::filesystem::remove(root.data() / "ogre" / "common" / "100_fonts" / "fonts" / "League_Gothic.otf");
        // "2>&1" merges the child's stderr into the pipe, so a failure message shows up in the
        // output printed on error.
        const std::string command = std::string(marker) + "=1 " + root.program_path("test_toolkit").string() +
                                    " --gtest_filter=CardHover.ABodyTextWhoseFontCannotLoadShowsNoBox 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_TRUE(pipe);
        std::string output;
        char buffer[4096];
        // Reads until fread returns 0 at end of stream, appending only the bytes actually read.
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, got);
        // Both checks are needed: a zero exit status alone would not show that the filtered test
        // actually ran and passed.
        EXPECT_EQ(::pclose(pipe), 0) << output;
        EXPECT_EQ(count_of(output, "[  PASSED  ] 1 test."), 1u) << output;
        return;
    }
    Table table;
    CardArgs args;
    args.text = "{gothic}Wind power";
    const auto card = make_card(table.manager, args);
    table.place(*card);
    // Hovers twice, so a second hover must fail and log again instead of finding a box left over
    // from the first attempt.
    for (int hover = 0; hover < 2; ++hover) {
        SCOPED_TRACE(hover);
        ClogCapture log;
        table.enter();
        // A new ClogCapture on each pass, so exactly one load failure is logged per hover.
        EXPECT_EQ(count_of(log.text(), "(dispatch_mouse_moved)\tLayout::Engine::load_font Couldn't load memory font "
                                       "face from face requester: "),
                  1u)
            << log.text();
        EXPECT_EQ(card->body_text_overlay, nullptr);
        EXPECT_FALSE(
            Ogre::OverlayManager::getSingleton().hasOverlayElement(card->foreground->getName() + "/body_text_overlay"));
        // No "card/clone/Card_Overlay_" resource exists after the failed hover: neither one left
        // behind nor one made.
        EXPECT_EQ(resources_naming("card/clone/Card_Overlay_"), 0u);
        EXPECT_TRUE(card->icon_panel->isVisible());
        EXPECT_TRUE(card->special->isVisible());
        table.leave();
    }
}

// The box takes the borders panel's size and place and shows the body text
// drawn into a copy of the text box.
TEST(CardHover, TheBoxCoversTheBordersWithTheBodyText)
{
    Table table;
    // Uses a non-zero size of 0.5 by 0.6 so the box is checked against borders that have been
    // sized, not left at the defaults.
    const auto card = make_card(table.manager, CardArgs{}, 0.5, 0.6);
    table.place(*card);
    table.enter();
    ASSERT_TRUE(card->body_text_overlay);
    Ogre::OverlayElement* box = card->body_text_overlay;
    EXPECT_EQ(box->getName(), card->foreground->getName() + "/body_text_overlay");
    EXPECT_EQ(box->getParent(), card->foreground);
    EXPECT_EQ(box->getWidth(), card->borders->getWidth());
    EXPECT_EQ(box->getHeight(), card->borders->getHeight());
    EXPECT_EQ(box->getLeft(), card->borders->getLeft());
    EXPECT_EQ(box->getTop(), card->borders->getTop());
    EXPECT_EQ(box->getMaterialName(), card->body_material->getName());
    EXPECT_EQ(card->body_material->getName(), "card/clone/Card_Overlay_7_text/" + card->container->getName());
    // Asks for 10000 rows; changed_box clips the search to the texture's real height, so this
    // covers the whole texture.
    const Layout::area_data drawn =
        changed_box(source_pixels("card/auto/textbox"), read_pixels(card->body_texture),
                    card->body_texture->getWidth(), {0, 0, card->body_texture->getWidth(), 10000});
    // The drawn text must start inside the body slot and must not run past its right edge. The
    // bottom edge is not checked.
    const Layout::area_data body = Toolkit::slot_of(Toolkit::card_text::body).area;
    EXPECT_GE(drawn.x, body.x);
    EXPECT_GE(drawn.y, body.y);
    EXPECT_LE(drawn.x + drawn.width, body.x + body.width);
    EXPECT_NE(drawn.width, 0u);
}

// What a card on a render texture shows: its picture on the face, and while
// hovered the body text box over the face. (The engine stacks a container's
// children by name, which would lay the drawn face over both.)
TEST(CardStacking, ThePictureLiesOnTheFaceAndTheBoxOverIt)
{
    // The same 600 is passed to pixel() below when reading rendered pixels.
    Table table(600);
    // No marks: they lie over the whole card.
    CardArgs args;
    args.attitude = "";
    args.unlocked = false;
    const auto card = make_card(table.manager, args);
    table.place(*card);
    // whole is the full 408 x 544 card and picture is the icon panel's rectangle. texel_under
    // stretches a texture over one of them.
    const Layout::area_data whole{0, 0, 408, 544};
    const Layout::area_data picture{27, 205, 354, 240};
    struct Point {
        std::uint32_t x, y;
    };
    // In the picture's sky, and in the title area above the picture.
    const Point in_picture{77, 235}, in_title{204, 100};
    // Reads the rendered pixel at a card point, to compare with the texel expected there.
    const auto shown = [](Point p) { return toolkit_test::pixel(600, p.x, p.y); };
    const Ogre::TexturePtr picture_texture = Toolkit::get_texture(card->icon_panel->getMaterialName());
    // Example: for in_picture (77, 235) over picture, the texel column is (77 - 27) * texture
    // width / 354 and the row is (235 - 205) * texture height / 240.
    EXPECT_TRUE(same_colour(shown(in_picture), texel_under(picture_texture, picture, in_picture.x, in_picture.y)))
        << shown(in_picture);
    // Before any hover, the title point must show the drawn face copy, not a plain face lying over
    // it.
    EXPECT_TRUE(same_colour(shown(in_title), texel_under(card->text_texture, whole, in_title.x, in_title.y)))
        << shown(in_title);

    table.enter();
    ASSERT_TRUE(card->body_text_overlay);
    // At once, and after a later widget restacks the layer.
    toolkit_test::Probe later(table.manager, 0.01, 0.01);
    for (bool restacked : {false, true}) {
        SCOPED_TRACE(restacked);
        if (restacked)
            table.manager.add(&later, 0);
        toolkit_test::render(table.manager.render_target);
        // While hovered, the title point must show the body texture, stretched over the whole
        // card.
        EXPECT_TRUE(same_colour(shown(in_title), texel_under(card->body_texture, whole, in_title.x, in_title.y)))
            << shown(in_title);
    }

    // After leaving, the box is gone from view and the picture must show again.
    table.leave();
    toolkit_test::render(table.manager.render_target);
    EXPECT_TRUE(same_colour(shown(in_picture), texel_under(picture_texture, picture, in_picture.x, in_picture.y)))
        << shown(in_picture);
}

// A size change keeps every element's proportion of the card, at every depth.
TEST(CardResize, TwiceTheSizeDoublesPositiveLeftsAndTopsAndEverySize)
{
    Table table;
    const auto card = make_card(table.manager, CardArgs{});
    table.place(*card);
    // Hovers once and sets a glow before measuring, so the measured tree is that of a card which
    // has been hovered and given a glow.
    table.enter();
    table.leave();
    card->set_glow_name("card/auto/stalled");
    struct Geometry {
        Ogre::OverlayElement* element;
        float left, top, width, height;
        int depth;
    };
    std::vector<Geometry> before;
    // Records every element below the container with its geometry. The container's direct children
    // are depth 1 and each nested container adds 1.
    std::function<void(Ogre::OverlayContainer*, int)> collect = [&](Ogre::OverlayContainer* parent, int depth) {
        for (const auto& child : parent->getChildren()) {
            Ogre::OverlayElement* e = child.second;
            before.push_back({e, e->getLeft(), e->getTop(), e->getWidth(), e->getHeight(), depth});
            if (e->isContainer())
                collect(static_cast<Ogre::OverlayContainer*>(e), depth + 1);
        }
    };
    collect(card->container, 1);
    ASSERT_EQ(card->pixel_width, 408u);
    ASSERT_EQ(card->pixel_height, 544u);
    // These guards make sure the tree really has nesting and at least one element at left 0, so
    // both the recursion and the left > 0 branch get tested.
    EXPECT_GE(before.size(), 10u);
    EXPECT_TRUE(std::any_of(before.begin(), before.end(), [](const Geometry& g) { return g.depth == 2; }));
    EXPECT_TRUE(std::any_of(before.begin(), before.end(), [](const Geometry& g) { return g.left == 0; }));

    // Doubles the stored 408 x 544 to 816 x 1088, so every factor is exactly 2.
    card->resize(816, 1088, card->container);
    for (const Geometry& g : before) {
        SCOPED_TRACE(g.element->getName());
        // Positive lefts and tops double, while zero or negative ones stay the same. All widths
        // and heights double.
        EXPECT_EQ(g.element->getLeft(), g.left > 0 ? 2 * g.left : g.left);
        EXPECT_EQ(g.element->getTop(), g.top > 0 ? 2 * g.top : g.top);
        EXPECT_EQ(g.element->getWidth(), 2 * g.width);
        EXPECT_EQ(g.element->getHeight(), 2 * g.height);
    }
    // The picture's corner (27, 205) becomes (54, 410).
    EXPECT_EQ(card->icon_panel->getLeft(), 54);
    EXPECT_EQ(card->icon_panel->getTop(), 410);
}

// With no stored pixel size there is nothing to scale from: the elements
// stay as they are rather than take a division by zero.
TEST(CardResize, NoStoredPixelSizeKeepsTheElements)
{
    Screen screen;
    const auto card = make_card(screen.manager, CardArgs{});
    const float left = card->icon_panel->getLeft(), width = card->icon_panel->getWidth();
    const float face = card->text_overlay->getWidth();
    // In each pair at least one side is zero, and any zero must leave every element as it was.
    for (const std::pair<unsigned, unsigned>& stored : {std::make_pair(0u, 0u), {0u, 544u}, {408u, 0u}}) {
        card->pixel_width = stored.first;
        card->pixel_height = stored.second;
        card->resize(800, 1000, card->container);
        EXPECT_EQ(card->icon_panel->getLeft(), left);
        EXPECT_EQ(card->icon_panel->getWidth(), width);
        EXPECT_EQ(card->text_overlay->getWidth(), face);
    }
    // calc_size with no stored size still stores the new pixel width, 600 for vw 0.5, but leaves
    // the elements unscaled.
    card->pixel_width = card->pixel_height = 0;
    card->set_vw(0.5);
    card->set_vh(0.5);
    card->calc_size(false);
    EXPECT_EQ(card->icon_panel->getWidth(), width);
    EXPECT_EQ(card->pixel_width, 600u);
}

// Checked after a hover, so clones exist by now, yet the debug text must name none of them.
TEST(CardDebugText, IsTheBaseTextWithNoKeysOfItsOwn)
{
    Table table;
    const auto card = make_card(table.manager, CardArgs{});
    table.place(*card);
    table.enter();
    const std::string text = card->get_specification();
    // The card adds nothing of its own: its text is the base Widget's text wrapped in a
    // create_widget call of type 'card'.
    EXPECT_EQ(text, "dulo.create_widget{type='card'\n" + card->Widget::get_specification() + "'}\n");
    EXPECT_EQ(text.find("card/clone"), std::string::npos);
}

// Destroying a card removes every clone it and its button part made.
TEST(CardClones, DestructionLeavesNone)
{
    Table table;
    std::string element;
    {
        CardArgs args;
        // Stalled, placed and hovered, so the glow, the marks and the body box all have their
        // clones before counting.
        args.stalled = true;
        const auto card = make_card(table.manager, args);
        table.place(*card);
        table.enter();
        element = card->container->getName();
        // At least six resources carry the container's name while the card lives; none may be left
        // once it is destroyed.
        EXPECT_GE(resources_naming(element), 6u);
    }
    EXPECT_EQ(resources_naming(element), 0u);
}

// The same card in two places: both hover, and destroying one leaves the
// other's box and its material.
TEST(CardClones, TwoCardsWithOneIdKeepTheirOwnBoxes)
{
    Table table;
    auto first = make_card(table.manager, CardArgs{});
    table.place(*first);
    table.enter();
    table.leave();
    const auto second = make_card(table.manager, CardArgs{});
    table.place(*second, 1); // above the first, so that it takes the pointer
    table.enter();
    ASSERT_TRUE(first->body_text_overlay);
    ASSERT_TRUE(second->body_text_overlay);
    // The two cards share an id, but the material names still differ because each name ends with
    // its own card's container name.
    EXPECT_NE(first->body_material->getName(), second->body_material->getName());
    // Destroying the first card must not free the second card's material or texture, nor hide the
    // second card's box.
    first.reset();
    const std::string material = second->body_material->getName();
    EXPECT_TRUE(Ogre::MaterialManager::getSingleton().resourceExists(material));
    EXPECT_TRUE(Ogre::TextureManager::getSingleton().resourceExists(second->body_texture->getName()));
    EXPECT_EQ(second->body_text_overlay->getMaterialName(), material);
    EXPECT_TRUE(second->body_text_overlay->isVisible());
}
