// The cartoon widget: its frame list, its steps and loops, and what it does
// with inserts, units and times that give it nothing sound to play.

#include "picture_support.h"
#include "toolkit_support.h"

#include "support/test_support.h"
#include "toolkit/cartoon.h"
#include "toolkit/materials.h"

#include "core/timer.h"

#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreTextureUnitState.h>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>

using toolkit_test::on_screen;
using toolkit_test::Screen;

namespace {

using Inserts = std::map<unsigned, std::pair<std::string, double>>;

// A NaN used for durations and offsets, which must be treated like zero.
const double not_a_number = std::numeric_limits<double>::quiet_NaN();

// The fixture pictures: "cartoon/still" and the inserts "cartoon/green" and
// "cartoon/blue" of one picture each, "cartoon/three" of three frames,
// "cartoon/empty" of a texture unit without a texture.
void make_pictures()
{
    toolkit_test::plain_picture("cartoon/still", Ogre::ColourValue::White);
    toolkit_test::plain_picture("cartoon/green", Ogre::ColourValue::Green);
    toolkit_test::plain_picture("cartoon/blue", Ogre::ColourValue::Blue);
    for (const char* frame : {"cartoon/f0", "cartoon/f1", "cartoon/f2"})
        toolkit_test::plain_picture(frame, Ogre::ColourValue::Red);
    // One material whose single texture unit has the three red pictures as its frames.
    toolkit_test::framed_material("cartoon/three", {"cartoon/f0", "cartoon/f1", "cartoon/f2"});
    // A texture unit with no frame at all.
    toolkit_test::framed_material("cartoon/empty", {});
}

// Builds a 0.1 by 0.1 cartoon at the window's origin, with one loop and no offset by default, and
// registers it on layer 0; the caller owns it.
std::unique_ptr<Toolkit::Cartoon> cartoon_of(Toolkit::Manager& manager, const std::string& base, double duration,
                                             Inserts inserts = {}, unsigned loops = 1, double offset = 0.0)
{
    make_pictures();
    auto cartoon = std::make_unique<Toolkit::Cartoon>(manager, "cartoon", on_screen(0, 0), on_screen(0, 0), 0.1,
                                                      0.1, base, duration, std::move(inserts), loops, offset);
    manager.add(cartoon.get(), 0);
    return cartoon;
}

Ogre::TextureUnitState* unit_of(const Toolkit::Cartoon& cartoon)
{
    // The first unit of the first pass of the first technique holds the frame list that the
    // cartoon builds and steps.
    return cartoon.material->getTechnique(0)->getPass(0)->getTextureUnitState(0);
}

std::vector<std::string> frames_of(const Toolkit::Cartoon& cartoon)
{
    std::vector<std::string> frames;
    const Ogre::TextureUnitState* unit = unit_of(cartoon);
    // Frame names in order; duplicate names are kept, one for each frame.
    for (unsigned frame = 0; frame < unit->getNumFrames(); ++frame)
        frames.push_back(unit->getFrameTextureName(frame));
    return frames;
}

// `count` times "<name>.png".
std::vector<std::string> times(unsigned count, const std::string& name)
{
    // For example, times(2, "a") gives {"a.png", "a.png"}.
    return std::vector<std::string>(count, name + ".png");
}

// Appends b to the copy of a, so chains like times(1, x) + three keep their order.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Counts the emissions of `finished`.
struct Finishes {
    // Each emission adds one to `count`.
    explicit Finishes(Toolkit::Cartoon& cartoon) { cartoon.finished.connect([this] { ++count; }); }
    int count = 0;
};

// One firing of the cartoon's frame timer.
void fire(Toolkit::Cartoon& cartoon)
{
    // Emitting `expired` directly steps the cartoon once, whatever time has passed.
    cartoon.frame_timer->expired.emit();
}

} // namespace

