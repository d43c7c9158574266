// Every call through which a script hands the scene library a number, given
// NaN, the infinities, a number beyond the float range and the edges of what
// the call takes: what lies beyond is refused with a message that names the
// call and the number, and changes nothing; what lies within is taken; and
// the window goes on rendering frames of the markers' scene (in a viewport
// of its own) and of the widgets.

#include "marker_tasks.h"
#include "script_screen.h"

#include "frontend/scriptable/create_timer.h"
#include "frontend/scriptable/window/create_gizmo.h"
#include "frontend/scriptable/window/devastation_module.h"
#include "frontend/scriptable/window/director_module.h"
#include "frontend/scriptable/window/movable_module.h"
#include "frontend/scriptable/window/overlays_module.h"
#include "frontend/scriptable/window/pox.h"
#include "interpolation/controller.h"
#include "scene/placement.h"
#include "support/globe_materials.h"
#include "toolkit/widget.h"

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreMaterial.h>
#include <OGRE/OgreRenderTarget.h>
#include <OGRE/OgreSceneNode.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreTextureUnitState.h>
#include <OGRE/Overlay/OgreOverlayContainer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The markers' scene, made before the scripts' screen and gone after it, so
// that the markers that tasks hold die first.
struct MarkerWorld {
    MarkerScene world;
};

class RefusedNumbersTest : protected MarkerWorld, public ScriptScreen {
protected:
    static void SetUpTestSuite() { globe_materials::make_all(); }

    RefusedNumbersTest()
    {
        sched.register_call(std::make_shared<Scriptable::CreateGizmoCall>(*waits, world.manager));
        sched.register_call(std::make_shared<Scriptable::CreateTimerCall>(*waits, screen.frame_signal));
        sched.register_module([this](lua_State* L) { luaopen_director(L, *world.scene, animations, orbit.get()); });
        sched.register_module([this](lua_State* L) { luaopen_movable(L, *world.scene, *waits, world.manager); });
        sched.register_module(luaopen_devastation);
        sched.register_module(luaopen_overlays);
        world.place("target", 50);
        screen.manager.render_target.addViewport(world.camera, 1, 0.5f, 0.5f, 0.5f, 0.5f);
        lua_State* L = sched.state();
        luaL_dostring(L, marker_fields_source);
        lua_pushstring(L, world.scene->getName().c_str());
        lua_setglobal(L, "sm");
        run("marker = dulo.create_gizmo(fields{}) pic = dulo.create_widget{'image', 'pic', base = 'test/wide', "
            "x = {0, 0, 0, 100}, y = {0, 0, 0, 100}}");
    }
    ~RefusedNumbersTest() override { screen.manager.render_target.removeViewport(1); }

    // What a call could change, written out in full.
    std::string state()
    {
        std::ostringstream text;
        text.precision(9);
        const Ogre::Camera& camera = *world.camera;
        text << "camera " << camera.getFOVy().valueRadians() << ' ' << camera.getFrustumOffset() << ' '
             << camera.getFocalLength() << ' ' << placement::get_auto_track_offset(camera) << '\n';
        const Ogre::SceneNode& node = marker_node();
        text << "marker " << node.getPosition() << ' ' << node.getScale() << '\n';
        text << "target " << world.scene->getSceneNode("target")->getPosition() << '\n';
        const Ogre::OverlayContainer& element = *widget("pic").container;
        const Ogre::TextureUnitState& unit = *element.getMaterial()->getTechnique(0)->getPass(0)->getTextureUnitState(0);
        text << "widget " << element.getLeft() << ' ' << element.getTop() << ' ' << element.getWidth() << ' '
             << element.getHeight() << ' ' << unit.getAlphaBlendMode().alphaArg1 << '\n';
        const std::string material = globe_materials::globe_name(1);
        for (const auto& [pass, constant] : {std::pair{"devastation", "showIce"}, {"devastation", "showDesert"},
                                             {"overlays", "twinkleSize"}})
            text << constant << ' ' << globe_materials::constant(material, pass, constant) << '\n';
        text << "tooltip " << widget("pic").tooltip_text << ' ' << widget("pic").tooltip_delay << '\n';
        text << "made " << Interpolation::Controller::next_handle << ' ' << Coro::Waitable::next_handle << ' '
             << Movable::Gizmo::next_movable_handle << '\n';
        return text.str();
    }

