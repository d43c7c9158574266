#include "scene/movable_manager.h"

#include "scene/gizmo.h"

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreMovableObject.h>
#include <OGRE/OgreRenderTarget.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>

#include <memory>

namespace Movable {
namespace {

// Parts of object names that mark the scene's cameras, sky and atmosphere:
// such objects are never markers and never hide one.
constexpr const char* furniture[] = {"gcam", "rcam", "SkyBox", "camera", "Atmosphere"};

// Objects this far from the camera along the ray, or farther, are not picked.
constexpr Ogre::Real pick_distance = 1850.0;

bool contains(const std::string& name, const char* part)
{
    return name.find(part) != std::string::npos;
}

bool is_furniture(const std::string& name)
{
    for (const char* part : furniture)
        if (contains(name, part))
            return true;
    return false;
}

// The marker that an object's user value points to; null for any other
// value (the scene file's texts among them) and for none.
Gizmo* marker_of(const Ogre::MovableObject& object)
{
    Gizmo* const* gizmo = Ogre::any_cast<Gizmo*>(&object.getUserObjectBindings().getUserAny());
    return gizmo ? *gizmo : nullptr;
}

// A ray query of the scene, given back to it on every path.
struct QueryReturn {
    Ogre::SceneManager* scene;
    void operator()(Ogre::RaySceneQuery* query) const { scene->destroyQuery(query); }
};
using RayQuery = std::unique_ptr<Ogre::RaySceneQuery, QueryReturn>;

} // namespace

Manager::Manager(Ogre::RenderTarget& target) : target(target) {}

Gizmo* Manager::scene_query(unsigned x, unsigned y, Ogre::SceneManager* scene, Ogre::Camera* camera, bool skip_pox)
{
    const double width = target.getWidth();
    const double height = target.getHeight();
    const Ogre::Ray ray = camera->getCameraToViewportRay(static_cast<float>(x / width), static_cast<float>(y / height));
    const RayQuery query(scene->createRayQuery(ray, 0xFFFFFFFF), QueryReturn{scene});
    query->setSortByDistance(true, 0);
    for (const Ogre::RaySceneQueryResultEntry& entry : query->execute()) {
        Ogre::MovableObject* object = entry.movable;
        if (!object)
            continue;
        const std::string& name = object->getName();
        if (is_furniture(name) || (skip_pox && contains(name, "pox")))
            continue;
        if (!(entry.distance < pick_distance))
            return nullptr;
        if (!Ogre::Math::intersects(ray, object->getWorldBoundingSphere(true), true).first)
            continue;
        if (Gizmo* gizmo = marker_of(*object))
            return gizmo;
    }
    return nullptr;
}

bool Manager::dispatch_mouse_pressed(unsigned x, unsigned y, Ogre::SceneManager* scene, Ogre::Camera* camera)
{
    mouse_down = true;
    Gizmo* gizmo = scene_query(x, y, scene, camera, true);
    if (!gizmo)
        return false;
    // Hovered first: a marker that a slot destroys is then forgotten.
    hovered = gizmo;
    gizmo->pressed.emit();
    return true;
}

bool Manager::dispatch_mouse_released(unsigned x, unsigned y, Ogre::SceneManager* scene, Ogre::Camera* camera)
{
    mouse_down = false;
    Gizmo* gizmo = scene_query(x, y, scene, camera, false);
    if (!gizmo)
        return false;
    gizmo->released.emit();
    return true;
}

bool Manager::dispatch_mouse_moved(unsigned x, unsigned y, Ogre::SceneManager* scene, Ogre::Camera* camera)
{
    Gizmo* gizmo = scene_query(x, y, scene, camera, false);
    if (gizmo && gizmo == hovered) {
        gizmo->moved.emit();
        return true;
    }
    if (gizmo) {
        if (hovered)
            clear_hovered();
        hovered = gizmo;
        gizmo->entered.emit();
        return true;
    }
    if (Gizmo* last = hovered) {
        clear_hovered();
        last->left.emit();
    }
    return false;
}

void Manager::gizmo_destroyed(Gizmo* gizmo)
{
    if (gizmo == hovered)
        clear_hovered();
}

void Manager::clear_hovered()
{
    hovered->get_node().showBoundingBox(false);
    hovered = nullptr;
}

} // namespace Movable