TEST(CartoonFrames, TheListFromBaseInsertsAndOffset)
{
    const std::vector<std::string> three = {"cartoon/f0.png", "cartoon/f1.png", "cartoon/f2.png"};
    struct Case {
        const char* what;
        std::string base;
        double duration;
        Inserts inserts;
        double offset;
        std::vector<std::string> frames;
        unsigned first;
    };
    // The cases imply 24 frames a second. A base gives round(duration × 24) + 1 frames, so 1 s
    // gives 25, 0.02 s gives 1 and 0.021 s gives 2. A still insert gives round(time × 24), so 0.5
    // s gives 12 and 0.125 s gives 3. The first frame is round(offset × 24), which is 12 for 0.5
    // s, or 0 when that frame is past the end.
    const Case cases[] = {
        {"a still of 1 s", "cartoon/still", 1.0, {}, 0, times(25, "cartoon/still"), 0},
        {"a still of 0 s", "cartoon/still", 0.0, {}, 0, times(1, "cartoon/still"), 0},
        {"a still of 0.02 s", "cartoon/still", 0.02, {}, 0, times(1, "cartoon/still"), 0},
        {"a still of 0.021 s", "cartoon/still", 0.021, {}, 0, times(2, "cartoon/still"), 0},
        {"a negative time", "cartoon/still", -3.0, {}, 0, times(1, "cartoon/still"), 0},
        {"a NaN time", "cartoon/still", not_a_number, {}, 0, times(1, "cartoon/still"), 0},
        {"inserts in key order",
         "cartoon/still",
         0.0,
         {{5, {"cartoon/blue", 0.125}}, {2, {"cartoon/green", 0.5}}},
         0,
         times(1, "cartoon/still") + times(12, "cartoon/green") + times(3, "cartoon/blue"),
         0},
        {"an animated insert plays its frames once",
         "cartoon/still",
         0.0,
         {{1, {"cartoon/three", 10.0}}},
         0,
         times(1, "cartoon/still") + three,
         0},
        {"inserts of no time",
         "cartoon/still",
         0.0,
         {{1, {"cartoon/green", 0.0}}, {2, {"cartoon/blue", not_a_number}}},
         0,
         times(1, "cartoon/still"),
         0},
        {"an animated base keeps its frames", "cartoon/three", 5.0, {{1, {"cartoon/green", 0.125}}}, 0,
         three + times(3, "cartoon/green"), 0},
        {"an offset of 0.5 s", "cartoon/still", 1.0, {}, 0.5, times(25, "cartoon/still"), 12},
        {"an offset past the end", "cartoon/still", 0.25, {}, 0.5, times(7, "cartoon/still"), 0},
        {"an offset just at the end", "cartoon/still", 0.5, {}, 0.5, times(13, "cartoon/still"), 12},
        {"a NaN offset", "cartoon/still", 1.0, {}, not_a_number, times(25, "cartoon/still"), 0},
        {"a negative offset", "cartoon/still", 1.0, {}, -1.0, times(25, "cartoon/still"), 0},
    };
    Screen screen;
    // One screen serves every case; each cartoon is destroyed at the end of its pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto cartoon = cartoon_of(screen.manager, c.base, c.duration, c.inserts, 1, c.offset);
        EXPECT_EQ(frames_of(*cartoon), c.frames);
        EXPECT_EQ(cartoon->frame_count, c.frames.size());
        // The cartoon's own counter and the unit's shown frame must agree from the start.
        EXPECT_EQ(cartoon->current_frame, c.first);
        EXPECT_EQ(unit_of(*cartoon)->getCurrentFrame(), c.first);
    }
}

TEST(CartoonFrames, AnImageUnflippedUnturnedAndShown)
{
    Screen screen;
    // Three loops, to check that `loops_left` starts at the count given.
    const auto cartoon = cartoon_of(screen.manager, "cartoon/still", 1.0, {}, 3, 0.0);
    EXPECT_EQ(cartoon->type, "cartoon");
    EXPECT_EQ(cartoon->flip, Toolkit::flip_none);
    EXPECT_FALSE(cartoon->hue_material);
    EXPECT_FALSE(cartoon->hidden);
    EXPECT_EQ(cartoon->container->getMaterialName(), cartoon->material->getName());
    EXPECT_FALSE(cartoon->loop_forever);
    EXPECT_EQ(cartoon->loops_left, 3u);
    EXPECT_EQ(cartoon->duration, 1.0);
    EXPECT_EQ(cartoon->get_material_name(), "");
    const std::string text = cartoon->get_specification();
    // The text calls a cartoon an 'image'.
    EXPECT_EQ(text.rfind("dulo.create_widget{type='image'\nname='", 0), 0u) << text;
    // The whole text is the image header, the widget's common fields and the base material's name.
    EXPECT_EQ(text, "dulo.create_widget{type='image'\n" + cartoon->Toolkit::Widget::get_specification() + "base='" +
                        cartoon->material->getName() + "'\n'}\n");
    // The picture it was made from keeps its single frame.
    EXPECT_EQ(Ogre::MaterialManager::getSingleton()
                  .getByName("cartoon/still")
                  ->getTechnique(0)
                  ->getPass(0)
                  ->getTextureUnitState(0)
                  ->getNumFrames(),
              1u);
}