    Ogre::SceneNode& marker_node()
    {
        lua_State* L = sched.state();
        lua_getglobal(L, "marker");
        const auto handle = static_cast<std::uint64_t>(lua_tonumber(L, -1));
        lua_pop(L, 1);
        return dynamic_cast<Scriptable::Pox&>(*waits->get_waitable(handle)).get_node();
    }

    // "ok", or the message that refused the call, without the position in
    // the script: a module function called through pcall, a system call in
    // a task of its own.
    std::string outcome(const std::string& call, bool system_call)
    {
        if (!system_call) {
            const std::string message = error_of(call);
            const std::string where = "[string \"test\"]:1: ";
            return message.compare(0, where.size(), where) == 0 ? message.substr(where.size()) : message;
        }
        const std::size_t reported = errors().size();
        run(call);
        const std::string report = errors().substr(reported);
        const std::string head = "Task Error: ";
        if (report.empty())
            return "ok";
        return report.compare(0, head.size(), head) == 0 ? report.substr(head.size(), report.find('\n') - head.size())
                                                         : report;
    }

    // Frames, a second apart, so that every animation started runs to its end.
    void settle()
    {
        for (int second = 0; second < 3; ++second) {
            now += 1.0;
            frame();
        }
    }
};

// A number for a call and what the call gives: null when it takes it,
// otherwise the whole refusal.
struct Edge {
    const char* number;
    const char* refusal;
};

// A call with "{}" where the number goes, and what it answers.
struct Row {
    const char* call;
    bool system_call;
    // The refusal of the numbers of `beyond`, before the number's text.
    const char* refusal;
    // Further numbers, and numbers of `beyond` that this call answers otherwise.
    std::vector<Edge> edges;
};

// The numbers that no call takes, with their texts in a refusal.
const std::pair<const char*, const char*> beyond[] = {
    {"0/0", "nan"}, {"math.huge", "inf"}, {"-math.huge", "-inf"}, {"1e39", "1e+39"}};

// The numbers of a row and their refusals ("" where the call takes it).
std::vector<std::pair<std::string, std::string>> cases_of(const Row& row)
{
    std::vector<std::pair<std::string, std::string>> cases;
    for (const auto& [number, text] : beyond)
        cases.emplace_back(number, row.refusal + std::string(text));
    for (const Edge& edge : row.edges) {
        const std::string refusal = edge.refusal ? edge.refusal : "";
        auto known = std::find_if(cases.begin(), cases.end(), [&](const auto& c) { return c.first == edge.number; });
        if (known != cases.end())
            known->second = refusal;
        else
            cases.emplace_back(edge.number, refusal);
    }
    return cases;
}

