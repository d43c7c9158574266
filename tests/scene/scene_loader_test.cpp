// The scene loader over whole files: files it refuses, its log lines,
// naming, the tag map and reading twice.

#include "scene_file_fixture.h"

#include "support/near_checks.h"

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreEntity.h>
#include <OGRE/OgreLight.h>
#include <OGRE/OgreMesh.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>
#include <gmock/gmock.h>

#include <cmath>
#include <stdexcept>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// The only line a successful parse writes to standard output. Comparing out with it shows nothing
// else went there.
const std::string finished = "[SceneLoader] Finished scene parsing. \n";

// Lists the names recorded under `tag`, in the order equal_range yields them. The tests below
// expect this to be the order of recording.
std::vector<std::string> tagged(const SceneLoader& loader, const std::string& tag)
{
    std::vector<std::string> names;
    const auto range = loader.tags.equal_range(tag);
    for (auto entry = range.first; entry != range.second; ++entry)
        names.push_back(entry->second);
    return names;
}

// Every unreadable or non-scene file both logs and throws a runtime_error carrying the same line,
// and writes nothing to standard output. Empty text, unclosed elements and too deep a nesting give
// the XML parser's line. Well-formed files whose root is not found to be <scene> give the
// missing-scene line. These are a declaration only, a capitalised "Scene", or another element
// first. The name match is case-sensitive.
TEST_F(SceneFileTest, FilesThatAreNoSceneAreLoggedAndThrown)
{
    const std::string xml_error = "[SceneLoader] The TiXmlDocument reported an error";
    const std::string no_scene = "[SceneLoader] Error: Invalid .scene File. Missing <scene>";
    // Well formed, but deeper than the parser's recursion may go.
    std::string deep = "<scene>";
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    for (int i = 0; i < 100000; ++i)
        deep += "</a>";
    deep += "</scene>";
    const struct {
        const char* text;
        // A reference, so the cases share the two strings above. deep is not changed after
        // c_str(), so its pointer stays valid.
        const std::string& line;
    } cases[] = {
        {"", xml_error},
        {"<scene><nodes>", xml_error},
        {"<?xml version=\"1.0\"?>", no_scene},
        {"<Scene formatVersion=\"1\"/>", no_scene},
        {"<nodes/><scene/>", no_scene},
        {deep.c_str(), xml_error},
    };
    for (const auto& file : cases) {
        SCOPED_TRACE(file.text);
        // log keeps lines from earlier parses, so it is cleared for each case. out and err are
        // reset by every parse.
        log.clear();
        try {
            load(file.text);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(file.line, e.what());
        }
        EXPECT_THAT(log, Contains(file.line));
        EXPECT_THAT(out, IsEmpty());
    }
}

TEST_F(SceneFileTest, FileThatDoesNotExistIsTheEnginesError)
{
    // The engine's resource lookup throws before the loader logs anything.
    EXPECT_THROW(parse("t/missing.scene"), Ogre::Exception);
    EXPECT_THAT(log, IsEmpty());
}

// A file of a node "early", then `nodes` in the same "nodes" element, then
// `environment` in an "environment" element.
std::string after_early(const std::string& nodes, const std::string& environment)
{
    return R"(<scene><nodes><node name="early"/>)" + nodes + "</nodes><environment>" + environment +
           "</environment></scene>";
}

// A required attribute left out throws std::logic_error naming the element in angle brackets and
// the attribute in quotes. Once a rotation form has begun, a missing member ends the load rather
// than falling back to the next form. For example, qx..qz with axisX present still demands qw.
// Nodes made earlier stay, and the closing line is never written.
TEST_F(SceneFileTest, MissingRequiredAttributeEndsTheLoadAndKeepsWhatWasMade)
{
    make_mesh("plane.mesh");
    const struct {
        const char* element;
        const char* attribute;
        const char* nodes;
        const char* environment;
    } cases[] = {
        {"position", "z", R"(<node><position x="1" y="2"/></node>)", ""},
        {"rotation", "qw", R"(<node><rotation qx="0" qy="0" qz="0" axisX="1"/></node>)", ""},
        {"rotation", "angle", R"(<node><rotation axisX="0" axisY="1" axisZ="0"/></node>)", ""},
        {"rotation", "angleZ", R"(<node><rotation angleX="0" angleY="0"/></node>)", ""},
        {"userDataReference", "id",
         R"(<node><entity name="e" meshFile="plane.mesh"><userDataReference/></entity></node>)", ""},
        {"colourAmbient", "g", "", R"(<colourAmbient r="1" b="1"/>)"},
        {"skyDome", "material", "", "<skyDome/>"},
    };
    for (const auto& file : cases) {
        SCOPED_TRACE(std::string(file.nodes) + file.environment);
        // Cleared each round so "early" and the entity "e" can be made again.
        scene->clearScene();
        const std::string error = error_of<std::logic_error>(after_early(file.nodes, file.environment));
        EXPECT_THAT(error, HasSubstr(std::string("<") + file.element + ">"));
        EXPECT_THAT(error, HasSubstr(std::string("\"") + file.attribute + "\""));
        EXPECT_TRUE(scene->hasSceneNode("early"));
        EXPECT_THAT(out, IsEmpty());
    }
}

