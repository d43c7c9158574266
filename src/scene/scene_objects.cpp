// The objects a node holds (entities, lights, cameras, particle systems) and
// its look and track targets. Engine errors in entities, particle systems
// and targets are logged and reading goes on; values are read before the
// engine calls, so a missing required attribute always ends the load.

#include "scene/scene_loader.h"

#include "core/checked_numbers.h"
#include "scene/detail/scene_values.h"
#include "scene/detail/tinyxml.h"
#include "scene/placement.h"

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreEntity.h>
#include <OGRE/OgreLight.h>
#include <OGRE/OgreMeshManager.h>
#include <OGRE/OgreParticleSystem.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>

using namespace scene_file;

namespace {

// Two keywords, "point" and "radPoint", both give a point light; a type not listed here leaves the
// light's type as the engine created it.
constexpr keyword<Ogre::Light::LightTypes> light_types[] = {
    {"point", Ogre::Light::LT_POINT},
    {"directional", Ogre::Light::LT_DIRECTIONAL},
    {"spot", Ogre::Light::LT_SPOTLIGHT},
    {"radPoint", Ogre::Light::LT_POINT},
};

// Looked up with "perspective" as the default text; text not listed here leaves the camera's
// projection unchanged.
constexpr keyword<Ogre::ProjectionType> projections[] = {
    {"perspective", Ogre::PT_PERSPECTIVE},
    {"orthographic", Ogre::PT_ORTHOGRAPHIC},
};

// A missing or unlisted relativeTo falls back to TS_PARENT in process_look_target.
constexpr keyword<Ogre::Node::TransformSpace> spaces[] = {
    {"local", Ogre::Node::TS_LOCAL},
    {"parent", Ogre::Node::TS_PARENT},
    {"world", Ogre::Node::TS_WORLD},
};

// The vector of the first child of that name, or `fallback` without one.
Ogre::Vector3 child_vector(const TiXmlElement& element, const char* name, const Ogre::Vector3& fallback)
{
    // A present child must carry x, y and z; parse_vector3 throws otherwise, and callers call this
    // outside their try blocks, so that ends the load.
    const TiXmlElement* child = first(element, name);
    return child ? parse_vector3(*child) : fallback;
}

} // namespace

// Attaches one entity to `node`, optionally with a material and a user data reference.
void SceneLoader::process_entity(const TiXmlElement& element, Ogre::SceneNode& node)
{
    const std::string name = fix_name(get_attribute(element, "name"));
    const std::string mesh = fix_name(get_attribute(element, "meshFile"));
    const std::string material = get_attribute(element, "materialFile");
    // Only the exact text "true" gives true, so a present castShadows of "1" or "True" turns
    // shadows off.
    const bool cast_shadows = get_attribute_bool(element, "castShadows", true);
    (get_attribute_bool(element, "static") ? static_objects : dynamic_objects).push_back(name);

    // The name is put into the static or dynamic list before any engine call, so it is listed even
    // when loading below fails.
    Ogre::Entity* entity = nullptr;
    try {
        // The mesh is loaded into the loader's resource group before createEntity, which needs it
        // by name.
        Ogre::MeshManager::getSingleton().load(mesh, group_name);
        entity = scene_manager->createEntity(name, mesh);
        entity->setCastShadows(cast_shadows);
        placement::attach(*entity, node, "[SceneLoader] <entity>");
        if (!material.empty())
            entity->setMaterialName(material);
    } catch (const Ogre::Exception& e) {
        log_line("Error loading an entity:" + e.getFullDescription());
    }
    // Null only when loading the mesh or creating the entity threw; a throw from attaching or
    // setting the material leaves the entity set, so its user data is still applied.
    if (!entity)
        return;
    // Only the first userDataReference child is used.
    if (const TiXmlElement* reference = first(element, "userDataReference"))
        process_user_data_reference(*reference, *entity);
}

void SceneLoader::process_user_data_reference(const TiXmlElement& element, Ogre::Entity& entity)
{
    // The id text is stored as the entity's user Any; a missing id throws std::logic_error.
    entity.getUserObjectBindings().setUserAny(Ogre::Any(required_text(element, "id")));
}

// Unlike entities and cameras, the light's name is passed to the engine without fix_name; with no
// parent the light is created but left on no node.
void SceneLoader::process_light(const TiXmlElement& element, Ogre::SceneNode* parent)
{
    Ogre::Light* light = scene_manager->createLight(get_attribute(element, "name"));
    if (parent)
        placement::attach(*light, *parent, "[SceneLoader] <light>");
    if (const auto* type = find_keyword(get_attribute(element, "type"), light_types))
        light->setType(*type);
    light->setVisible(get_attribute_bool(element, "visible", true));
    light->setCastShadows(get_attribute_bool(element, "castShadows", true));

    // Each optional child, once present, must be complete: a position lacking z, or a colour
    // lacking b, throws; a colour's alpha defaults to 1.
    if (const TiXmlElement* position = first(element, "position"))
        placement::set_position(*light, parse_vector3(*position));
    if (const TiXmlElement* normal = first(element, "normal"))
        placement::set_direction(*light, parse_vector3(*normal));
    if (const TiXmlElement* diffuse = first(element, "colourDiffuse"))
        light->setDiffuseColour(parse_colour(*diffuse));
    if (const TiXmlElement* specular = first(element, "colourSpecular"))
        light->setSpecularColour(parse_colour(*specular));
    if (const TiXmlElement* range = first(element, "lightRange"))
        process_light_range(*range, *light);
    if (const TiXmlElement* attenuation = first(element, "lightAttenuation"))
        process_light_attenuation(*attenuation, *light);
}

