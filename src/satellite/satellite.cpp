/*
 * Drives the globe view's orbit camera: the constructor builds a core node at the origin with a
 * satellite child holding the camera, and every view step turns the core. Drag slots run only
 * while their connections are unblocked, and update, called once a frame, either spins the globe's
 * root, lets the last drag coast or counts idle seconds down. yaw, pitch, both velocities and
 * idle_countdown are shared between the slots and update.
 */
#include "satellite/satellite.h"

#include "core/logging.h"
#include "scene/placement.h"

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>

#include <cmath>

namespace {

// The scene node `name`, or null after the warning `missing`.
Ogre::SceneNode* find_node(Ogre::SceneManager& scene, const char* name, const char* missing)
{
    Ogre::SceneNode* node = scene.getSceneNode(name, false);
    if (!node)
        logging::message(std::clog, logging::base_name(__FILE__), __LINE__, "Satellite") << missing;
    return node;
}

// A direction of some length made a unit one; a (near) zero one stays as it is.
Ogre::Vector3 unit(Ogre::Vector3 direction)
{
    // Normalising a zero vector would divide by its length; such a vector comes back as is, which
    // angles_towards reads as yaw π/2 and pitch 0.
    if (direction.length() > 1e-8)
        direction.normalise();
    return direction;
}

// Decays an inertia by one frame; it ends at exactly 0 once negligible.
double decay(double velocity)
{
    velocity *= 0.99;
    // Each frame keeps 99%: an inertia of 0.2 degrees falls below 1e-6 after about 1215 frames and
    // becomes exactly 0, which update needs to start the idle countdown.
    return std::fabs(velocity) < 1e-6 ? 0.0 : velocity;
}

const Ogre::Radian pitch_limit(60.0f * Ogre::Math::fDeg2Rad);

} // namespace

Satellite::Satellite(Ogre::SceneManager& scene, Ogre::Camera& camera) : camera(&camera)
{
    root = find_node(scene, "globe/globe_rootNode", "Root scene node name has changed! Expected \"globe/globe_rootNode\"");
    core = scene.getRootSceneNode()->createChildSceneNode("core");
    satellite = core->createChildSceneNode("satellite");
    const Ogre::SceneNode* equator =
        find_node(scene, "globe/gcam_equNode", "Equator camera node name has changed! Expected globe/gcam_equNode");
    find_node(scene, "globe/rcam_japNode", "Japan camera node name has changed! Expected globe/rcam_japNode");

    // A missing equator camera node counts as one at the centre.
    const Ogre::Vector3 start = equator ? equator->getPosition() : Ogre::Vector3::ZERO;
    // The satellite is pushed along the core's negative Z axis by the equator node's distance from
    // the origin, e.g. 10 units for (6, 0, 8).
    satellite->translate(Ogre::Vector3(0, 0, -start.length()), Ogre::Node::TS_PARENT);
    aim(start);
    orient_core();

    placement::attach(camera, *satellite, "Satellite");
    placement::look_at(camera, Ogre::Vector3::ZERO);
}

Satellite::~Satellite()
{
    // The input normally goes first; should it outlive the camera, its
    // signals must not reach the slots of a destroyed one.
    moved_connection.disconnect();
    released_connection.disconnect();
}

void Satellite::connect_drag(sigc::signal<void, int, int>& moved, sigc::signal<void, int, int>& released)
{
    moved_connection = moved.connect(sigc::mem_fun(*this, &Satellite::on_mouse_moved));
    released_connection = released.connect(sigc::mem_fun(*this, &Satellite::on_mouse_released));
    block_drag(true);
}

Satellite::angles Satellite::angles_towards(const Ogre::Vector3& from, const Ogre::Vector3& to)
{
    const Ogre::Vector3 direction = unit(to - from);
    // The direction's angle in the X-Z plane is shifted by π/2, so (0, 0, -1) gives yaw 0 and (1,
    // 0, 0) gives π/2; the pitch is the arcsine of its height.
    return {Ogre::Math::ATan2(direction.z, direction.x) + Ogre::Radian(Ogre::Math::HALF_PI),
            Ogre::Math::ASin(direction.y)};
}

