#include "scene/scene_loader.h"

#include "core/logging.h"
#include "scene/detail/scene_values.h"
#include "scene/detail/tinyxml.h"
#include "scene/detail/xml_depth.h"

#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>

#include <algorithm>
#include <iostream>
#include <stdexcept>

using namespace scene_file;

namespace {

[[noreturn]] void fail(const std::string& text)
{
    log_line(text);
    throw std::runtime_error("[SceneLoader] " + text);
}

// The text of `file`, from `group` or else from the group that holds it.
std::string read_resource(const std::string& file, const std::string& group)
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    const std::string& holder = groups.resourceExists(group, file) ? group : groups.findGroupContainingResource(file);
    Ogre::DataStreamPtr stream = groups.openResource(file, holder);
    std::string text = stream->getAsString();
    stream->close();
    return text;
}

// Parses `text` into `document`; false when TinyXML reports an error or
// the text is nested too deep for it.
bool parse(TiXmlDocument& document, const std::string& text)
{
    if (element_depth_bound(text) > max_element_depth)
        return false;
    // TinyXML steps over a UTF-8 sequence by the length its first byte
    // announces, without looking for the end of the text: a sequence cut off
    // at the end would carry it past the terminating zero. Followed by as
    // many zeros as the longest sequence has bytes, every such step ends on one.
    const std::string padded = text + std::string(4, '\0');
    document.Parse(padded.c_str());
    return !document.Error();
}

} // namespace

SceneLoader::SceneLoader(Ogre::SceneManager* scene_manager) : scene_manager(scene_manager) {}

SceneLoader::~SceneLoader() = default;

void SceneLoader::parse_scene(const std::string& file, const std::string& group, Ogre::SceneNode* attach,
                              const std::string& name_prefix)
{
    group_name = group;
    prefix = name_prefix;
    static_objects.clear();
    dynamic_objects.clear();

    TiXmlDocument document;
    if (!parse(document, read_resource(file, group_name)))
        fail("The TiXmlDocument reported an error");
    const TiXmlElement* scene = document.FirstChildElement();
    if (!scene || scene->ValueStr() != "scene")
        fail("Error: Invalid .scene File. Missing <scene>");

    attach_node = attach ? attach : scene_manager->getRootSceneNode();
    process_scene(*scene);
    logging::write_line(std::cout, "[SceneLoader] Finished scene parsing. ");
}

void SceneLoader::process_scene(const TiXmlElement& element)
{
    static constexpr keyword<const char*> described[] = {
        {"ID", ", id "}, {"sceneManager", ", scene manager "}, {"minOgreVersion", ", min. Ogre version "},
        {"author", ", author "}};
    std::string version = "Parsing scene file with version " + get_attribute(element, "formatVersion", "unknown");
    for (const keyword<const char*>& attribute : described)
        if (const char* value = element.Attribute(attribute.text))
            version += attribute.value + std::string(value);
    log_line(version);

    // The parts of a scene in the order they are read; those without a
    // reader are only logged. A light or camera here hangs on no node.
    using reader = void (*)(SceneLoader&, const TiXmlElement&);
    static const struct {
        const char* element;
        const char* line;
        reader read;
    } parts[] = {
        {"nodes", "Process Nodes:",
         [](SceneLoader& loader, const TiXmlElement& nodes) {
             each(nodes, "node", [&](const TiXmlElement& node) { loader.process_node(node, nullptr); });
         }},
        {"externals", "Process Externals:", nullptr},
        {"environment", "Process Environment:",
         [](SceneLoader& loader, const TiXmlElement& environment) { loader.process_environment(environment); }},
        {"terrain", "Process Terrain:", nullptr},
        {"userDataReference", "Process User Data Reference:", nullptr},
        {"octree", "Process Octree:", nullptr},
        {"light", "Process Lights:",
         [](SceneLoader& loader, const TiXmlElement& light) { loader.process_light(light, nullptr); }},
        {"camera", "Process Cameras:",
         [](SceneLoader& loader, const TiXmlElement& camera) { loader.process_camera(camera, nullptr); }},
    };
    for (const auto& part : parts) {
        const TiXmlElement* child = first(element, part.element);
        if (!child)
            continue;
        log_line(part.line);
        if (part.read)
            part.read(*this, *child);
    }
}

void SceneLoader::process_node(const TiXmlElement& element, Ogre::SceneNode* parent)
{
    const std::string name = fix_name(prefix + get_attribute(element, "name"));
    Ogre::SceneNode* holder = parent ? parent : attach_node;
    Ogre::SceneNode* node = name.empty() ? holder->createChildSceneNode() : holder->createChildSceneNode(name);

    if (const TiXmlElement* position = first(element, "position")) {
        node->setPosition(parse_vector3(*position));
        node->setInitialState();
    }
    if (const TiXmlElement* rotation = first(element, "rotation")) {
        node->setOrientation(parse_quaternion(*rotation));
        node->setInitialState();
    }
    if (const TiXmlElement* scale = first(element, "scale")) {
        node->setScale(parse_vector3(*scale));
        node->setInitialState();
    }
    if (const TiXmlElement* target = first(element, "lookTarget"))
        process_look_target(*target, *node);
    if (const TiXmlElement* target = first(element, "trackTarget"))
        process_track_target(*target, *node);

    // The whole subtree first, so a node's descendants enter the tag map
    // before the node itself.
    each(element, "node", [&](const TiXmlElement& child) { process_node(child, node); });

    bool ignore = false;
    each(element, "userDataReference", [&](const TiXmlElement& reference) {
        const std::string id = get_attribute(reference, "id");
        if (id == "ignore")
            ignore = true;
        else
            tags.emplace(id, name);
    });
    if (!ignore)
        each(element, "entity", [&](const TiXmlElement& entity) { process_entity(entity, *node); });
    each(element, "light", [&](const TiXmlElement& light) { process_light(light, node); });
    each(element, "camera", [&](const TiXmlElement& camera) { process_camera(camera, node); });
    each(element, "particleSystem", [&](const TiXmlElement& system) { process_particle_system(system, *node); });
}

std::string fix_name(std::string name)
{
    std::replace(name.begin(), name.end(), ':', '/');
    return name;
}