// Values must be finite floats. "nan", "inf", and numbers past the float range such as -1e999 or
// 3.5e38 are refused. A quaternion that cannot be normalised is refused with its components
// printed as w x y z. fov must lie in [0, 180), and aspectRatio and far may not be negative. Each
// message carries the "[SceneLoader] " prefix.
TEST_F(SceneFileTest, NumbersTheEngineCannotTakeEndTheLoad)
{
    const struct {
        const char* nodes;
        const char* environment;
        const char* error;
    } cases[] = {
        {R"(<node><position x="nan" y="0" z="0"/></node>)", "",
         R"(<position> attribute "x": "nan" is not a finite number)"},
        {R"(<node><position x="0" y="inf" z="0"/></node>)", "",
         R"(<position> attribute "y": "inf" is not a finite number)"},
        {R"(<node><position x="0" y="0" z="-1e999"/></node>)", "",
         R"(<position> attribute "z": "-1e999" is not a finite number)"},
        {R"(<node><scale x="3.5e38" y="1" z="1"/></node>)", "",
         R"(<scale> attribute "x": "3.5e38" is not a finite number)"},
        {R"(<node><rotation qx="0" qy="0" qz="0" qw="0"/></node>)", "",
         "<rotation> gives the quaternion 0 0 0 0, which cannot be made of unit length"},
        {R"(<node><rotation qx="0" qy="0" qz="0" qw="1e-30"/></node>)", "",
         "<rotation> gives the quaternion 1e-30 0 0 0, which cannot be made of unit length"},
        {R"(<node><rotation axisX="1e38" axisY="1e38" axisZ="0" angle="90"/></node>)", "",
         "<rotation> gives the quaternion 0.707107 7.07107e+37 7.07107e+37 0, which cannot be made of unit length"},
        {R"(<node><trackTarget node_name="early"><offset x="1" y="nan" z="0"/></trackTarget></node>)", "",
         R"(<offset> attribute "y": "nan" is not a finite number)"},
        {R"(<node><light name="l"><lightRange inner="inf"/></light></node>)", "",
         R"(<lightRange> attribute "inner": "inf" is not a finite number)"},
        {R"(<node><camera name="c" fov="180"/></node>)", "", R"(<camera> attribute "fov": "180" is outside [0, 180))"},
        {R"(<node><camera name="c" fov="-0.001"/></node>)", "",
         R"(<camera> attribute "fov": "-0.001" is outside [0, 180))"},
        {R"(<node><camera name="c" fov="nan"/></node>)", "",
         R"(<camera> attribute "fov": "nan" is not a finite number)"},
        {R"(<node><camera name="c" aspectRatio="-1"/></node>)", "",
         R"(<camera> attribute "aspectRatio": "-1" is below 0)"},
        {R"(<node><camera name="c"><clipping near="1" far="-5"/></camera></node>)", "",
         R"(<clipping> attribute "far": "-5" is below 0)"},
        {"", R"(<colourAmbient r="1" g="nan" b="1"/>)",
         R"(<colourAmbient> attribute "g": "nan" is not a finite number)"},
        {"", R"(<fog mode="exp" expDensity="inf"/>)", R"(<fog> attribute "expDensity": "inf" is not a finite number)"},
        {"", R"(<skyPlane planeD="1e999"/>)", R"(<skyPlane> attribute "planeD": "1e999" is not a finite number)"},
    };
    for (const auto& file : cases) {
        SCOPED_TRACE(std::string(file.nodes) + file.environment);
        scene->clearScene();
        // Cameras are destroyed on their own so the name "c" is free for the next case.
        scene->destroyAllCameras();
        EXPECT_THAT(error_of<std::runtime_error>(after_early(file.nodes, file.environment)),
                    HasSubstr(std::string("[SceneLoader] ") + file.error));
        EXPECT_TRUE(scene->hasSceneNode("early"));
        EXPECT_THAT(out, IsEmpty());
    }
}