TEST(CartoonSteps, OneLoopShowsEveryFrameThenFinishesForGood)
{
    Screen screen;
    const auto cartoon = cartoon_of(screen.manager, "cartoon/still", 1.0, {}, 1);
    Finishes finishes(*cartoon);
    // Firings 1 to 24 step through frames 1 to 24 of the 25.
    for (unsigned step = 1; step < 25; ++step) {
        fire(*cartoon);
        ASSERT_EQ(cartoon->current_frame, step);
        ASSERT_EQ(unit_of(*cartoon)->getCurrentFrame(), step);
    }
    EXPECT_EQ(finishes.count, 0);
    // The 25th firing wraps to frame 0 and spends the only loop, but `finished` waits for the next
    // firing.
    fire(*cartoon);
    EXPECT_EQ(cartoon->current_frame, 0u);
    EXPECT_EQ(unit_of(*cartoon)->getCurrentFrame(), 0u);
    EXPECT_EQ(cartoon->loops_left, 0u);
    EXPECT_EQ(finishes.count, 0);
    // Every firing after the last loop emits `finished` again and stays on frame 0.
    for (int more = 1; more <= 3; ++more) {
        fire(*cartoon);
        EXPECT_EQ(finishes.count, more);
        EXPECT_EQ(cartoon->current_frame, 0u);
    }
}

TEST(CartoonSteps, LoopCountZeroNeverFinishes)
{
    Screen screen;
    // A loop count of 0 sets `loop_forever`.
    const auto cartoon = cartoon_of(screen.manager, "cartoon/three", 0.0, {}, 0);
    Finishes finishes(*cartoon);
    EXPECT_TRUE(cartoon->loop_forever);
    for (unsigned step = 1; step <= 100; ++step) {
        fire(*cartoon);
        // Three frames, so firing n shows frame n mod 3; for example, the 100th shows frame 1.
        ASSERT_EQ(cartoon->current_frame, step % 3);
    }
    EXPECT_EQ(finishes.count, 0);
    // With no end, `loops_left` stays 0 without `finished` ever being emitted.
    EXPECT_EQ(cartoon->loops_left, 0u);
}

TEST(CartoonSteps, TwoLoopsFinishAfterTwoRounds)
{
    Screen screen;
    // Three base frames and round(0.125 × 24) = 3 green frames make six frames a round.
    const auto cartoon = cartoon_of(screen.manager, "cartoon/three", 0.0, {{1, {"cartoon/green", 0.125}}}, 2);
    Finishes finishes(*cartoon);
    // Twelve firings make two rounds of six.
    for (int step = 0; step < 12; ++step)
        fire(*cartoon);
    EXPECT_EQ(cartoon->loops_left, 0u);
    EXPECT_EQ(finishes.count, 0);
    fire(*cartoon);
    EXPECT_EQ(finishes.count, 1);
}

TEST(CartoonSteps, TheFrameSignalStepsOneFramePerFiring)
{
    // A held clock moves only on advance, so frame times are exact.
    timer::HeldClock clock;
    Screen screen;
    const auto cartoon = cartoon_of(screen.manager, "cartoon/still", 1.0);
    // However long the frame took, one firing shows one frame more; a frame
    // within the frame time of the last step shows none.
    const double frame_rate = Toolkit::Cartoon::frame_rate;
    // Three frame times have passed, yet this single signal steps only one frame.
    clock.advance(3 * frame_rate);
    screen.frame_signal.emit();
    EXPECT_EQ(cartoon->current_frame, 1u);
    // Half a frame time is not enough for a step.
    clock.advance(0.5 * frame_rate);
    screen.frame_signal.emit();
    EXPECT_EQ(cartoon->current_frame, 1u);
    clock.advance(frame_rate);
    screen.frame_signal.emit();
    EXPECT_EQ(cartoon->current_frame, 2u);

    // Destroyed, it leaves the frame signal.
    const auto gone = cartoon_of(screen.manager, "cartoon/still", 1.0);
    const std::size_t connected = screen.frame_signal.size();
    // Dropping only the timer removes exactly one connection.
    gone->frame_timer.reset();
    EXPECT_EQ(screen.frame_signal.size(), connected - 1);
}

