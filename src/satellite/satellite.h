#ifndef VRDN_SATELLITE_SATELLITE_H
#define VRDN_SATELLITE_SATELLITE_H

#include <OGRE/OgreMath.h>
#include <sigc++/sigc++.h>

namespace Ogre {
class Camera;
class SceneManager;
class SceneNode;
} // namespace Ogre

namespace Interpolation {
class Manager;
}

// The orbit camera of the globe view. The camera hangs on a rig of two nodes:
// "core" at the centre turns by `yaw` (about the negative Y axis) and `pitch`
// (about the X axis), and its child "satellite", pushed out along the core's
// negative Z axis, carries the camera, which looks at the centre. While the
// player leaves it alone the globe's root node spins; a drag turns the rig
// (with inertia after the release), and 20 idle seconds later the spin
// resumes.
//
// A drag is under way while the two drag connections are unblocked: a press
// that reaches the camera unblocks them, the release blocks them again. The
// shell connects them once (`connect_drag`); they start blocked.
class Satellite {
public:
    // Builds the rig in `scene` from its nodes "globe/globe_rootNode" and
    // "globe/gcam_equNode": the camera starts where the equator camera node
    // is, looking at the centre. A missing node is reported with a warning:
    // without the root node nothing spins, and a missing equator camera node
    // counts as one at the centre.
    Satellite(Ogre::SceneManager& scene, Ogre::Camera& camera);
    ~Satellite();
    Satellite(const Satellite&) = delete;
    Satellite& operator=(const Satellite&) = delete;

    // One rendered frame, `dt` seconds after the previous one: the idle spin,
    // or the inertia of the last drag and the idle countdown.
    void update(double dt);
    // Switches the camera on or off. On, it re-aims its angles at the global
    // position of `node` (taking effect with the next view step) and hands the
    // globe back to the idle spin; off, frames and drag steps do nothing.
    void activate(bool on, Ogre::SceneNode* node);
    // One step of the view, in degrees: the yaw wraps into 0..2π and the
    // pitch stays within ±60 degrees.
    void pokeYawAndPitch(double yaw_degrees, double pitch_degrees);

    // The drag: every relative mouse move turns the view by 0.2 degrees per
    // unit; the release keeps a fifth of that as inertia and ends the drag.
    void on_mouse_moved(int dx, int dy);
    void on_mouse_released(int dx, int dy);
    // The end of the press chain: starts a drag (the position is not used).
    void dispatch_mouse_pressed(int x, int y);
    // The end of the wheel chain: zooms nothing; true when no drag is held.
    bool dispatch_mouse_wheeled(int z, Interpolation::Manager* animations);

    // Connects the drag slots to the input's relative motion and relative
    // release signals, keeping the connections below, both blocked.
    void connect_drag(sigc::signal<void, int, int>& moved, sigc::signal<void, int, int>& released);

    // The rig's two angles: the core turns by the yaw about the negative Y
    // axis, then by the pitch about the X axis.
    struct angles {
        Ogre::Radian yaw;
        Ogre::Radian pitch;
    };
    // The angles that point the camera from the centre at `from` towards the
    // point `to`, in single precision; a (near) zero direction gives yaw π/2
    // and pitch 0.
    static angles angles_towards(const Ogre::Vector3& from, const Ogre::Vector3& to);
    // The core's orientation for the angles.
    static Ogre::Quaternion core_orientation(const angles& turn);

    Ogre::Radian get_yaw() const { return yaw; }
    Ogre::Radian get_pitch() const { return pitch; }

    sigc::connection moved_connection;
    sigc::connection released_connection;

private:
    // Sets yaw and pitch to point the camera from the centre at `point`.
    void aim(const Ogre::Vector3& point);
    // Turns the core by the current yaw and pitch.
    void orient_core();
    void block_drag(bool block);

    Ogre::SceneNode* core;
    Ogre::SceneNode* satellite;
    Ogre::SceneNode* root;
    Ogre::Camera* camera;
    double speed = 2.0;
    bool active = true;
    bool user_driven = false;
    Ogre::Radian yaw;
    Ogre::Radian pitch;
    double idle_countdown = 0.0;
    double yaw_velocity = 0.0;
    double pitch_velocity = 0.0;
};

#endif