void SceneLoader::process_light_range(const TiXmlElement& element, Ogre::Light& light)
{
    // Ogre::Angle takes the numbers in the engine's configured angle unit; falloff defaults to 1.0
    // when absent.
    light.setSpotlightRange(Ogre::Angle(get_attribute_real(element, "inner")),
                            Ogre::Angle(get_attribute_real(element, "outer")),
                            get_attribute_real(element, "falloff", 1.0));
}

void SceneLoader::process_light_attenuation(const TiXmlElement& element, Ogre::Light& light)
{
    // The arguments go to setAttenuation in the order range, constant, linear, quadratic.
    light.setAttenuation(get_attribute_real(element, "range"), get_attribute_real(element, "constant"),
                         get_attribute_real(element, "linear"), get_attribute_real(element, "quadratic"));
}

void SceneLoader::process_camera(const TiXmlElement& element, Ogre::SceneNode* parent)
{
    // The camera exists from here on, so a throw from the checks below leaves it created but
    // unattached.
    Ogre::Camera* camera = scene_manager->createCamera(fix_name(get_attribute(element, "name")));
    // A field of view outside [0, 180), a negative aspect ratio and a negative
    // far distance turn the frustum inside out, which the engine does not survive.
    const Ogre::Real fov = get_attribute_real(element, "fov", 45);
    // For example, fov="200" throws with the text [SceneLoader] <camera> attribute "fov": "200" is
    // outside [0, 180).
    check_attribute(element, "fov", checked::field_of_view(fov), "is outside [0, 180)");
    const Ogre::Real aspect = get_attribute_real(element, "aspectRatio", 1.3333);
    check_attribute(element, "aspectRatio", aspect >= 0, "is below 0");
    camera->setFOVy(Ogre::Degree(fov));
    camera->setAspectRatio(aspect);
    if (const auto* projection = find_keyword(get_attribute(element, "projectionType", "perspective"), projections))
        camera->setProjectionType(*projection);

    if (const TiXmlElement* clipping = first(element, "clipping")) {
        // The near distance is not range-checked; only the far one is.
        camera->setNearClipDistance(get_attribute_real(*clipping, "near"));
        const Ogre::Real far_distance = get_attribute_real(*clipping, "far");
        check_attribute(*clipping, "far", far_distance >= 0, "is below 0");
        camera->setFarClipDistance(far_distance);
    }
    if (const TiXmlElement* position = first(element, "position"))
        placement::set_position(*camera, parse_vector3(*position));
    if (const TiXmlElement* rotation = first(element, "rotation"))
        placement::set_orientation(*camera, parse_quaternion(*rotation));
    // Hung once its frustum is known, which must keep within the world's
    // bounds there.
    if (parent)
        placement::attach(*camera, *parent, "[SceneLoader] <camera>");
}

// Creates a particle system from a template file and attaches it to `node`.
void SceneLoader::process_particle_system(const TiXmlElement& element, Ogre::SceneNode& node)
{
    const std::string name = get_attribute(element, "name");
    const std::string file = get_attribute(element, "file");
    try {
        placement::attach(*scene_manager->createParticleSystem(name, file), node,
                          "[SceneLoader] <particleSystem>");
    } catch (const Ogre::Exception&) {
        // Only the name is logged, not the engine's description; exceptions other than
        // Ogre::Exception are not caught.
        log_line("Error creating a particle system called: " + name);
    }
}

void SceneLoader::process_look_target(const TiXmlElement& element, Ogre::SceneNode& node)
{
    // When node_name is set, that node's world position replaces the position child, though the
    // child is still parsed first.
    const std::string target = get_attribute(element, "node_name");
    const auto* space = find_keyword(get_attribute(element, "relativeTo"), spaces);
    Ogre::Vector3 point = child_vector(element, "position", Ogre::Vector3::ZERO);
    const Ogre::Vector3 direction = child_vector(element, "localDirection", Ogre::Vector3::NEGATIVE_UNIT_Z);
    try {
        if (!target.empty())
            point = scene_manager->getSceneNode(target)->_getDerivedPosition();
        // The target point defaults to the origin and the local direction to -Z; an unknown node
        // name makes getSceneNode throw, which is logged.
        node.lookAt(point, space ? *space : Ogre::Node::TS_PARENT, direction);
    } catch (const Ogre::Exception&) {
        log_line("Error processing a look target!");
    }
}

void SceneLoader::process_track_target(const TiXmlElement& element, Ogre::SceneNode& node)
{
    // Any name that names no node, an empty one included, throws from getSceneNode and is only
    // logged.
    const std::string target = get_attribute(element, "node_name");
    const Ogre::Vector3 direction = child_vector(element, "localDirection", Ogre::Vector3::NEGATIVE_UNIT_Z);
    const Ogre::Vector3 offset = child_vector(element, "offset", Ogre::Vector3::ZERO);
    try {
        // The node keeps turning toward the target node's origin plus `offset` on later updates.
        node.setAutoTracking(true, scene_manager->getSceneNode(target), direction, offset);
    } catch (const Ogre::Exception&) {
        log_line("Error processing a track target!");
    }
}
