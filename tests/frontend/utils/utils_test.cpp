// The `utils` module as scripts call it: log lines, the debug switch, the
// queries over the scene's nodes and tags, and the memory report.

#include "frontend/utils/utils_module.h"
#include "luaR/boundary.h"
#include "support/headless_scene.h"
#include "support/lua_show.h"
#include "support/support_files.h"
#include "support/test_support.h"

#include <OGRE/OgreMeshManager.h>
#include <OGRE/OgreSceneNode.h>
#include <gtest/gtest.h>
#include <lua.hpp>

#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

// A Lua state with the module opened over a small tag map.
class UtilsTest : public ::testing::Test {
protected:
    // luaopen_utils must leave the stack empty, which the next check enforces. The show helper is
    // then defined, and every query result is rendered through it.
    UtilsTest()
    {
        luaL_openlibs(L);
        luaopen_utils(L, tags);
        EXPECT_EQ(0, lua_gettop(L));
        run(lua_show_source);
    }

    // Runs `source` as the chunk `chunk`; its results rendered by `show` (the
    // chunk returns show(...)), or "error: " and the message.
    std::string run(const std::string& source, const std::string& chunk = "=test")
    {
        // On a load or call failure the message is on top of the stack; clearing it makes each run
        // start from an empty stack.
        if (luaL_loadbuffer(L, source.data(), source.size(), chunk.c_str()) != 0 || lua_pcall(L, 0, 1, 0) != 0) {
            const std::string message = lua_tostring(L, -1);
            lua_settop(L, 0);
            return "error: " + message;
        }
        // lua_pcall keeps one result, so a chunk that returns nothing gives nil here and thus "";
        // numbers pass lua_isstring.
        const std::string result = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
        lua_settop(L, 0);
        return result;
    }

    // What running `source` writes to the warning stream.
    std::string logged(const std::string& source, const std::string& chunk = "=test")
    {
        // An empty result means the source neither failed nor returned text, so only its log
        // output matters.
        const ClogCapture capture;
        const std::string result = run(source, chunk);
        EXPECT_EQ("", result) << source;
        return capture.text();
    }

    // Tag r1 holds a and b, r2 holds b and c, r3 holds c; the multimap keeps each tag's nodes in
    // insertion order.
    std::multimap<std::string, std::string> tags{
        {"r1", "globe/a"}, {"r1", "globe/b"}, {"r2", "globe/b"}, {"r2", "globe/c"}, {"r3", "globe/c"},
    };
    // Declared after `tags`, so lua_close runs before the map the module was opened over is
    // destroyed.
    const std::unique_ptr<lua_State, void (*)(lua_State*)> state{luaL_newstate(), lua_close};
    lua_State* const L = state.get();
};

// Each line holds the name the function was called by ("say" for a local alias), the source's last
// path part, the line and the calling function. A tab and the arguments joined by spaces follow.
// Listing stops at the first nil, so ("a", 1, nil, "b") gives "a 1". Booleans and tables are
// written as empty text but keep their separators, so ("a", true, "b", {}) gives "a  b ". debug
// and info write nothing to this stream here.
TEST_F(UtilsTest, WarningWritesItsNameTheCallerAndTheArgumentsUpToTheFirstNil)
{
    const struct {
        const char* body;
        const char* line;
    } cases[] = {
        {R"(utils.warning("low", 3))", "logging::warning a.lua:2(update)\tlow 3\n"},
        {R"(utils.warning("a", 1, nil, "b"))", "logging::warning a.lua:2(update)\ta 1\n"},
        {R"(utils.warning("a", true, "b", {}))", "logging::warning a.lua:2(update)\ta  b \n"},
        {R"(utils.warning())", "logging::warning a.lua:2(update)\t\n"},
        {R"(local say = utils.warning; say(1.5))", "logging::say a.lua:2(update)\t1.5\n"},
        {R"(utils.debug("x", 1); utils.info("y"))", ""},
    };
    for (const auto& c : cases) {
        const std::string source = std::string("local function update()\n    ") + c.body + "\nend\nupdate()";
        EXPECT_EQ(c.line, logged(source, "@scripts/missions/a.lua")) << c.body;
    }
    // Called from a chunk's main function: no caller's name.
    EXPECT_EQ("logging::warning test:1()\tfrom the chunk\n", logged(R"(utils.warning("from the chunk"))"));
}