Ogre::Quaternion Satellite::core_orientation(const angles& turn)
{
    return Ogre::Quaternion(turn.yaw, Ogre::Vector3::NEGATIVE_UNIT_Y) *
           Ogre::Quaternion(turn.pitch, Ogre::Vector3::UNIT_X);
}

void Satellite::aim(const Ogre::Vector3& point)
{
    const angles turn = angles_towards(core->getPosition(), point);
    yaw = turn.yaw;
    pitch = turn.pitch;
}

void Satellite::orient_core()
{
    core->setOrientation(core_orientation({yaw, pitch}));
}

void Satellite::block_drag(bool block)
{
    moved_connection.block(block);
    released_connection.block(block);
}

void Satellite::pokeYawAndPitch(double yaw_degrees, double pitch_degrees)
{
    yaw += Ogre::Radian(Ogre::Real(yaw_degrees * Ogre::Math::fDeg2Rad));
    // A negative yaw gains one turn after fmod, so -0.5 becomes about 5.78; above π only fmod
    // runs, so 7 becomes about 0.72, while 4 stays 4.
    if (yaw.valueRadians() < 0)
        yaw = std::fmod(yaw.valueRadians(), Ogre::Math::TWO_PI) + Ogre::Math::TWO_PI;
    else if (yaw.valueRadians() > Ogre::Math::PI)
        yaw = std::fmod(yaw.valueRadians(), Ogre::Math::TWO_PI);

    pitch += Ogre::Radian(Ogre::Real(pitch_degrees * Ogre::Math::fDeg2Rad));
    if (pitch < -pitch_limit)
        pitch = -pitch_limit;
    else if (pitch > pitch_limit)
        pitch = pitch_limit;

    orient_core();
    user_driven = true;
}

void Satellite::on_mouse_moved(int dx, int dy)
{
    if (!active)
        return;
    // With speed 2, a move of 5 units turns the view by 1 degree.
    yaw_velocity = dx * speed / 10;
    pitch_velocity = dy * speed / 10;
    pokeYawAndPitch(yaw_velocity, pitch_velocity);
}

void Satellite::on_mouse_released(int dx, int dy)
{
    block_drag(true);
    idle_countdown = 0.0;
    yaw_velocity = dx * speed / 50;
    pitch_velocity = dy * speed / 50;
}

void Satellite::dispatch_mouse_pressed(int, int)
{
    block_drag(false);
}

bool Satellite::dispatch_mouse_wheeled(int, Interpolation::Manager*)
{
    return moved_connection.blocked();
}

void Satellite::update(double dt)
{
    if (!active)
        return;
    if (!user_driven) {
        // While no drag has taken over, the root spins speed degrees per second about its local Y
        // axis, which is 2 with the default speed.
        if (root)
            root->rotate(Ogre::Vector3::UNIT_Y, Ogre::Degree(Ogre::Real(dt * speed)), Ogre::Node::TS_LOCAL);
        return;
    }
    if (!moved_connection.blocked())
        return;

    // Coasting: the inertia of the last drag, decaying per frame.
    if (yaw_velocity != 0.0 || pitch_velocity != 0.0) {
        yaw_velocity = decay(yaw_velocity);
        pitch_velocity = decay(pitch_velocity);
        pokeYawAndPitch(yaw_velocity, pitch_velocity);
    }
    // Waiting: once still, 20 seconds of frames before the spin resumes.
    if (idle_countdown == 0.0 && yaw_velocity == 0.0 && pitch_velocity == 0.0)
        idle_countdown = 20.0;
    else if (!(idle_countdown > 0.0))
        return;
    // The countdown is measured in seconds of dt, not in frames; the frame that takes it to 0 or
    // below hands the view back to the spin.
    const double left = idle_countdown - dt;
    if (left > 0.0) {
        idle_countdown = left;
    } else {
        idle_countdown = 0.0;
        user_driven = false;
    }
}

void Satellite::activate(bool on, Ogre::SceneNode* node)
{
    active = on;
    // Either way the view returns to the idle spin, and the new angles are applied only when
    // pokeYawAndPitch next calls orient_core.
    user_driven = false;
    if (on && node)
        aim(node->_getDerivedPosition());
}