TEST(CartoonFaults, AMissingInsertIsSkippedWithAWarning)
{
    Screen screen;
    // Captures the warnings that construction writes to the log.
    ClogCapture log;
    const auto cartoon = cartoon_of(screen.manager, "cartoon/still", 0.0,
                                    {{1, {"cartoon/green", 0.125}}, {2, {"no/such/insert", 1.0}},
                                     {3, {"cartoon/blue", 0.125}}});
    EXPECT_NE(log.text().find("no material named 'no/such/insert'"), std::string::npos) << log.text();
    // The warning also names the cartoon's element, so the faulty widget can be found.
    EXPECT_NE(log.text().find(cartoon->container->getName()), std::string::npos) << log.text();
    // The missing insert adds no frames; green and blue give 3 each.
    EXPECT_EQ(frames_of(*cartoon), times(1, "cartoon/still") + times(3, "cartoon/green") + times(3, "cartoon/blue"));
}

TEST(CartoonFaults, AUnitWithoutFramesIsNeverStepped)
{
    Screen screen;
    {
        // No texture unit at all: nothing to step, yet the loops count down.
        ClogCapture log;
        // "test/bare" is a material without a texture unit.
        const auto cartoon = cartoon_of(screen.manager, "test/bare", 1.0, {{1, {"cartoon/green", 1.0}}}, 2);
        EXPECT_NE(log.text().find("no texture unit"), std::string::npos) << log.text();
        Finishes finishes(*cartoon);
        EXPECT_EQ(cartoon->frame_count, 0u);
        // With no frames, each firing counts as a wrap: two firings spend both loops and the third
        // emits `finished`.
        fire(*cartoon);
        fire(*cartoon);
        EXPECT_EQ(finishes.count, 0);
        fire(*cartoon);
        EXPECT_EQ(finishes.count, 1);
    }
    {
        // A unit whose frames are all gone.
        const auto cartoon = cartoon_of(screen.manager, "cartoon/still", 0.0, {}, 1);
        // Takes the single frame away after construction, so `frame_count` no longer matches the
        // unit.
        unit_of(*cartoon)->deleteFrameTextureName(0);
        ClogCapture log;
        Finishes finishes(*cartoon);
        // One firing spends the only loop and the next finishes; no warning is written.
        fire(*cartoon);
        fire(*cartoon);
        EXPECT_EQ(finishes.count, 1);
        EXPECT_EQ(log.text(), "");
    }
    // A unit without a texture plays its inserts alone.
    const auto cartoon = cartoon_of(screen.manager, "cartoon/empty", 1.0, {{1, {"cartoon/green", 0.125}}});
    // No base frames, only round(0.125 × 24) = 3 green ones.
    EXPECT_EQ(frames_of(*cartoon), times(3, "cartoon/green"));
}

TEST(CartoonFaults, AReplacedMaterialIsSteppedWithinItsOwnFrames)
{
    Screen screen;
    const auto cartoon = cartoon_of(screen.manager, "cartoon/still", 0.25, {}, 1);
    // round(0.25 × 24) + 1 = 7 frames.
    ASSERT_EQ(cartoon->frame_count, 7u);
    cartoon->set_material_name("cartoon/three");
    Finishes finishes(*cartoon);
    ClogCapture log;
    // The count still runs over seven frames. The three-frame unit shows the count when it is 1 or
    // 2 and frame 0 for counts 3 to 6, and the seventh firing wraps to 0.
    const unsigned shown[] = {1, 2, 0, 0, 0, 0, 0};
    for (unsigned step = 0; step < 7; ++step) {
        fire(*cartoon);
        EXPECT_EQ(unit_of(*cartoon)->getCurrentFrame(), shown[step]) << step;
    }
    EXPECT_EQ(cartoon->loops_left, 0u);
    // The eighth firing, after the only loop is spent, finishes.
    fire(*cartoon);
    EXPECT_EQ(finishes.count, 1);

    // A material without a texture unit is not stepped at all.
    const auto other = cartoon_of(screen.manager, "cartoon/still", 0.25, {}, 1);
    // With no texture unit to step, eight firings write no warning.
    other->set_material_name("test/bare");
    for (int step = 0; step < 8; ++step)
        fire(*other);
    EXPECT_EQ(log.text(), "");
}

