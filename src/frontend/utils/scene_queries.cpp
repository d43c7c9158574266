#include "core/logging.h"
#include "luaR/lua_params.h"
#include "frontend/utils/detail/utils_functions.h"

#include <OGRE/OgreException.h>
#include <OGRE/OgreRoot.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>
#include <lua.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace utils {
namespace {

const char* const scene_name = "sm";
const char* const globe_root = "globe/globe_rootNode";

// The last argument as text, checked to be a string; `function` names the
// error "<function>: expected string, got <type>".
std::string last_name(lua_State* L, const char* function)
{
    const int last = std::max(lua_gettop(L), 1);
    luaR::check_type(L, last, LUA_TSTRING, function);
    return luaR::string_at(L, last);
}

// The scene manager "sm"; without one, a warning that names `function`.
Ogre::SceneManager* find_scene(const char* function)
{
    Ogre::Root* root = Ogre::Root::getSingletonPtr();
    if (root && root->hasSceneManager(scene_name))
        return root->getSceneManager(scene_name);
    logging::message(std::clog, logging::base_name(__FILE__), __LINE__, function)
        << "Expected to find a scenemanager named \"" << scene_name << "\"";
    return nullptr;
}

// A new array of the names of the node's children that hold `part`, in the
// order of the node's children.
int push_children(lua_State* L, const Ogre::Node& node, const std::string& part)
{
    lua_newtable(L);
    int index = 0;
    for (const Ogre::Node* child : node.getChildren()) {
        const std::string& name = child->getName();
        if (name.find(part) == std::string::npos)
            continue;
        luaR::push_string(L, name);
        lua_rawseti(L, -2, ++index);
    }
    return 1;
}

// The key of the nodes related to a globe node: the name after its first
// "globe/", cut before its last "Node", and "_".
std::string related_key(std::string name)
{
    const std::string::size_type globe = name.find("globe/");
    if (globe != std::string::npos)
        name.erase(0, globe + 6);
    const std::string::size_type node = name.rfind("Node");
    if (node != std::string::npos)
        name.erase(node);
    return name + '_';
}

} // namespace

int tagged_nodes(lua_State* L)
{
    const std::string text = luaR::checked_string(L, 1);
    luaL_checktype(L, 2, LUA_TTABLE);
    const tag_map& tags = utils::tags(L);

    std::vector<const std::string*> names;
    for (int i = 1;; ++i) {
        lua_rawgeti(L, 2, i);
        if (lua_isnil(L, -1))
            break;
        luaR::check_type(L, -1, LUA_TSTRING, "tagged_nodes");
        const auto [first, end] = tags.equal_range(luaR::string_at(L, -1));
        lua_pop(L, 1);
        for (auto entry = first; entry != end; ++entry) {
            const std::string& name = entry->second;
            // A name equal to the one just before it is dropped.
            if (name.find(text) != std::string::npos && (names.empty() || *names.back() != name))
                names.push_back(&name);
        }
    }
    lua_pop(L, 1);

    lua_createtable(L, static_cast<int>(std::min<std::size_t>(names.size(), 1u << 24)), 0);
    for (std::size_t i = 0; i < names.size(); ++i) {
        luaR::push_string(L, *names[i]);
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    return 1;
}

int child_nodes(lua_State* L)
{
    const std::string name = last_name(L, "child_nodes");
    Ogre::SceneManager* scene = find_scene("child_nodes");
    if (!scene)
        return 0;
    // A node the scene lacks: the engine's not-found error, whole.
    const auto node = [&] { return scene->getSceneNode(name); };
    return push_children(L, *logging::with_whole_text<Ogre::Exception>(node), "");
}

int nodes_related_to(lua_State* L)
{
    const std::string name = last_name(L, "nodes_related_to");
    if (name.size() <= 5) {
        VRDN_WARNING << "Invalid node name: " << name;
        return 0;
    }
    Ogre::SceneManager* scene = find_scene("nodes_related_to");
    if (!scene)
        return 0;
    if (!scene->hasSceneNode(globe_root)) {
        VRDN_WARNING << "Root scene node name has changed! Expected \"" << globe_root << "\"";
        return 0;
    }
    return push_children(L, *scene->getSceneNode(globe_root), related_key(name));
}

} // namespace utils
