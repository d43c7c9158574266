// The scene loader over whole files: files it refuses, its log lines,
// naming, the tag map and reading twice.

#include "scene_file_fixture.h"

#include <OGRE/OgreEntity.h>
#include <OGRE/OgreLight.h>
#include <OGRE/OgreMesh.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>
#include <gmock/gmock.h>

#include <stdexcept>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

const std::string finished = "[SceneLoader] Finished scene parsing. \n";

std::vector<std::string> tagged(const SceneLoader& loader, const std::string& tag)
{
    std::vector<std::string> names;
    const auto range = loader.tags.equal_range(tag);
    for (auto entry = range.first; entry != range.second; ++entry)
        names.push_back(entry->second);
    return names;
}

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
    EXPECT_THROW(parse("t/missing.scene"), Ogre::Exception);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(SceneFileTest, MissingRequiredAttributeEndsTheLoadAndKeepsWhatWasMade)
{
    make_mesh("plane.mesh");
    // Each file: a node "early", then `nodes` in the same "nodes" element,
    // then `environment` in an "environment" element.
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
        scene->clearScene();
        try {
            load(std::string(R"(<scene><nodes><node name="early"/>)") + file.nodes + "</nodes><environment>" +
                 file.environment + "</environment></scene>");
            ADD_FAILURE() << "no error";
        } catch (const std::logic_error& e) {
            EXPECT_THAT(e.what(), HasSubstr(std::string("<") + file.element + ">"));
            EXPECT_THAT(e.what(), HasSubstr(std::string("\"") + file.attribute + "\""));
        }
        EXPECT_TRUE(scene->hasSceneNode("early"));
        EXPECT_THAT(out, IsEmpty());
    }
}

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
    EXPECT_THAT(log, ElementsAre(HasSubstr("version"), "[SceneLoader] Process Nodes:",
                                 "[SceneLoader] Process Externals:", "[SceneLoader] Process Environment:",
                                 "[SceneLoader] Process Terrain:", "[SceneLoader] Process User Data Reference:",
                                 "[SceneLoader] Process Octree:", "[SceneLoader] Process Lights:",
                                 "[SceneLoader] Process Cameras:"));
}

TEST_F(SceneFileTest, FileIsFoundInTheGroupThatHoldsIt)
{
    Ogre::ResourceGroupManager::getSingleton().createResourceGroup("Other");
    files.write("globe/deep/other.scene", R"(<scene><nodes><node name="n"/></nodes></scene>)");
    parse("globe/deep/other.scene", "Other");
    EXPECT_TRUE(scene->hasSceneNode("n"));
    EXPECT_EQ(finished, out);
}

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

TEST_F(SceneFileTest, UnnamedNodesAreMadeAndTaggedWithTheEmptyName)
{
    load(R"(<scene><nodes><node><userDataReference id="t"/></node><node/></nodes></scene>)");
    EXPECT_EQ(2u, scene->getRootSceneNode()->numChildren());
    EXPECT_THAT(tagged(loader, "t"), ElementsAre(""));
}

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
    EXPECT_THAT(tagged(loader, "t"), ElementsAre("b", "a", "c"));
    EXPECT_THAT(tagged(loader, ""), ElementsAre("c"));
}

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