// Values at the edges are accepted: 3.4e38, negative zero with its sign kept, scale 0, fov 0 and
// 179.9, aspectRatio 0 and far 0. A quaternion of length 1e-15 still normalises to identity, where
// 1e-30 was refused above.
TEST_F(SceneFileTest, NumbersAtTheEdgesOfWhatTheEngineTakesAreRead)
{
    load(R"(<scene><nodes>
              <node name="far"><position x="3.4e38" y="-0" z="-3.4e38"/><scale x="3.4e38" y="0" z="1"/></node>
              <node name="lens">
                <camera name="wide" fov="179.9" aspectRatio="0"><clipping near="1" far="0"/></camera>
                <camera name="closed" fov="0"/></node>
              <node name="turned"><rotation qx="0" qy="0" qz="0" qw="1e-15"/></node>
            </nodes></scene>)");
    const Ogre::SceneNode* far = scene->getSceneNode("far");
    EXPECT_EQ(Ogre::Vector3(3.4e38f, 0, -3.4e38f), far->getPosition());
    EXPECT_TRUE(std::signbit(far->getPosition().y));
    EXPECT_EQ(Ogre::Vector3(3.4e38f, 0, 1), far->getScale());
    EXPECT_FLOAT_EQ(179.9f, scene->getCamera("wide")->getFOVy().valueDegrees());
    EXPECT_EQ(0, scene->getCamera("closed")->getFOVy().valueDegrees());
    expect_near(Ogre::Quaternion::IDENTITY, scene->getSceneNode("turned")->getOrientation());
    // What the next frame asks of them.
    scene->getRootSceneNode()->_update(true, false);
    for (const char* camera : {"wide", "closed"})
        EXPECT_FALSE(scene->getCamera(camera)->getBoundingBox().isNull());
}

