// The scene's environment: fog, sky box, sky dome, sky plane and ambient
// light, each from the first element of its name, in that order.

#include "scene/scene_loader.h"

#include "scene/detail/scene_values.h"
#include "scene/detail/tinyxml.h"

#include <OGRE/OgrePlane.h>
#include <OGRE/OgreSceneManager.h>

using namespace scene_file;

namespace {

// A missing or unknown mode finds no entry, and process_fog then falls back to FOG_NONE.
constexpr keyword<Ogre::FogMode> fog_modes[] = {
    {"none", Ogre::FOG_NONE},
    {"exp", Ogre::FOG_EXP},
    {"exp2", Ogre::FOG_EXP2},
    {"linear", Ogre::FOG_LINEAR},
};

// The rotation of the first child "rotation", the identity without one.
Ogre::Quaternion child_rotation(const TiXmlElement& element)
{
    const TiXmlElement* rotation = first(element, "rotation");
    // Without a rotation child, the sky keeps the identity orientation.
    return rotation ? parse_quaternion(*rotation) : Ogre::Quaternion::IDENTITY;
}

} // namespace

void SceneLoader::process_environment(const TiXmlElement& element)
{
    // Only the first element of each name is read; later ones of the same name are ignored.
    if (const TiXmlElement* fog = first(element, "fog"))
        process_fog(*fog);
    if (const TiXmlElement* box = first(element, "skyBox"))
        process_skybox(*box);
    if (const TiXmlElement* dome = first(element, "skyDome"))
        process_skydome(*dome);
    if (const TiXmlElement* plane = first(element, "skyPlane"))
        process_skyplane(*plane);
    if (const TiXmlElement* ambient = first(element, "colourAmbient"))
        scene_manager->setAmbientLight(parse_colour(*ambient));
}

void SceneLoader::process_fog(const TiXmlElement& element)
{
    const auto* mode = find_keyword(get_attribute(element, "mode"), fog_modes);
    const TiXmlElement* colour = first(element, "colourDiffuse");
    // Defaults: white colour without a colourDiffuse child, density 0.001 and a linear end of 1.0.
    scene_manager->setFog(mode ? *mode : Ogre::FOG_NONE, colour ? parse_colour(*colour) : Ogre::ColourValue::White,
                          get_attribute_real(element, "expDensity", 0.001), get_attribute_real(element, "linearStart"),
                          get_attribute_real(element, "linearEnd", 1.0));
}

void SceneLoader::process_skybox(const TiXmlElement& element)
{
    // The box is drawn 5000 units away by default, before other geometry, and takes its material
    // from the loader's current resource group.
    scene_manager->setSkyBox(true, get_attribute(element, "material"), get_attribute_real(element, "distance", 5000),
                             get_attribute_bool(element, "drawFirst", true), child_rotation(element), group_name);
}

void SceneLoader::process_skydome(const TiXmlElement& element)
{
    // Unlike the box and the plane, the dome's material is required; it is read before setSkyDome,
    // so a missing one leaves the sky unchanged.
    const std::string material = required_text(element, "material");
    // The dome uses 16 by 16 segments, and -1 keeps all of its vertical segments.
    scene_manager->setSkyDome(true, material, get_attribute_real(element, "curvature", 10),
                              get_attribute_real(element, "tiling", 8), get_attribute_real(element, "distance", 4000),
                              get_attribute_bool(element, "drawFirst", true), child_rotation(element), 16, 16, -1,
                              group_name);
}

void SceneLoader::process_skyplane(const TiXmlElement& element)
{
    Ogre::Plane plane;
    // The default normal (0, -1, 0) with d 5000 solves -y + 5000 = 0, which gives a plane at
    // height 5000 that faces down.
    plane.normal = Ogre::Vector3(get_attribute_real(element, "planeX"), get_attribute_real(element, "planeY", -1),
                                 get_attribute_real(element, "planeZ"));
    plane.d = get_attribute_real(element, "planeD", 5000);
    // The plane is built from a single segment in each direction; bow is passed on as read.
    scene_manager->setSkyPlane(true, plane, get_attribute(element, "material"), get_attribute_real(element, "scale", 1000),
                               get_attribute_real(element, "tiling", 10), get_attribute_bool(element, "drawFirst", true),
                               get_attribute_real(element, "bow"), 1, 1, group_name);
}
