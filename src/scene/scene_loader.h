#ifndef VRDN_SCENE_SCENE_LOADER_H
#define VRDN_SCENE_SCENE_LOADER_H

// Reads a scene file (XML, root element "scene") into a scene manager: nodes
// with their transforms, look and track targets, entities, lights, cameras,
// particle systems, fog, sky and ambient light. It reports to the engine log,
// each line beginning "[SceneLoader] ", and records the names of the
// entities it makes and the tag map of the nodes' user-data references.
//
// Errors: a file that cannot be opened is the engine's exception; a file that
// is no XML, or whose first element is not "scene", a std::runtime_error; a
// required attribute that is missing a std::logic_error naming the element
// and the attribute. Engine errors in a look target, a track target, an
// entity or a particle system are logged and reading goes on; any other
// engine error ends the load. Whatever was made before an error stays.

#include <OGRE/OgrePrerequisites.h>

#include <map>
#include <string>
#include <vector>

class TiXmlElement;

class SceneLoader {
public:
    explicit SceneLoader(Ogre::SceneManager* scene_manager);
    virtual ~SceneLoader();
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    // Reads `file` of the resource group `group` (or of the group that holds
    // it) below `attach` (the root scene node when null), putting `prefix`
    // before every node name. Replaces the entity lists, adds to `tags`.
    void parse_scene(const std::string& file, const std::string& group, Ogre::SceneNode* attach,
                     const std::string& prefix);

    // Tag id -> node name, for every user-data reference of a node of every
    // file read; a node's descendants come before the node itself.
    std::multimap<std::string, std::string> tags;
    // The entities of the last file read, by their "static" attribute.
    std::vector<std::string> static_objects;
    std::vector<std::string> dynamic_objects;

private:
    void process_scene(const TiXmlElement& element);
    void process_node(const TiXmlElement& element, Ogre::SceneNode* parent);
    void process_entity(const TiXmlElement& element, Ogre::SceneNode& node);
    void process_user_data_reference(const TiXmlElement& element, Ogre::Entity& entity);
    void process_light(const TiXmlElement& element, Ogre::SceneNode* parent);
    void process_light_range(const TiXmlElement& element, Ogre::Light& light);
    void process_light_attenuation(const TiXmlElement& element, Ogre::Light& light);
    void process_camera(const TiXmlElement& element, Ogre::SceneNode* parent);
    void process_particle_system(const TiXmlElement& element, Ogre::SceneNode& node);
    void process_look_target(const TiXmlElement& element, Ogre::SceneNode& node);
    void process_track_target(const TiXmlElement& element, Ogre::SceneNode& node);
    void process_environment(const TiXmlElement& element);
    void process_fog(const TiXmlElement& element);
    void process_skybox(const TiXmlElement& element);
    void process_skydome(const TiXmlElement& element);
    void process_skyplane(const TiXmlElement& element);

    Ogre::SceneManager* scene_manager;
    Ogre::SceneNode* attach_node = nullptr;
    std::string group_name;
    std::string prefix;
};

// The name with every ":" replaced by "/".
std::string fix_name(std::string name);

#endif