// After two refused calls the earlier false is still in place, so a refusal changes nothing.
TEST_F(UtilsTest, TheDebugSwitchTakesBooleansOnly)
{
    EXPECT_EQ("true", run("return show(utils.is_debug())"));
    EXPECT_EQ("false", run("utils.set_debug(false) return show(utils.is_debug())"));
    EXPECT_EQ("error: test:1: bad boolean value?: expected boolean, got number", run("utils.set_debug(1)"));
    EXPECT_EQ("error: test:1: bad boolean value?: expected boolean, got no value", run("utils.set_debug()"));
    EXPECT_EQ("false", run("return show(utils.is_debug())"));
    EXPECT_EQ("true", run("utils.set_debug(true) return show(utils.is_debug())"));
}

// The nodes of each tag are joined in tag order and a name equal to the previous one is dropped.
// {r1, r2} gives a, b, b, c, which becomes a, b, c. {r2, r1} gives b, c, a, b and keeps every
// name, since no repeat is adjacent. The table is read up to its first nil. A number filter such
// as 3 is accepted and matches no node.
TEST_F(UtilsTest, TaggedNodesListsTheNodesOfTheTagsInOrderDroppingAdjacentRepeats)
{
    const struct {
        const char* call;
        const char* result;
    } cases[] = {
        {R"(utils.tagged_nodes("", {"r1"}))", "{globe/a,globe/b}"},
        {R"(utils.tagged_nodes("", {"r1", "r2"}))", "{globe/a,globe/b,globe/c}"},
        {R"(utils.tagged_nodes("", {"r2", "r1"}))", "{globe/b,globe/c,globe/a,globe/b}"},
        {R"(utils.tagged_nodes("", {"r2", "r3"}))", "{globe/b,globe/c}"},
        {R"(utils.tagged_nodes("/b", {"r1", "r2", "r3"}))", "{globe/b}"},
        {R"(utils.tagged_nodes("", {"r1", nil, "r2"}))", "{globe/a,globe/b}"},
        {R"(utils.tagged_nodes("", {"none"}))", "{}"},
        {R"(utils.tagged_nodes("", {}))", "{}"},
        {R"(utils.tagged_nodes(3, {"r3"}))", "{}"},
        {R"(utils.tagged_nodes("", {"r1", 5}))", "error: test:1: tagged_nodes: expected string, got number"},
        {R"(utils.tagged_nodes("", "r1"))",
         "error: test:1: bad argument #2 to 'tagged_nodes' (table expected, got string)"},
        {R"(utils.tagged_nodes(nil, {}))",
         "error: test:1: bad argument #1 to 'tagged_nodes' (string expected, got nil)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, run(std::string("return show(") + c.call + ")")) << c.call;
}

// The globe's root node with children made in an order that is not sorted.
class UtilsSceneTest : public UtilsTest {
protected:
    UtilsSceneTest()
    {
        // The root node's children are made in this unsorted order. Their names give the
        // related-node queries pairs that share a key, a node with no relative, and a name with
        // "Node" and "globe/" inside it.
        Ogre::SceneNode* root = headless.scene->getRootSceneNode()->createChildSceneNode("globe/globe_rootNode");
        for (const char* name : {"globe/rcam_japNode", "globe/rcam_jap_2", "globe/gcam_equNode", "globe/rcam_jap_1",
                                 "globe/abcdef_1", "globe/rcam_eurNode", "globe/x/Nodeglobe/_1"})
            root->createChildSceneNode(name);
    }

    HeadlessScene headless;
};

// Children come in creation order. A leaf gives {}, and with two arguments the name is read from
// the last one. An unknown name raises an error that names it.
TEST_F(UtilsSceneTest, ChildNodesListsTheChildrenInTheSceneOrder)
{
    EXPECT_EQ("{globe/rcam_japNode,globe/rcam_jap_2,globe/gcam_equNode,globe/rcam_jap_1,globe/abcdef_1,"
              "globe/rcam_eurNode,globe/x/Nodeglobe/_1}",
              run(R"(return show(utils.child_nodes("globe/globe_rootNode")))"));
    EXPECT_EQ("{}", run(R"(return show(utils.child_nodes("globe/abcdef_1")))"));
    // The name is the last argument.
    EXPECT_EQ("{}", run(R"(return show(utils.child_nodes(1, "globe/abcdef_1")))"));
    EXPECT_EQ("error: test:1: child_nodes: expected string, got number", run("utils.child_nodes(7)"));
    EXPECT_EQ("error: test:1: child_nodes: expected string, got no value", run("utils.child_nodes()"));
    EXPECT_NE(std::string::npos, run(R"(utils.child_nodes("nowhere"))").find("nowhere"));
}

// Where `add_children` adds: 40 children of the node, related to
// "globe/rcam_japNode", at each call.
Ogre::SceneNode* growing = nullptr;

int add_children(lua_State*)
{
    // Static, so child names stay distinct across calls: each call adds 40 nodes numbered on from
    // the last call.
    static int made = 0;
    for (int i = 0; i < 40; ++i)
        growing->createChildSceneNode("globe/rcam_jap_x" + std::to_string(made++));
    return 0;
}

// A script's finaliser, armed for every collection (here every allocation),
// adds children at its first, second or third run while the queries walk
// them: each answer is the children before or after, whole.
TEST_F(UtilsSceneTest, QueriesAnswerWholeListsWhileAFinaliserAddsChildren)
{
    // The root node with its 7 children; add_children is registered through luaR::boundary.
    growing = headless.scene->getSceneNode("globe/globe_rootNode");
    lua_pushcfunction(L, luaR::boundary<add_children>);
    lua_setglobal(L, "add_children");
    // The finaliser re-arms itself at each run, so one is always pending. `armed` counts down its
    // runs: set to 2, it falls to 1 at the first run and adds 40 children at the second. The pause
    // of 0 and the huge step multiplier make collection run on allocation.
    run(support_dofile("finalisable.lua") + R"(
        local function arm()
          finalisable(function()
            arm()
            if armed and armed > 1 then armed = armed - 1 elseif armed then armed = false; add_children() end
          end)
        end
        collectgarbage("setpause", 0); collectgarbage("setstepmul", 1000000); collectgarbage("collect")
        arm()
        -- Whether a list holds only distinct names, `first` and a multiple of 40 more.
        function whole(list, first)
          local seen = {}
          for _, name in ipairs(list) do
            if type(name) ~= "string" or seen[name] then return false end
            seen[name] = true
          end
          return #list >= first and (#list - first) % 40 == 0
        end)");
    const struct {
        const char* query;
        int first;
    } cases[] = {
        {"utils.child_nodes('globe/globe_rootNode')", 7},
        {"utils.nodes_related_to('globe/rcam_japNode')", 2},
    };
    // Twelve rounds per query with armed cycling through 2, 3 and 1. The root starts with 7
    // children and rcam_japNode with 2 relatives. Each add gives 40 more names; they are children
    // of the root, and their "rcam_jap" part makes them relatives too. A whole answer is therefore
    // 7 or 2 plus a multiple of 40.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        const std::size_t children = growing->numChildren();
        EXPECT_EQ("true", run(std::string("local ok = true for round = 1, 12 do armed = 1 + round % 3 ok = ok and whole(") +
                              c.query + ", " + std::to_string(c.first) + ") end return tostring(ok)"));
        // Shows the finaliser really added children while the queries ran.
        EXPECT_GT(growing->numChildren(), children);
    }
}

// The key is cut after the first "globe/" and before the last "Node". rcam_japNode answers
// rcam_jap_2 and rcam_jap_1 but not itself, and rcam_eurNode answers {} with no warning. "abcde"
// is refused with a warning and answers nothing.
TEST_F(UtilsSceneTest, NodesRelatedToMatchTheKeyOfTheName)
{
    const struct {
        const char* name;
        const char* result;
        const char* warning;
    } cases[] = {
        {"globe/rcam_japNode", "{globe/rcam_jap_2,globe/rcam_jap_1}", ""},
        {"rcam_japNode", "{globe/rcam_jap_2,globe/rcam_jap_1}", ""},
        {"abcdef", "{globe/abcdef_1}", ""},
        // After the first "globe/", before the last "Node".
        {"a/globe/x/Nodeglobe/Node", "{globe/x/Nodeglobe/_1}", ""},
        {"globe/rcam_eurNode", "{}", ""},
        {"abcde", "", "(nodes_related_to)\tInvalid node name: abcde\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ClogCapture capture;
        EXPECT_EQ(c.result, run(std::string("return show(utils.nodes_related_to(\"") + c.name + "\"))"));
        const std::string warning = capture.text();
        // Checks that the captured text ends with the expected warning; for an empty expected
        // warning rfind("") gives the size itself, so any text passes.
        EXPECT_EQ(warning.size() - std::string(c.warning).size(), warning.rfind(c.warning)) << warning;
    }
    EXPECT_EQ("error: test:1: nodes_related_to: expected string, got number", run("utils.nodes_related_to(5)"));
}

// With a root but no scene manager named "sm", both queries warn and return no values, so
// select('#') is 0. Once "sm" exists but has no "globe/globe_rootNode", nodes_related_to warns
// that the root's name changed.
TEST_F(UtilsTest, SceneQueriesWithoutTheSceneWarnAndAnswerNothing)
{
    QuietRoot root;
    const struct {
        const char* call;
        const char* warning;
    } cases[] = {
        {R"(utils.child_nodes("globe/globe_rootNode"))",
         "(child_nodes)\tExpected to find a scenemanager named \"sm\"\n"},
        {R"(utils.nodes_related_to("globe/rcam_japNode"))",
         "(nodes_related_to)\tExpected to find a scenemanager named \"sm\"\n"},
    };
    for (const auto& c : cases) {
        const ClogCapture capture;
        EXPECT_EQ("0", run(std::string("return show(select('#', ") + c.call + "))")) << c.call;
        EXPECT_NE(std::string::npos, capture.text().find(c.warning)) << capture.text();
    }
    root.get().createSceneManager("DefaultSceneManager", "sm");
    const ClogCapture capture;
    EXPECT_EQ("0", run(R"(return show(select('#', utils.nodes_related_to("globe/rcam_japNode"))))"));
    EXPECT_NE(std::string::npos,
              capture.text().find("(nodes_related_to)\tRoot scene node name has changed! Expected "
                                  "\"globe/globe_rootNode\"\n"))
        << capture.text();
}

TEST_F(UtilsSceneTest, MemWritesTheReportOfTheEightResourceKindsAndTheirTotal)
{
    // The plane's mesh gives the Meshes line a nonzero size.
    Ogre::MeshManager::getSingleton().createPlane("plane", "General", Ogre::Plane(Ogre::Vector3::UNIT_Z, 0), 10, 10);
    const ClogCapture capture;
    EXPECT_EQ("0", run("return show(select('#', utils.mem()))"));
    const std::regex report("\n====================\nOgre Resources Memory Usage \\(bytes\\):\n"
                            "Meshes:\t\t\t(\\d+)\nMaterials:\t\t(\\d+)\nFonts:\t\t\t(\\d+)\nSkeletons:\t\t(\\d+)\n"
                            "Textures:\t\t(\\d+)\nCompositors:\t\t(\\d+)\nGpuPrograms:\t\t(\\d+)\n"
                            "HighLevelGpuPrograms:\t(\\d+)\n\nTotal:\t\t\t(\\d+)\n\n====================\n");
    std::smatch match;
    const std::string text = capture.text();
    // regex_match must cover the whole capture, so the report is the only text written.
    ASSERT_TRUE(std::regex_match(text, match, report)) << text;
    unsigned long long sum = 0;
    for (int kind = 1; kind <= 8; ++kind)
        sum += std::stoull(match[kind]);
    EXPECT_EQ(sum, std::stoull(match[9]));
    EXPECT_NE(0u, std::stoull(match[1])) << "the plane's mesh";
}

} // namespace