TEST_F(RefusedNumbersTest, NumbersBeyondWhatTheSceneTakesAreRefusedAndChangeNothing)
{
    const char* const taken = nullptr;
    const char* const size_refused = "CreateMapThingCall: size param must be > 0";
    const Row rows[] = {
        {"director.set_fovy('main', {})", false, "director.set_fovy: field of view is outside [0, 180): ",
         {{"-0.001", "director.set_fovy: field of view is outside [0, 180): -0.001"},
          {"180", "director.set_fovy: field of view is outside [0, 180): 180"},
          {"0", taken},
          {"179.9", taken}}},
        {"director.animate_fovy('main', {}, 1)", false, "director.animate_fovy: end is outside [0, 180): ",
         {{"-0.001", "director.animate_fovy: end is outside [0, 180): -0.001"},
          {"180", "director.animate_fovy: end is outside [0, 180): 180"},
          {"0", taken},
          {"179.9", taken}}},
        {"director.animate_fovy('main', 45, {})", false, "director.animate_fovy: duration is not a finite number: ",
         {{"0", taken}, {"-1", taken}}},
        {"director.animate_fovy('main', 45, 1, {})", false, "director.animate_fovy: delay is not a finite number: ",
         {{"0", taken}}},
        {"director.set_frustum_offset('main', {0, {}})", false,
         "director.set_frustum_offset: offset is not a finite number: ",
         {{"3.4e38", "director.set_frustum_offset: offset overflows the view frustum: 3.4e+38"},
          {"-3.4e38", "director.set_frustum_offset: offset overflows the view frustum: -3.4e+38"},
          {"1e20", taken},
          {"0", taken}}},
        {"director.animate_frustum_offset('main', {{}, 0}, 1)", false,
         "director.animate_frustum_offset: end is not a finite number: ",
         {{"-3.4e38", "director.animate_frustum_offset: end overflows the view frustum: -3.4e+38"},
          {"-1e20", taken},
          {"0", taken}}},
        {"director.animate_frustum_offset('main', {0, 0}, 1, {})", false,
         "director.animate_frustum_offset: delay is not a finite number: ", {{"0", taken}}},
        {"director.track_target('main', 'target', {0, {}, 0})", false,
         "director.track_target: offset is not a finite number: ", {{"3.4e38", taken}, {"0", taken}}},
        {"director.set_focal_length('main', {})", false,
         "director.set_focal_length: focal length is not a finite number: ",
         {{"1e-38", "director.set_focal_length: focal length overflows the view frustum: 1e-38"},
          {"0", "director.set_focal_length: focal length overflows the view frustum: 0"},
          {"1e-30", taken},
          {"3.4e38", taken},
          {"1", taken}}},
        {"movable.set_position(marker, {x = {}, y = 0, z = 0})", false,
         "movable.set_position: x is not a finite number: ", {{"1e32", taken}, {"-1e32", taken}, {"-0", taken}}},
        {"movable.set_scale(marker, {x = 1, y = {}, z = 1})", false, "movable.set_scale: y is not a finite number: ",
         {{"1e30", taken}, {"0", taken}, {"1", taken}}},
        {"toolkit.set_position(pic, {0, 0, 0, {}}, {0})", false, "toolkit.set_position: x is not a finite number: ",
         {{"-3.4e38", taken}, {"100", taken}}},
        {"toolkit.set_position(pic, {0}, {{}, 0, 0, 100})", false, "toolkit.set_position: y is not a finite number: ",
         {{"0", taken}}},
        {"toolkit.set_transparency(pic, {})", false, "toolkit.set_transparency: value is not a finite number: ",
         {{"1", taken}, {"0", taken}}},
        {"toolkit.animate(pic, 'y', {}, 1, 0, 'linear')", false, "toolkit.animate: target is not a finite number: ",
         {{"0.1", taken}}},
        {"toolkit.animate(pic, 'alpha', 0, {}, 0, 'linear', 0)", false,
         "toolkit.animate: duration is not a finite number: ", {{"0", taken}}},
        {"toolkit.animate(pic, 'alpha', 0, 1, {}, 'linear', 0)", false,
         "toolkit.animate: delay is not a finite number: ", {{"0", taken}}},
        {"toolkit.animate(pic, 'alpha', 0, 1, 0, 'linear', {})", false,
         "toolkit.animate: from is not a finite number: ", {{"1", taken}}},
        {"devastation.showIce({})", false, "devastation.showIce: amount is not a finite number: ",
         {{"1", taken}, {"0", taken}}},
        {"devastation.showDesert({})", false, "devastation.showDesert: amount is not a finite number: ",
         {{"0.5", taken}}},
        {"devastation.updateParam('showDesert', {})", false, "devastation.updateParam: value is not a finite number: ",
         {{"0", taken}}},
        {"overlays.updateParam('twinkleSize', {})", false, "overlays.updateParam: value is not a finite number: ",
         {{"0.5", taken}}},
        // Taken at the call; its sine steps beyond the world's bounds, and
        // the animation ends there, as do the two below that end beyond them.
        {"dulo.animate({'node', 'target', 'x', sm}, -3.4e38, {}, 4, 0, 'sine')", true,
         "AnimateCall: end value is not a finite number: ", {{"3.4e38", taken}}},
        {"dulo.animate({'node', 'target', 'x', sm}, nil, {}, 1, 0, 'linear')", true,
         "AnimateCall: end value is not a finite number: ", {{"3.4e38", taken}, {"-3.4e38", taken}, {"0", taken}}},
        {"dulo.animate({'node', 'target', 'y', sm}, {}, 0, 1, 0, 'linear')", true,
         "AnimateCall: start value is not a finite number: ", {{"-3.4e38", taken}}},
        {"dulo.animate({'node', 'target', 'z', sm}, nil, -55, {}, 0, 'linear')", true,
         "AnimateCall: duration is not a finite number: ", {{"0", taken}}},
        {"dulo.animate({'node', 'target', 'z', sm}, nil, -55, 1, {}, 'linear')", true,
         "AnimateCall: delay is not a finite number: ", {{"0", taken}}},
        {"dulo.create_gizmo(fields{size = {}})", true, "CreateMapThingCall: size is not a finite number: ",
         {{"0/0", size_refused}, {"-math.huge", size_refused}, {"1e30", taken}}},
        {"dulo.create_widget{'image', 'other', base = 'test/wide', x = {0, 0, {}, 0}, y = {0}}", true,
         "CreateWidgetCall: x is not a finite number: ", {{"0.5", taken}}},
    };
    ClogCapture clog;
    for (const Row& row : rows) {
        for (const auto& [number, refusal] : cases_of(row)) {
            std::string call = row.call;
            call.replace(call.find("{}"), 2, number);
            SCOPED_TRACE(call);
            const std::string before = state();
            const std::string answer = outcome(call, row.system_call);
            if (refusal.empty()) {
                EXPECT_EQ("ok", answer);
                settle();
            } else {
                EXPECT_EQ(refusal, answer);
                EXPECT_EQ(before, state());
            }
        }
    }
    settle();
    EXPECT_EQ(3u, count_of(clog.text(), ": position overflows the world's bounds: ")) << clog.text();
}