TEST(CartoonFaults, TooManyFramesEndTheConstruction)
{
    struct Case {
        const char* what;
        double duration;
        Inserts inserts;
        double offset;
    };
    const double infinity = std::numeric_limits<double>::infinity();
    // At 24 frames a second an hour gives 86400 + 1 frames. An hour and a frame, or two half hours
    // plus a frame of insert, give one more than that and are refused, as are huge or endless
    // times and offsets.
    const Case cases[] = {
        {"a huge time", 1e12, {}, 0},
        {"an endless time", infinity, {}, 0},
        {"an hour and a frame", 3600.0 + Toolkit::Cartoon::frame_rate, {}, 0},
        {"a huge insert", 0.0, {{1, {"cartoon/green", 1e300}}}, 0},
        {"two half hours and a frame", 1800.0, {{1, {"cartoon/green", 1800.0 + Toolkit::Cartoon::frame_rate}}}, 0},
        {"a huge offset", 1.0, {}, 1e9},
        {"an endless offset", 1.0, {}, infinity},
    };
    Screen screen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // If no error is thrown, the returned cartoon is destroyed at once.
            cartoon_of(screen.manager, "cartoon/still", c.duration, c.inserts, 1, c.offset);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            // The message must name the element "tk/cartoon_" followed by the current
            // `next_handle`.
            const std::string element = "tk/cartoon_" + std::to_string(Toolkit::Widget::next_handle);
            EXPECT_NE(std::string(e.what()).find(element), std::string::npos) << e.what();
        }
        // The failed construction leaves no widget registered with the manager.
        EXPECT_EQ(screen.manager.widget_count, 0u);
    }
    // An hour is allowed.
    const auto hour = cartoon_of(screen.manager, "cartoon/still", 3600.0, {}, 1, 3599.0);
    EXPECT_EQ(hour->frame_count, Toolkit::Cartoon::max_frames + 1);
    EXPECT_EQ(hour->current_frame, 3599u * 24u);
}

TEST(CartoonDemo, TheSunComesUp)
{
    Screen screen;
    toolkit_test::auto_material("ui/auto/cartoon/dawn");
    toolkit_test::auto_material("ui/auto/cartoon/noon");
    ClogCapture log;
    const auto cartoon = cartoon_of(screen.manager, "ui/auto/cartoon/dawn", 1.0,
                                    {{1, {"ui/cartoon/sunrise", 0.0}}, {2, {"ui/auto/cartoon/noon", 2.0}}});
    const std::vector<std::string> sunrise = {"ui/cartoon/sunrise_0.png", "ui/cartoon/sunrise_1.png",
                                              "ui/cartoon/sunrise_2.png", "ui/cartoon/sunrise_3.png"};
    EXPECT_EQ(frames_of(*cartoon), times(25, "ui/auto/cartoon/dawn") + sunrise + times(48, "ui/auto/cartoon/noon"));
    // A width of 0.1 on the 1200-pixel window gives 120 pixels.
    EXPECT_EQ(cartoon->pixel_width, 120u);
    // Dawn holds frames 0 to 24, so 26 firings reach frame 26.
    for (int step = 0; step < 26; ++step)
        fire(*cartoon);
    // The frame shown is the second of the sunrise.
    EXPECT_EQ(unit_of(*cartoon)->getCurrentFrame(), 26u);
    EXPECT_EQ(Toolkit::get_texture(cartoon->material->getName())->getName(), "ui/cartoon/sunrise_1.png");
    EXPECT_EQ(log.text(), "");
}
