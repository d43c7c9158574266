// vrdn-make-globe LOCATION FOLDER: reads the globe scene
// "globe/globe_test.scene" of the resource location LOCATION (the folder
// "100_globe" of the package data) with the scene loader and writes into
// FOLDER what its materials and entities need: the meshes of the globe, its
// atmosphere and the markers, the maps of the globe (land lies around the
// scene's nodes tagged "region"), its clouds and the stars.

#include "globe/globe_maps.h"
#include "globe/globe_meshes.h"
#include "scene/scene_loader.h"
#include "shaders/shaders.h"

#include <OGRE/OgreDefaultHardwareBufferManager.h>
#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreRoot.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr double globe_radius = 500.0;
constexpr double atmosphere_radius = 520.0;
constexpr double marker_radius = 8.0;
constexpr const char* sky_material = "globe/stars";

// The directions of the scene's region nodes from the globe's centre.
std::vector<globe_tool::point> region_directions(const std::string& location)
{
    Ogre::ResourceGroupManager::getSingleton().addResourceLocation(location, "FileSystem", "General", true);
    // Without a render system the material scripts cannot be read: the sky
    // of the scene gets an empty stand-in of its material.
    Ogre::MaterialManager::getSingleton().create(sky_material, "General");
    Ogre::SceneManager* scene = Ogre::Root::getSingleton().createSceneManager("DefaultSceneManager", "globe");
    SceneLoader loader(scene);
    loader.parse_scene("globe/globe_test.scene", "General", nullptr, "");

    std::vector<globe_tool::point> directions;
    const auto regions = loader.tags.equal_range("region");
    for (auto region = regions.first; region != regions.second; ++region) {
        const Ogre::Vector3 at = scene->getSceneNode(region->second)->_getDerivedPosition().normalisedCopy();
        directions.push_back({at.x, at.y, at.z});
    }
    Ogre::Root::getSingleton().destroySceneManager(scene);
    return directions;
}

bool write_maps(const std::string& folder, const std::vector<globe_tool::point>& regions)
{
    const globe_tool::globe_maps maps = globe_tool::make_globe_maps(regions, 1024);
    return globe_tool::write_png(folder + "/globe_surface.png", maps.surface) &&
           globe_tool::write_png(folder + "/globe_masks.png", maps.masks) &&
           globe_tool::write_png(folder + "/globe_people.png", maps.people) &&
           globe_tool::write_png(folder + "/globe_clouds.png", maps.clouds) &&
           globe_tool::write_png(folder + "/stars.png", globe_tool::make_stars(512));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: vrdn-make-globe LOCATION FOLDER\n";
        return 2;
    }
    const std::string folder = argv[2];
    std::filesystem::create_directories(folder);

    Ogre::LogManager logs;
    logs.createLog("vrdn-make-globe", true, false, true);
    Ogre::Root root("", "", "");
    // Buffers in memory; the meshes made in them go before they do.
    Ogre::DefaultHardwareBufferManager buffers;
    Ogre::MaterialManager::getSingleton().initialise();

    const std::vector<globe_tool::point> regions = region_directions(argv[1]);
    if (regions.empty()) {
        std::cerr << "vrdn-make-globe: the scene has no node tagged \"region\"\n";
        return 1;
    }
    // The pieces wear the materials whose constants the shader module writes.
    globe_tool::write_globe_mesh(folder + "/globe.mesh", globe_radius, shaders::meshes);
    globe_tool::write_sphere_mesh(folder + "/atmosphere.mesh", atmosphere_radius, "globe/atmosphere");
    globe_tool::write_disc_mesh(folder + "/marker.mesh", marker_radius, "globe/marker");
    if (!write_maps(folder, regions)) {
        std::cerr << "vrdn-make-globe: cannot write into " << folder << '\n';
        return 1;
    }
    return 0;
}