// A call that takes a time in seconds, with "{}" where the time goes: its
// refusal of NaN, and times it takes.
struct TimeRow {
    std::string call;
    bool system_call;
    const char* refusal;
    std::vector<const char*> taken;
};

// Every call that takes seconds refuses NaN, after which what waits would
// wait for good (a timer never due, a tooltip never shown, a task never
// woken, an animation never started or never ended): nothing is made or
// changed, and no task is left parked. Negative and infinite times keep
// their meaning: at once, and for ever (the animations, which must end,
// refuse infinite ones above).
TEST_F(RefusedNumbersTest, TimesOfNaNSecondsAreRefusedWhereverAScriptGivesThem)
{
    const std::string cartoon = "dulo.create_widget{'cartoon', 'film', base = 'test/wide', x = {0}, y = {0}, ";
    const TimeRow rows[] = {
        {"dulo.delay({})", true, "SleepCall: seconds is not a number: nan", {"-1", "-math.huge", "math.huge"}},
        {"dulo.create_timer({})", true, "CreateTimerCall: seconds is not a number: nan",
         {"-1", "-math.huge", "math.huge", "1e39"}},
        {"toolkit.set_tooltip(pic, 'tip', {})", false, "toolkit.set_tooltip: delay is not a number: nan",
         {"-1", "math.huge", "0.5"}},
        {"toolkit.animate(pic, 'alpha', 0, {}, 0, 'linear', 0)", false,
         "toolkit.animate: duration is not a finite number: nan", {"-1", "0"}},
        {"toolkit.animate(pic, 'x', 0, 1, {}, 'linear')", false, "toolkit.animate: delay is not a finite number: nan",
         {"-1"}},
        {"director.animate_fovy('main', 45, {})", false, "director.animate_fovy: duration is not a finite number: nan",
         {"-1"}},
        {"director.animate_fovy('main', 45, 1, {})", false,
         "director.animate_fovy: delay is not a finite number: nan", {"-1"}},
        {"director.animate_frustum_offset('main', {0, 0}, {})", false,
         "director.animate_frustum_offset: duration is not a finite number: nan", {"-1"}},
        {"director.animate_frustum_offset('main', {0, 0}, 1, {})", false,
         "director.animate_frustum_offset: delay is not a finite number: nan", {"-1"}},
        {"dulo.animate({'node', 'target', 'x', sm}, nil, 1, {}, 0, 'linear')", true,
         "AnimateCall: duration is not a finite number: nan", {"-1"}},
        {"dulo.animate({'node', 'target', 'y', sm}, nil, 1, 1, {}, 'linear')", true,
         "AnimateCall: delay is not a finite number: nan", {"-1"}},
        {"dulo.animate({'devastation', 'show', 'Ice'}, 0, 1, {}, 0, 'linear')", true,
         "AnimateCall: duration is not a finite number: nan", {}},
        {"dulo.animate({'audio', 7}, 1, 0, 1, {}, 'linear')", true, "AnimateCall: delay is not a finite number: nan",
         {}},
        {cartoon + "duration = {}, inserts = {}}", true, "CreateWidgetCall: duration is not a number: nan",
         {"-1", "0"}},
        {cartoon + "anim_offset = {}, inserts = {}}", true, "CreateWidgetCall: anim_offset is not a number: nan",
         {"-1", "0"}},
        {cartoon + "inserts = {{'test/wide', {}}}}", true, "CreateWidgetCall: inserts is not a number: nan",
         {"-1", "0"}},
    };
    for (const TimeRow& row : rows) {
        std::vector<std::pair<std::string, const char*>> cases{{"0/0", row.refusal}, {"-(0/0)", row.refusal}};
        for (const char* number : row.taken)
            cases.emplace_back(number, nullptr);
        for (const auto& [number, refusal] : cases) {
            std::string call = row.call;
            call.replace(call.find("{}"), 2, number);
            SCOPED_TRACE(call);
            const std::string before = state();
            const unsigned live = sched.iter();
            const std::string answer = outcome(call, row.system_call);
            if (!refusal) {
                EXPECT_EQ("ok", answer);
                settle();
            } else {
                EXPECT_EQ(refusal, answer);
                EXPECT_EQ(before, state());
                EXPECT_EQ(live, sched.iter());
            }
        }
    }
}