// An object that the file hangs where its world box would leave the world's
// bounds ends the load, naming it and its node: through its node's place,
// through its node's scale, or through its own frustum.
TEST_F(SceneFileTest, AnObjectBeyondTheWorldsBoundsEndsTheLoad)
{
    make_mesh("plane.mesh");
    const struct {
        const char* node;
        const char* object;
        const char* error;
    } cases[] = {
        {R"(<position x="0" y="-3.4e38" z="0"/>)", R"(<camera name="o"/>)", "[SceneLoader] <camera>: o on n "},
        {R"(<position x="0" y="1e32" z="1e32"/>)", R"(<light name="o"/>)", "[SceneLoader] <light>: o on n "},
        {R"(<scale x="1e32" y="1" z="1"/>)", R"(<entity name="o" meshFile="plane.mesh"/>)",
         "[SceneLoader] <entity>: o on n "},
        {"", R"(<camera name="o"><clipping near="1" far="1e33"/></camera>)", "[SceneLoader] <camera>: o on n "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        // The message names the element, the object and its node, in the form "<camera>: o on n
        // overflows the world's bounds: ".
        EXPECT_THAT(error_of<std::runtime_error>(std::string(R"(<scene><nodes><node name="n">)") + c.node +
                                                 c.object + "</node></nodes></scene>"),
                    HasSubstr(c.error + std::string("overflows the world's bounds: ")));
        // The refused object is left on no node.
        EXPECT_EQ(0u, scene->getSceneNode("n")->numAttachedObjects());
        scene->clearScene();
        scene->destroyAllCameras();
    }
    // Within the bounds, the same are taken.
    load(R"(<scene><nodes>
              <node name="n"><position x="0" y="1e31" z="0"/><scale x="1e30" y="1" z="1"/>
                <entity name="e" meshFile="plane.mesh"/><light name="l"/></node>
              <node name="m"><camera name="c"><clipping near="1" far="1e30"/></camera></node>
            </nodes></scene>)");
    // A position of 1e31 with scale 1e30, and far 1e30, stay within bounds, where 1e32 and far
    // 1e33 did not.
    EXPECT_EQ(2u, scene->getSceneNode("n")->numAttachedObjects());
    EXPECT_EQ(1u, scene->getSceneNode("m")->numAttachedObjects());
}

// The engine refuses a second object of one name on a node, which ends the
// load; the object it refused hangs nowhere, so the scene can be taken down.
TEST_F(SceneFileTest, AnObjectNamedLikeOneOnItsNodeEndsTheLoadAndHangsNowhere)
{
    make_mesh("plane.mesh");
    // Entities are made before lights, lights before cameras.
    const char* const objects[][2] = {
        {R"(<light name="twin"/>)", R"(<camera name="twin"/>)"},
        {R"(<entity name="twin" meshFile="plane.mesh"/>)", R"(<light name="twin"/>)"},
        {R"(<entity name="twin" meshFile="plane.mesh"/>)", R"(<camera name="twin"/>)"},
    };
    for (const auto& [first, second] : objects) {
        SCOPED_TRACE(std::string(first) + second);
        // The second object shares the first's name, and the engine refuses to attach it with a
        // message containing "already attached".
        EXPECT_THAT(error_of<Ogre::Exception>(std::string(R"(<scene><nodes><node name="n">)") + first + second +
                                              "</node></nodes></scene>"),
                    HasSubstr("already attached"));
        // Only the first object stays on the node.
        EXPECT_EQ(1u, scene->getSceneNode("n")->numAttachedObjects());
        scene->clearScene();
        scene->destroyAllCameras();
    }
}

// Only the attributes present appear in the line, in a fixed order whatever their order in the
// file: version, id, scene manager, min. Ogre version, author. With none of them, the line reads
// "version unknown".
TEST_F(SceneFileTest, VersionLineNamesTheAttributesPresent)
{
    const struct {
        const char* attributes;
        const char* line;
    } cases[] = {
        {"", "[SceneLoader] Parsing scene file with version unknown"},
        {R"(formatVersion="1.0" author="me")", "[SceneLoader] Parsing scene file with version 1.0, author me"},
        {R"(author="me" minOgreVersion="1.12" sceneManager="sm" ID="7" formatVersion="2")",
         "[SceneLoader] Parsing scene file with version 2, id 7, scene manager sm, min. Ogre version 1.12, author me"},
    };
    for (const auto& file : cases) {
        SCOPED_TRACE(file.attributes);
        log.clear();
        load(std::string("<scene ") + file.attributes + "/>");
        EXPECT_THAT(log, ElementsAre(file.line));
        EXPECT_EQ(finished, out);
    }
}

TEST_F(SceneFileTest, EachPartPresentIsLoggedInReadingOrder)
{
    load(R"(<scene><camera name="c"/><light name="l"/><octree/><userDataReference/><terrain/>
            <environment/><externals/><nodes/></scene>)");
    // The parts are processed in a fixed order, one line each after the version line, unlike their
    // order in the file.
    EXPECT_THAT(log, ElementsAre(HasSubstr("version"), "[SceneLoader] Process Nodes:",
                                 "[SceneLoader] Process Externals:", "[SceneLoader] Process Environment:",
                                 "[SceneLoader] Process Terrain:", "[SceneLoader] Process User Data Reference:",
                                 "[SceneLoader] Process Octree:", "[SceneLoader] Process Lights:",
                                 "[SceneLoader] Process Cameras:"));
}

// The file sits two folders down and is named by its path relative to the folder. "Other" is
// created just before the parse.
TEST_F(SceneFileTest, FileIsFoundInTheGroupThatHoldsIt)
{
    Ogre::ResourceGroupManager::getSingleton().createResourceGroup("Other");
    files.write("globe/deep/other.scene", R"(<scene><nodes><node name="n"/></nodes></scene>)");
    parse("globe/deep/other.scene", "Other");
    EXPECT_TRUE(scene->hasSceneNode("n"));
    EXPECT_EQ(finished, out);
}

// The prefix and ':'-to-'/' rewriting apply to node names, so "p:" + "a:b" gives "p/a/b".
// Entities, cameras and mesh files get the rewrite but no prefix. Light names are kept as written.
TEST_F(SceneFileTest, NamesFollowTheNamingRules)
{
    make_mesh("m/plane.mesh");
    load(R"(<scene><nodes><node name="a:b">
              <entity name="e:1" meshFile="m:plane.mesh"/><light name="l:1"/><camera name="c:1"/>
            </node></nodes></scene>)",
         "p:");
    EXPECT_TRUE(scene->hasSceneNode("p/a/b"));
    EXPECT_TRUE(scene->hasEntity("e/1"));
    EXPECT_TRUE(scene->hasLight("l:1"));
    EXPECT_TRUE(scene->hasCamera("c/1"));
    EXPECT_EQ("m/plane.mesh", scene->getEntity("e/1")->getMesh()->getName());
    EXPECT_EQ(scene->getSceneNode("p/a/b"), scene->getLight("l:1")->getParentSceneNode());
}

