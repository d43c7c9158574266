// The animate system call as scripts make it, on a scene without a window:
// its refusals, and node animations stepped at explicit times.

#include "scene_scripts.h"

#include <OGRE/OgreLight.h>
#include <OGRE/OgreSceneNode.h>

#include <cmath>
#include <string>

namespace {

using interpolation_test::SceneScripts;

// A scene with a node holding only a light ("lamp"), a node with nothing attached ("empty"), and
// two nodes to move: "flyby" at (10, 2, 3) and "target" at (40, 20, 60).
class AnimateCallTest : public SceneScripts {
protected:
    AnimateCallTest()
    {
        node("lamp")->attachObject(scene.createLight("lamp"));
        node("empty");
    }

    // Starts an animation from the arguments of dulo.animate at the current
    // time; its handle is left in the global `h`.
    std::string animate(const std::string& arguments) { return run("h = dulo.animate(" + arguments + ")"); }

    Ogre::SceneNode* flyby = node("flyby", Ogre::Vector3(10, 2, 3));
    Ogre::SceneNode* target = node("target", Ogre::Vector3(40, 20, 60));
};

// Each refusal must return exactly its message, or for an engine error contain the missing name.
// next_handle must stay unchanged. Half a second later flyby must still be at its start, so
// nothing was registered. The time keeps rising across cases.
TEST_F(AnimateCallTest, RefusalsEndTheTaskAndRegisterNothing)
{
    struct Case {
        const char* arguments;
        const char* message;
        bool engine = false; // the rendering engine's own error, which names the culprit
    };
    const Case cases[] = {
        {"'node', nil, 1, 1, 0, 'linear'", "param not a table"},
        {"nil", "param not a table"},
        {"{'Node', 'flyby', 'x', 'sm'}, 0, 1, 1, 0, 'linear'", "AnimateCall: invalid type_name: Node"},
        {"{'gui', 'flyby', 'x'}, 0, 1, 1, 0, 'linear'", "AnimateCall: invalid type name: gui"},
        {"{'node', 'flyby', 'w', 'sm'}, 0, 1, 1, 0, 'linear'", "AnimateCall: invalid property name: w"},
        {"{'node2node', '', 'alpha', 'sm'}, 'flyby', 'target', 1, 0, 'linear'",
         "AnimateCall: invalid property name: alpha"},
        {"{'orbit', '', 'w', 'sm'}, 'flyby', 'target', 1, 0, 'linear'", "AnimateCall: invalid property name: w"},
        {"{'node2node', '', 'y', 'sm'}, 'nowhere', 'target', 1, 0, 'linear'",
         "AnimateCall: bad node name:nowhere"},
        {"{'node2node', '', 'y', 'sm'}, 'flyby', 'nowhere', 1, 0, 'linear'",
         "AnimateCall: bad end_node name:nowhere"},
        {"{'material', 'empty', 'alpha', 'sm'}, 0, 1, 1, 0, 'linear'",
         "AnimateCall: no objects attached to node named: empty"},
        {"{'material', 'lamp', 'alpha', 'sm'}, 0, 1, 1, 0, 'linear'",
         "AnimateCall: no valid entities attached to node named: lamp"},
        {"{'node', 'flyby', 'x', 'sm'}, 0, 1, 1, 0, 'Linear'", "AnimateCall: invalid interpolator name: Linear"},
        {"{'audio', {}}, 0, 1, 1, 0, 'linear'", "AnimateCall audio: expected LUA_TNUMBER or LUA_TSTRING, got table"},
        {"{'audio'}, 0, 1, 1, 0, 'linear'", "AnimateCall audio: expected LUA_TNUMBER or LUA_TSTRING, got nil"},
        // What the script left out or gave as something that is no text.
        {"{}, 0, 1, 1, 0, 'linear'", "AnimateCall: expected string for element [1]"},
        {"{'node'}, 0, 1, 1, 0, 'linear'", "AnimateCall: expected string for element [2]"},
        {"{'node', 'flyby', true, 'sm'}, 0, 1, 1, 0, 'linear'", "AnimateCall: expected string for element [3]"},
        {"{'devastation', 'toxic'}, 0, 1, 1, 0, 'linear'", "AnimateCall: expected string for element [3]"},
        {"{'node', 'flyby', 'x'}, 0, 1, 1, 0, 'linear'", "AnimateCall: expected string for element [4]"},
        {"{'node', 'flyby', 'x', 'sm'}, 0, 1, 1, 0", "AnimateCall: expected string for argument 6"},
        {"{'node2node', '', 'y', 'sm'}, nil, 'target', 1, 0, 'linear'",
         "AnimateCall: expected string for argument 2"},
        {"{'orbit', '', 'y', 'sm'}, 'flyby', {}, 1, 0, 'linear'", "AnimateCall: expected string for argument 3"},
        // Numbers that the scene, the sound or the shaders cannot take.
        {"{'node', 'flyby', 'x', 'sm'}, 0, 1, 0/0, 0, 'linear'", "AnimateCall: duration is not a finite number: nan"},
        {"{'node', 'flyby', 'x', 'sm'}, 0, 1, math.huge, 0, 'linear'",
         "AnimateCall: duration is not a finite number: inf"},
        {"{'node', 'flyby', 'x', 'sm'}, 0, 1, 1, -math.huge, 'linear'",
         "AnimateCall: delay is not a finite number: -inf"},
        {"{'node', 'flyby', 'x', 'sm'}, 0, 1, 1, 1e39, 'linear'", "AnimateCall: delay is not a finite number: 1e+39"},
        {"{'node', 'flyby', 'x', 'sm'}, 0/0, 1, 1, 0, 'linear'",
         "AnimateCall: start value is not a finite number: nan"},
        {"{'node', 'flyby', 'x', 'sm'}, nil, 1e308, 1, 0, 'linear'",
         "AnimateCall: end value is not a finite number: 1e+308"},
        {"{'audio', 7}, 0/0, 0, 1, 0, 'linear'", "AnimateCall: start value is not a finite number: nan"},
        {"{'devastation', 'toxic', 'level'}, 0, -1e39, 1, 0, 'linear'",
         "AnimateCall: end value is not a finite number: -1e+39"},
        // The engine's look-ups.
        {"{'node', 'flyby', 'x', 'elsewhere'}, 0, 1, 1, 0, 'linear'", "elsewhere", true},
        {"{'node', 'nowhere', 'x', 'sm'}, 0, 1, 1, 0, 'linear'", "nowhere", true},
        {"{'orbit', '', 'x', 'sm'}, 'flyby', 'nowhere', 1, 0, 'spherical'", "nowhere", true},
        {"{'material', 'nowhere', 'alpha', 'sm'}, 0, 1, 1, 0, 'linear'", "nowhere", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const std::uint64_t next = next_handle();
        const std::string message = animate(c.arguments);
        if (c.engine)
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        else
            EXPECT_EQ(message, c.message);
        // An unchanged next handle means no animation took a handle.
        EXPECT_EQ(next_handle(), next) << "no animation was made";
        step_at(time += 0.5);
        expect_near(Ogre::Vector3(10, 2, 3), flyby->getPosition());
    }
}

// The handle is known as soon as the call returns. A number in the table is read as its text, so 7
// is refused as the type name "7".
TEST_F(AnimateCallTest, AnswersAHandleAtOnce)
{
    const std::uint64_t next = next_handle();
    ASSERT_EQ(animate("{'node', 'flyby', 'x', 'sm'}, nil, 100, 2, 0, 'linear'"), "ok");
    EXPECT_EQ(number("h"), static_cast<double>(next));
    ASSERT_EQ(animate("{7, 'flyby', 8, 'sm'}, nil, 100, 2, 0, 'linear'"),
              "AnimateCall: invalid type_name: 7") << "numbers read as their text";
}

TEST_F(AnimateCallTest, NodeMovesAlongOneAxisFromWhereItIsOrFromA)
{
    struct Case {
        const char* from;
        double at;
        double x;
    };
    // Linear over 2 seconds to 100. From nil the start is the current x of 10, so at 1 second x is
    // 10 + 90 × 0.5 = 55. At 5 seconds the animation is over and x stays at 100. From 50, at 1
    // second x is 75, and the text '50' is read as the same number.
    const Case cases[] = {
        {"nil", 0.0, 10}, {"nil", 1.0, 55}, {"nil", 2.0, 100}, {"nil", 5.0, 100},
        {"50", 0.0, 50},  {"50", 1.0, 75},  {"'50'", 1.0, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " at " + std::to_string(c.at));
        flyby->setPosition(10, 2, 3);
        time = 100.0;
        ASSERT_EQ(animate(std::string("{'node', 'flyby', 'x', 'sm'}, ") + c.from + ", 100, 2, 0, 'linear'"), "ok");
        flyby->setPosition(10, 2, 3); // read at the call, not later
        step_at(100.0 + c.at);
        expect_near(Ogre::Vector3(c.x, 2, 3), flyby->getPosition());
        // Removing the animation keeps the cases from stacking on the same node.
        manager.remove(static_cast<std::uint64_t>(number("h")), false);
    }
}

// A delay of 3 at time 10 starts the move at 13, so 12.9 leaves z at 3. At 14, one second into 2,
// z is 0 + 100 × 0.5 = 50. At 15 it is 100.
TEST_F(AnimateCallTest, ADelayLeavesTheNodeAloneUntilItHasPassed)
{
    time = 10.0;
    ASSERT_EQ(animate("{'node', 'flyby', 'z', 'sm'}, 0, 100, 2, 3, 'linear'"), "ok");
    step_at(12.9);
    expect_near(Ogre::Vector3(10, 2, 3), flyby->getPosition());
    step_at(14.0);
    expect_near(Ogre::Vector3(10, 2, 50), flyby->getPosition());
    step_at(15.0);
    expect_near(Ogre::Vector3(10, 2, 100), flyby->getPosition());
}

// Only y moves, from flyby's 2 to the target's 20 given at the call: at 1 of 2 seconds y is 11,
// and moving the target afterwards changes nothing.
TEST_F(AnimateCallTest, NodeToNodeMovesOnlyItsAxisTowardsTheEndNode)
{
    ASSERT_EQ(animate("{'node2node', 'ignored', 'y', 'sm'}, 'flyby', 'target', 2, 0, 'linear'"), "ok");
    target->setPosition(0, 0, 0); // read at the call
    step_at(1.0);
    expect_near(Ogre::Vector3(10, 11, 3), flyby->getPosition());
    step_at(2.0);
    expect_near(Ogre::Vector3(10, 20, 3), flyby->getPosition());
}

// One spherical orbit per axis is registered. flyby (0, 0, 100) and target (100, 0, 0) both lie at
// radius 100. Halfway along the arc the angle is 45°, so flyby is at (70.7, 0, 70.7).
TEST_F(AnimateCallTest, OrbitAlongTheSphereKeepsTheRadiusAndEndsOnTheEndNode)
{
    flyby->setPosition(0, 0, 100);
    target->setPosition(100, 0, 0);
    for (const char* axis : {"x", "y", "z"})
        ASSERT_EQ(animate(std::string("{'orbit', '', '") + axis + "', 'sm'}, 'flyby', 'target', 2, 0, 'spherical'"),
                  "ok");
    step_at(1.0);
    EXPECT_NEAR(flyby->getPosition().length(), 100.0, 1e-3);
    expect_near(Ogre::Vector3(100 * std::sqrt(0.5f), 0, 100 * std::sqrt(0.5f)), flyby->getPosition());
    step_at(2.0);
    expect_near(Ogre::Vector3(100, 0, 0), flyby->getPosition());

    // A scalar curve gets 0 and 0 as its values.
    ASSERT_EQ(animate("{'orbit', '', 'x', 'sm'}, 'flyby', 'target', 2, 0, 'linear'"), "ok");
    // The linear orbit on x sets x to 0 at its end, so flyby goes from (100, 0, 0) to the origin.
    step_at(3.0);
    expect_near(Ogre::Vector3(0, 0, 0), flyby->getPosition());
}

// The orientation curve turns from the identity to the target's 90° about Y, giving 45° at 1 of 2
// seconds; the position is left as it was.
TEST_F(AnimateCallTest, OrbitTurnsHalfwayToTheEndNodesOrientation)
{
    target->setOrientation(Ogre::Quaternion(Ogre::Degree(90), Ogre::Vector3::UNIT_Y));
    ASSERT_EQ(animate("{'orbit', '', 'orientation', 'sm'}, 'flyby', 'target', 2, 0, 'orientation'"), "ok");
    step_at(1.0);
    expect_near(Ogre::Quaternion(Ogre::Degree(45), Ogre::Vector3::UNIT_Y), flyby->getOrientation());
    expect_near(Ogre::Vector3(10, 2, 3), flyby->getPosition());
}

// A node animation from 0 to 100 with these curves ends at a value of its own: -1 for the
// spherical curve and 0 for the orientation curve.
TEST_F(AnimateCallTest, CurvesOfTheOrbitOnAPlainNodeEndAtTheirFixedValues)
{
    struct Case {
        const char* curve;
        float x;
    };
    for (const Case& c : {Case{"spherical", -1.0f}, Case{"orientation", 0.0f}}) {
        SCOPED_TRACE(c.curve);
        flyby->setPosition(10, 2, 3);
        time = 0.0;
        ASSERT_EQ(animate(std::string("{'node', 'flyby', 'x', 'sm'}, 0, 100, 1, 0, '") + c.curve + "'"), "ok");
        step_at(1.0);
        expect_near(Ogre::Vector3(c.x, 2, 3), flyby->getPosition());
    }
}

} // namespace