// Settings of the camera that each pass their own check but overflow its
// view frustum together are refused when the second is set, naming it, and
// frames go on being rendered; an animation is refused at its start when
// its end would overflow.
TEST_F(RefusedNumbersTest, CameraSettingsThatOverflowTogetherAreRefused)
{
    const char* const taken = "ok";
    const std::pair<const char*, const char*> steps[] = {
        {"director.set_focal_length('main', 1e-29)", taken},
        {"director.set_frustum_offset('main', {0, 1})",
         "director.set_frustum_offset: offset overflows the view frustum: 1"},
        {"director.set_frustum_offset('main', {1e-30, 0})", taken},
        {"director.animate_frustum_offset('main', {0, 1}, 1)",
         "director.animate_frustum_offset: end overflows the view frustum: 1"},
        {"director.set_focal_length('main', 1)", taken},
        {"director.set_frustum_offset('main', {1e20, 1e20})", taken},
        {"director.set_focal_length('main', 1e-10)",
         "director.set_focal_length: focal length overflows the view frustum: 1e-10"},
        {"director.set_fovy('main', 179.9)", taken},
    };
    for (const auto& [call, answer] : steps) {
        SCOPED_TRACE(call);
        const std::string before = state();
        EXPECT_EQ(answer, outcome(call, false));
        if (answer != taken) {
            EXPECT_EQ(before, state());
        }
        settle();
    }
}

} // namespace