// Both unnamed nodes are made, and the tag records the empty string as the node's name.
TEST_F(SceneFileTest, UnnamedNodesAreMadeAndTaggedWithTheEmptyName)
{
    load(R"(<scene><nodes><node><userDataReference id="t"/></node><node/></nodes></scene>)");
    EXPECT_EQ(2u, scene->getRootSceneNode()->numChildren());
    EXPECT_THAT(tagged(loader, "t"), ElementsAre(""));
}

// Under a prefix, each unnamed node takes the prefix alone as its name. The second node then
// clashes with the first, which stays.
TEST_F(SceneFileTest, UnnamedNodesUnderAPrefixCollide)
{
    EXPECT_THROW(load("<scene><nodes><node/><node/></nodes></scene>", "p"), Ogre::ItemIdentityException);
    EXPECT_TRUE(scene->hasSceneNode("p"));
}

TEST_F(SceneFileTest, DescendantsAreTaggedBeforeTheirNode)
{
    load(R"(<scene><nodes>
              <node name="a"><userDataReference id="t"/><node name="b"><userDataReference id="t"/></node></node>
              <node name="c"><userDataReference id="t"/><userDataReference/></node>
            </nodes></scene>)");
    // A node's tags are recorded after its child nodes are read, so "b" comes before "a".
    EXPECT_THAT(tagged(loader, "t"), ElementsAre("b", "a", "c"));
    // A userDataReference without id on a node records under "". On an entity, the same element
    // ends the load (see MissingRequiredAttributeEndsTheLoadAndKeepsWhatWasMade).
    EXPECT_THAT(tagged(loader, ""), ElementsAre("c"));
}

// "ignore" records no tag and stops the node's entities from being made or listed, though the
// entity comes first in the file. Lights, cameras and the node's other tags are kept.
TEST_F(SceneFileTest, IgnoreTagRecordsNothingAndSkipsOnlyTheEntities)
{
    make_mesh("plane.mesh");
    load(R"(<scene><nodes><node name="n">
              <entity name="skipped" meshFile="plane.mesh"/><light name="kept"/><camera name="seen"/>
              <userDataReference id="t"/><userDataReference id="ignore"/>
            </node></nodes></scene>)");
    EXPECT_THAT(tagged(loader, "t"), ElementsAre("n"));
    EXPECT_EQ(0u, loader.tags.count("ignore"));
    EXPECT_FALSE(scene->hasEntity("skipped"));
    EXPECT_THAT(loader.dynamic_objects, IsEmpty());
    EXPECT_TRUE(scene->hasLight("kept"));
    EXPECT_TRUE(scene->hasCamera("seen"));
}

// Tags build up across loads, while static_objects and dynamic_objects hold only the last file's
// entities.
TEST_F(SceneFileTest, SecondFileAddsTagsAndReplacesTheEntityLists)
{
    make_mesh("plane.mesh");
    load(R"(<scene><nodes><node name="a"><userDataReference id="t"/>
              <entity name="one" meshFile="plane.mesh" static="true"/><entity name="two" meshFile="plane.mesh"/>
            </node></nodes></scene>)");
    EXPECT_THAT(loader.static_objects, ElementsAre("one"));
    EXPECT_THAT(loader.dynamic_objects, ElementsAre("two"));

    load(R"(<scene><nodes><node name="b"><userDataReference id="t"/>
              <entity name="three" meshFile="plane.mesh"/>
            </node></nodes></scene>)");
    EXPECT_THAT(tagged(loader, "t"), ElementsAre("a", "b"));
    EXPECT_THAT(loader.static_objects, IsEmpty());
    EXPECT_THAT(loader.dynamic_objects, ElementsAre("three"));
}

} // namespace
