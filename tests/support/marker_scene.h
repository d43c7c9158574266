#ifndef VRDN_TESTS_SUPPORT_MARKER_SCENE_H
#define VRDN_TESTS_SUPPORT_MARKER_SCENE_H

#include "scene/movable_manager.h"
#include "support/headless_scene.h"
#include "support/sized_target.h"

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreManualObject.h>
#include <OGRE/OgreMesh.h>
#include <OGRE/OgreMeshManager.h>
#include <OGRE/OgreMeshSerializer.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreSceneNode.h>
#include <boost/filesystem/operations.hpp>

#include <optional>
#include <utility>

// A globe scene for markers: a scene manager with its camera "main" at the
// origin looking down -Z (near plane 5 units ahead), a render target of
// 160 x 120 pixels for the marker manager, the node "globe/globe_rootNode" at
// the origin, and the mesh "marker_box.mesh", a cube of side 10 around its
// origin, in a file of a temporary location of "General" (the marker checks
// its mesh among the files of the locations). The scene manager is "sm" of a
// root without a window, or a new one of the test program's rendering
// engine when there is one. Markers made on it must die before it.
class MarkerScene {
public:
    static constexpr const char* mesh = "marker_box.mesh";
    static constexpr float half_size = 5.0f;
    static constexpr float near_distance = 5.0f;

    MarkerScene()
    {
        camera->setNearClipDistance(near_distance);
        camera->setAspectRatio(Ogre::Real(target.getWidth()) / Ogre::Real(target.getHeight()));
        scene->getRootSceneNode()->createChildSceneNode("globe/globe_rootNode");
        write_mesh();
        Ogre::ResourceGroupManager::getSingleton().addResourceLocation(folder.string(), "FileSystem", "General");
    }
    ~MarkerScene()
    {
        Ogre::MeshManager& meshes = Ogre::MeshManager::getSingleton();
        if (meshes.resourceExists(mesh, "General"))
            meshes.remove(mesh, "General");
        Ogre::ResourceGroupManager::getSingleton().removeResourceLocation(folder.string(), "General");
        boost::system::error_code ignored;
        boost::filesystem::remove_all(folder, ignored);
        if (!own)
            Ogre::Root::getSingleton().destroySceneManager(scene);
    }
    MarkerScene(const MarkerScene&) = delete;
    MarkerScene& operator=(const MarkerScene&) = delete;

    // A node under the scene's root whose cube, hung on it, would have its
    // face nearest to the camera `distance` units along the ray through the
    // pixel of (x, 0, z) from the near plane: (x, 0, -(near + distance + half)).
    Ogre::SceneNode* place(const char* name, Ogre::Real distance, Ogre::Real x = 0)
    {
        const Ogre::Vector3 position(x, 0, -(near_distance + distance + half_size));
        return scene->getRootSceneNode()->createChildSceneNode(name, position);
    }

    // Brings the scene graph's derived transforms and bounds up to date, as
    // rendering a frame does; ray queries see objects as of the last update.
    void update() { scene->getRootSceneNode()->_update(true, false); }

    // The pixel of the target that shows a point of the scene.
    std::pair<unsigned, unsigned> pixel_of(const Ogre::Vector3& point) const
    {
        const Ogre::Vector3 ndc = camera->getProjectionMatrix() * (camera->getViewMatrix() * point);
        return {static_cast<unsigned>((ndc.x + 1) / 2 * target.getWidth()),
                static_cast<unsigned>((1 - ndc.y) / 2 * target.getHeight())};
    }
    std::pair<unsigned, unsigned> pixel_of(const Ogre::SceneNode& node) const
    {
        return pixel_of(node._getDerivedPosition());
    }

private:
    std::optional<HeadlessScene> own;

public:
    Ogre::SceneManager* scene = make_scene();
    Ogre::Camera* camera = scene->createCamera("main");
    SizedTarget target{160, 120};
    Movable::Manager manager{target};

private:
    Ogre::SceneManager* make_scene()
    {
        if (Ogre::Root* root = Ogre::Root::getSingletonPtr())
            return root->createSceneManager("DefaultSceneManager");
        return own.emplace().scene;
    }

    void write_mesh() const
    {
        boost::filesystem::create_directories(folder);
        Ogre::ManualObject cube("marker_box");
        cube.begin("BaseWhite", Ogre::RenderOperation::OT_TRIANGLE_LIST);
        for (int corner = 0; corner < 8; ++corner)
            cube.position(corner & 1 ? half_size : -half_size, corner & 2 ? half_size : -half_size,
                          corner & 4 ? half_size : -half_size);
        // Two triangles per face, each face given by its four corners.
        constexpr int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                     {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
        for (const auto& face : faces)
            cube.quad(face[0], face[1], face[2], face[3]);
        cube.end();
        const Ogre::MeshPtr made = cube.convertToMesh("marker_box_in_memory.mesh", "General");
        Ogre::MeshSerializer().exportMesh(made.get(), (folder / mesh).string());
        Ogre::MeshManager::getSingleton().remove(made);
    }

    const boost::filesystem::path folder =
        boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("vrdn-markers-%%%%%%%%");
};

#endif
