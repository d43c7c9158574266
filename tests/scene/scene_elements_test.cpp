// What the elements of a scene file make: value kinds and defaults,
// keywords, and the element errors that are logged while reading goes on.

#include "scene_file_fixture.h"

#include "scene/placement.h"
#include "support/near_checks.h"

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreEntity.h>
#include <OGRE/OgreLight.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>
#include <OGRE/OgreSubEntity.h>
#include <gmock/gmock.h>

using ::testing::Contains;
using ::testing::StartsWith;

namespace {

// Wraps `children` in one node called `name`, so each case writes only the element under test. For
// example, node_with("n", "<light/>") gives <scene><nodes><node
// name="n"><light/></node></nodes></scene>.
std::string node_with(const std::string& name, const std::string& children)
{
    return "<scene><nodes><node name=\"" + name + "\">" + children + "</node></nodes></scene>";
}

// Only the exact text "true" reads as true. "True", "1" and "false" all read as false, and leaving
// castShadows out keeps shadows on. Static-ness shows only as the entity's name in the loader's
// static_objects list.
TEST_F(SceneFileTest, BooleansAreTrueOnlyWhenWrittenTrue)
{
    make_mesh("plane.mesh");
    const struct {
        const char* attributes;
        bool static_object;
        bool cast_shadows;
    } cases[] = {
        {"", false, true},
        {R"(static="true" castShadows="true")", true, true},
        {R"(static="True" castShadows="True")", false, false},
        {R"(static="1" castShadows="1")", false, false},
        {R"(static="false" castShadows="false")", false, false},
    };
    for (const auto& entity : cases) {
        SCOPED_TRACE(entity.attributes);
        // Every case makes an entity named "e", so the previous one must be gone first.
        scene->clearScene();
        load(node_with("n", std::string(R"(<entity name="e" meshFile="plane.mesh" )") + entity.attributes + "/>"));
        // static_objects is replaced on each load (see
        // SecondFileAddsTagsAndReplacesTheEntityLists), so it reflects only this case.
        EXPECT_EQ(entity.static_object, !loader.static_objects.empty());
        EXPECT_EQ(entity.cast_shadows, scene->getEntity("e")->getCastShadows());
    }
}

// The test reads the initial position, orientation and scale. So the loader must record the file's
// transform as the node's initial state, not only set it.
TEST_F(SceneFileTest, NodeTransformBecomesItsInitialState)
{
    load(node_with("n", R"(<position x="1" y="2" z="3"/><rotation qx="0" qy="1" qz="0" qw="0"/>
                           <scale x="2" y="2" z="2.5"/>)"));
    const Ogre::SceneNode* node = scene->getSceneNode("n");
    expect_near(Ogre::Vector3(1, 2, 3), node->getInitialPosition());
    // Ogre's Quaternion constructor takes w first, so qx=0 qy=1 qz=0 qw=0 is written (0, 0, 1, 0).
    expect_near(Ogre::Quaternion(0, 0, 1, 0), node->getInitialOrientation());
    expect_near(Ogre::Vector3(2, 2, 2.5), node->getInitialScale());
}

// A rotation element may carry several forms, and the first complete one wins. The quaternion
// beats the axis and angle, and the axis and angle beats angleX/Y/Z. Given alone, the angleX/Y/Z
// form leaves this node at identity. An empty element also leaves identity, but it writes a
// complaint to standard error.
TEST_F(SceneFileTest, RotationFormsAreTriedInTheirOrder)
{
    // A quarter turn about y is (w 0.7071068, 0, 0.7071068, 0), the same value the first case
    // spells out component by component.
    const Ogre::Quaternion quarter_turn(Ogre::Degree(90), Ogre::Vector3::UNIT_Y);
    const struct {
        const char* attributes;
        Ogre::Quaternion expected;
        bool complains;
    } cases[] = {
        {R"(qx="0" qy="0.7071068" qz="0" qw="0.7071068" axisX="1" axisY="0" axisZ="0" angle="45")", quarter_turn,
         false},
        {R"(axisX="0" axisY="1" axisZ="0" angle="90" angleX="10" angleY="20" angleZ="30")", quarter_turn, false},
        {R"(angleX="10" angleY="20" angleZ="30")", Ogre::Quaternion::IDENTITY, false},
        {"", Ogre::Quaternion::IDENTITY, true},
    };
    for (const auto& rotation : cases) {
        SCOPED_TRACE(rotation.attributes);
        scene->clearScene();
        load(node_with("n", std::string("<rotation ") + rotation.attributes + "/>"));
        expect_near(rotation.expected, scene->getSceneNode("n")->getOrientation());
        // err holds only what the last parse wrote, so every case except the empty one must leave
        // it empty.
        EXPECT_EQ(rotation.complains ? "SceneLoader::parse_quaternion invalid node recieved!\n" : "", err);
    }
}

// A ':' in file names becomes '/' in engine names. "globe:e" becomes the entity "globe/e", and
// "globe:plane.mesh" becomes the mesh "globe/plane.mesh". The userDataReference id is stored as a
// std::string in the entity's user any. The empty vertexBuffer does not stop the load.
TEST_F(SceneFileTest, EntityTakesMaterialUserValueAndHangsOnItsNode)
{
    make_mesh("globe/plane.mesh");
    Ogre::MaterialManager::getSingleton().create("globe/look", "General");
    load(node_with("n", R"(<entity name="globe:e" meshFile="globe:plane.mesh" materialFile="globe/look">
                             <userDataReference id="forty two"/><vertexBuffer/></entity>)"));
    Ogre::Entity* entity = scene->getEntity("globe/e");
    EXPECT_EQ(scene->getSceneNode("n"), entity->getParentSceneNode());
    EXPECT_EQ("globe/look", entity->getSubEntity(0)->getMaterialName());
    EXPECT_EQ("forty two", Ogre::any_cast<std::string>(entity->getUserObjectBindings().getUserAny()));
}

// Only the exact keywords "point", "directional" and "spot" pick a type. Anything else falls back
// to a point light, including "radPoint", "area" and the capitalised "Directional". Each light is
// named after its type string so it can be looked up later.
TEST_F(SceneFileTest, LightTypeKeywords)
{
    const struct {
        const char* type;
        Ogre::Light::LightTypes expected;
    } cases[] = {
        {"point", Ogre::Light::LT_POINT},         {"directional", Ogre::Light::LT_DIRECTIONAL},
        {"spot", Ogre::Light::LT_SPOTLIGHT},      {"radPoint", Ogre::Light::LT_POINT},
        {"area", Ogre::Light::LT_POINT},          {"Directional", Ogre::Light::LT_POINT},
    };
    std::string lights;
    for (const auto& light : cases)
        lights += std::string("<light name=\"") + light.type + "\" type=\"" + light.type + "\"/>";
    load(node_with("n", lights));
    for (const auto& light : cases)
        EXPECT_EQ(light.expected, scene->getLight(light.type)->getType()) << light.type;
}

// castShadows="no" reads as false, like every value other than "true". The inner and outer of
// lightRange become spotlight angles in degrees. The attenuation term left out, quadratic here,
// reads as 0.
TEST_F(SceneFileTest, LightTakesItsValues)
{
    load(node_with("n", R"(<light name="l" type="spot" visible="false" castShadows="no">
                             <position x="1" y="2" z="3"/><normal x="0" y="-1" z="0"/>
                             <colourDiffuse r="0.5" g="0.25" b="1"/><colourSpecular r="1" g="1" b="1" a="0.5"/>
                             <lightRange inner="10" outer="40" falloff="2"/>
                             <lightAttenuation range="100" constant="1" linear="0.5"/></light>)"));
    const Ogre::Light* light = scene->getLight("l");
    EXPECT_FALSE(light->getVisible());
    EXPECT_FALSE(light->getCastShadows());
    expect_near(Ogre::Vector3(1, 2, 3), placement::get_position(*light));
    expect_near(Ogre::Vector3(0, -1, 0), placement::get_direction(*light));
    // colourDiffuse has no a attribute, so its alpha reads as 1.
    EXPECT_EQ(Ogre::ColourValue(0.5, 0.25, 1, 1), light->getDiffuseColour());
    EXPECT_EQ(Ogre::ColourValue(1, 1, 1, 0.5), light->getSpecularColour());
    EXPECT_FLOAT_EQ(40, light->getSpotlightOuterAngle().valueDegrees());
    EXPECT_FLOAT_EQ(10, light->getSpotlightInnerAngle().valueDegrees());
    EXPECT_FLOAT_EQ(2, light->getSpotlightFalloff());
    EXPECT_FLOAT_EQ(100, light->getAttenuationRange());
    EXPECT_FLOAT_EQ(0.5, light->getAttenuationLinear());
    EXPECT_FLOAT_EQ(0, light->getAttenuationQuadric());
}

// A camera directly under <scene> hangs on no node and gets defaults: a 45 degree vertical field
// of view, aspect ratio 1.3333 and perspective projection. A camera inside a node is attached to
// that node, and it takes fov in degrees, the projection keyword and clipping distances.
TEST_F(SceneFileTest, CameraTakesItsValuesAndDefaults)
{
    load(R"(<scene><camera name="free"/><nodes><node name="n">
              <camera name="c" fov="60" aspectRatio="2" projectionType="orthographic">
                <clipping near="2" far="300"/><position x="0" y="0" z="10"/>
                <rotation axisX="0" axisY="1" axisZ="0" angle="90"/></camera>
            </node></nodes></scene>)");
    const Ogre::Camera* free = scene->getCamera("free");
    EXPECT_EQ(nullptr, free->getParentSceneNode());
    EXPECT_FLOAT_EQ(45, free->getFOVy().valueDegrees());
    EXPECT_FLOAT_EQ(1.3333, free->getAspectRatio());
    EXPECT_EQ(Ogre::PT_PERSPECTIVE, free->getProjectionType());

    const Ogre::Camera* camera = scene->getCamera("c");
    EXPECT_EQ(scene->getSceneNode("n"), camera->getParentSceneNode());
    EXPECT_FLOAT_EQ(60, camera->getFOVy().valueDegrees());
    EXPECT_FLOAT_EQ(2, camera->getAspectRatio());
    EXPECT_EQ(Ogre::PT_ORTHOGRAPHIC, camera->getProjectionType());
    EXPECT_FLOAT_EQ(2, camera->getNearClipDistance());
    EXPECT_FLOAT_EQ(300, camera->getFarClipDistance());
    expect_near(Ogre::Vector3(0, 0, 10), placement::get_position(*camera));
    expect_near(Ogre::Quaternion(Ogre::Degree(90), Ogre::Vector3::UNIT_Y), placement::get_orientation(*camera));
}

TEST_F(SceneFileTest, LookTargetSpaceKeywords)
{
    // Each node is turned a quarter about y, then looks at (10, 0, 0) in
    // the space its keyword names; "Local" is no keyword and means parent.
    std::string nodes;
    for (const char* space : {"local", "parent", "world", "Local"})
        nodes += std::string("<node name=\"") + space + R"("><rotation axisX="0" axisY="1" axisZ="0" angle="90"/>
                   <lookTarget relativeTo=")" + space + R"("><position x="10" y="0" z="0"/></lookTarget></node>)";
    load("<scene><nodes>" + nodes + "</nodes></scene>");
    // A node looks down its local -z, so the expected turn takes -z to +x. These nodes hang on the
    // root, where parent and world space coincide, so "parent", "world" and the unknown "Local"
    // all end up the same.
    const Ogre::Quaternion toward_x = Ogre::Vector3::NEGATIVE_UNIT_Z.getRotationTo(Ogre::Vector3::UNIT_X);
    expect_near(toward_x, scene->getSceneNode("parent")->getOrientation());
    expect_near(toward_x, scene->getSceneNode("world")->getOrientation());
    expect_near(toward_x, scene->getSceneNode("Local")->getOrientation());
    // In "local" space, (10, 0, 0) is taken in the node's own quarter-turned frame. The result
    // then differs from toward_x by more than the 1e-3 radian tolerance.
    EXPECT_FALSE(toward_x.equals(scene->getSceneNode("local")->getOrientation(), Ogre::Radian(1e-3f)));
}

// When lookTarget names a node, that node's position (0, 0, 50) is used and the element's own (99,
// 0, 0) is ignored. The local direction +z already points at a target on +z, so no turn is needed.
TEST_F(SceneFileTest, LookTargetNodeIsLookedAtWhereItIs)
{
    load(R"(<scene><nodes><node name="target"><position x="0" y="0" z="50"/></node>
              <node name="n"><lookTarget node_name="target" relativeTo="world">
                <position x="99" y="0" z="0"/><localDirection x="0" y="0" z="1"/></lookTarget></node>
            </nodes></scene>)");
    expect_near(Ogre::Quaternion::IDENTITY, scene->getSceneNode("n")->getOrientation());
}

TEST_F(SceneFileTest, TrackTargetIsSwitchedOnWithDirectionAndOffset)
{
    load(R"(<scene><nodes><node name="target"/>
              <node name="n"><trackTarget node_name="target"><localDirection x="1" y="0" z="0"/>
                <offset x="0" y="5" z="0"/></trackTarget></node>
            </nodes></scene>)");
    const Ogre::SceneNode* node = scene->getSceneNode("n");
    // trackTarget turns on the engine's auto-tracking of the named node, storing the direction and
    // offset on the tracking node.
    EXPECT_EQ(scene->getSceneNode("target"), node->getAutoTrackTarget());
    expect_near(Ogre::Vector3(1, 0, 0), node->getAutoTrackLocalDirection());
    expect_near(Ogre::Vector3(0, 5, 0), node->getAutoTrackOffset());
}

// Each failing element logs one line, and reading goes on with the next element and later nodes.
// The lookTarget fails because "later" is only made after "n", in file order. The trackTarget
// names no node, the mesh is missing and the particle template does not exist.
TEST_F(SceneFileTest, ElementErrorsAreLoggedAndReadingGoesOn)
{
    make_mesh("plane.mesh");
    load(R"(<scene><nodes>
              <node name="n"><rotation axisX="0" axisY="1" axisZ="0" angle="90"/>
                <lookTarget node_name="later"/><trackTarget node_name="nowhere"/>
                <entity name="lost" meshFile="missing.mesh" static="true"><userDataReference id="x"/></entity>
                <entity name="found" meshFile="plane.mesh"/>
                <particleSystem name="smoke" file="no/template"/>
                <light name="after"/>
              </node>
              <node name="later"/>
            </nodes></scene>)");
    EXPECT_THAT(log, Contains("[SceneLoader] Error processing a look target!"));
    EXPECT_THAT(log, Contains("[SceneLoader] Error processing a track target!"));
    EXPECT_THAT(log, Contains(StartsWith("[SceneLoader] Error loading an entity:FileNotFoundException: "
                                            "Cannot locate resource missing.mesh")));
    EXPECT_THAT(log, Contains("[SceneLoader] Error creating a particle system called: smoke"));

    const Ogre::SceneNode* node = scene->getSceneNode("n");
    // The failed lookTarget leaves the rotation read just before it in place.
    expect_near(Ogre::Quaternion(Ogre::Degree(90), Ogre::Vector3::UNIT_Y), node->getOrientation());
    EXPECT_EQ(nullptr, node->getAutoTrackTarget());
    EXPECT_FALSE(scene->hasEntity("lost"));
    // The entity whose mesh was missing is still listed as static, even though it was never made.
    EXPECT_THAT(loader.static_objects, testing::ElementsAre("lost"));
    EXPECT_TRUE(scene->hasEntity("found"));
    EXPECT_FALSE(scene->hasParticleSystem("smoke"));
    EXPECT_TRUE(scene->hasLight("after"));
    EXPECT_TRUE(scene->hasSceneNode("later"));
    // The errors go only to the engine log. Standard output gets just the closing line.
    EXPECT_EQ("[SceneLoader] Finished scene parsing. \n", out);
}

// Fog colour left out reads as white, a sky plane without a scale gets 1000, and ambient alpha
// reads as 1.
TEST_F(SceneFileTest, EnvironmentSetsFogSkyAndAmbientLight)
{
    Ogre::MaterialManager::getSingleton().create("sky", "General");
    load(R"(<scene><environment>
              <fog mode="linear" linearStart="10" linearEnd="20"/>
              <skyBox material="sky" distance="300"/><skyPlane material="sky"/>
              <colourAmbient r="0.25" g="0.5" b="0.75"/>
            </environment></scene>)");
    EXPECT_EQ(Ogre::FOG_LINEAR, scene->getFogMode());
    EXPECT_EQ(Ogre::ColourValue::White, scene->getFogColour());
    EXPECT_FLOAT_EQ(10, scene->getFogStart());
    EXPECT_FLOAT_EQ(20, scene->getFogEnd());
    EXPECT_TRUE(scene->isSkyBoxEnabled());
    EXPECT_TRUE(scene->isSkyPlaneEnabled());
    EXPECT_FLOAT_EQ(1000, scene->getSkyPlaneGenParameters().skyPlaneScale);
    EXPECT_EQ(Ogre::ColourValue(0.25, 0.5, 0.75, 1), scene->getAmbientLight());

    const struct {
        const char* mode;
        Ogre::FogMode expected;
    } modes[] = {{"exp", Ogre::FOG_EXP}, {"exp2", Ogre::FOG_EXP2}, {"Linear", Ogre::FOG_NONE}, {"", Ogre::FOG_NONE}};
    // The scene is not cleared between these loads, so each fog element simply overrides the last.
    // "Linear" with a capital and an empty mode both give no fog, and the density left out reads
    // as 0.001 in every mode.
    for (const auto& fog : modes) {
        load(std::string("<scene><environment><fog mode=\"") + fog.mode + "\"/></environment></scene>");
        EXPECT_EQ(fog.expected, scene->getFogMode()) << fog.mode;
        EXPECT_FLOAT_EQ(0.001, scene->getFogDensity());
    }
}

TEST_F(SceneFileTest, SkyDomeTakesItsMaterial)
{
    Ogre::MaterialManager::getSingleton().create("dome", "General");
    load(R"(<scene><environment><skyDome material="dome" curvature="5"/></environment></scene>)");
    EXPECT_TRUE(scene->isSkyDomeEnabled());
    EXPECT_FLOAT_EQ(5, scene->getSkyDomeGenParameters().skyDomeCurvature);
    // Tiling is not given in the file, so 8 is the value the loader falls back to.
    EXPECT_FLOAT_EQ(8, scene->getSkyDomeGenParameters().skyDomeTiling);
}

} // namespace
