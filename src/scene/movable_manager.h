#ifndef VRDN_SCENE_MOVABLE_MANAGER_H
#define VRDN_SCENE_MOVABLE_MANAGER_H

// Picking of globe markers: the marker under the mouse pointer, found with
// one ray query of the scene per event, receives the pointer's press, release
// and hover as signals (Movable::Gizmo).

#include <OGRE/OgrePrerequisites.h>

namespace Movable {

class Gizmo;

class Manager {
public:
    // `target` is the window; its size turns pointer pixels into viewport
    // fractions. It must outlive the manager.
    explicit Manager(Ogre::RenderTarget& target);
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    // The marker under pixel (x, y) of the target, seen through `camera`, or
    // null. Objects nearer than 1850 units are considered, nearest first;
    // objects of the scene's own furniture (names holding "gcam", "rcam",
    // "SkyBox", "camera" or "Atmosphere"), with `skip_pox` also every object
    // whose name holds "pox", and objects that are no marker neither count
    // nor hide what lies behind them.
    Gizmo* scene_query(unsigned x, unsigned y, Ogre::SceneManager* scene, Ogre::Camera* camera, bool skip_pox);

    // A press: `mouse_down` is set; a marker hit (never one whose name holds
    // "pox") is sent `pressed` and becomes the hovered one. True when a
    // marker was hit.
    bool dispatch_mouse_pressed(unsigned x, unsigned y, Ogre::SceneManager* scene, Ogre::Camera* camera);
    // A release: `mouse_down` is cleared; a marker hit is sent `released`.
    // True when a marker was hit.
    bool dispatch_mouse_released(unsigned x, unsigned y, Ogre::SceneManager* scene, Ogre::Camera* camera);
    // A move: the hovered marker is sent `moved`; another marker hit is sent
    // `entered` and becomes the hovered one (the one it replaces gets no
    // `left`); nothing hit sends the hovered one `left` and forgets it. True
    // when a marker is under the pointer.
    bool dispatch_mouse_moved(unsigned x, unsigned y, Ogre::SceneManager* scene, Ogre::Camera* camera);

    // Called by every marker as it dies, so that no dispatch reaches it later.
    void gizmo_destroyed(Gizmo* gizmo);

    // True from a press to the next release, whether or not they hit a marker.
    bool mouse_down = false;

private:
    // Forgets the hovered marker, its bounding box display switched off.
    void clear_hovered();

    Ogre::RenderTarget& target;
    // The marker last entered or pressed; never one that has died.
    Gizmo* hovered = nullptr;
};

} // namespace Movable

#endif
