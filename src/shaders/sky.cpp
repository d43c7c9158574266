#include "shaders/sky.h"

#include "core/logging.h"
#include "shaders/shaders.h"

#include <OGRE/OgreEntity.h>
#include <OGRE/OgreLight.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>

#include <cmath>

namespace sky {

namespace {

const char* const atmosphere_entity = "globe/atmosphere";

} // namespace

// The sun node's -Y axis at the core's origin. The two nodes hang outside
// the scene graph, whose update would otherwise carry the core's turn down to
// the sun node and its light; without this the light keeps a stale direction.
void Sky::point_sun()
{
    sunNode->lookAt(Ogre::Vector3::ZERO, Ogre::Node::TS_PARENT, Ogre::Vector3::NEGATIVE_UNIT_Y);
    sunCore->_update(true, false);
}

// Gives the atmosphere entity the material of the two switches; false, after
// the warning, when the scene has no such entity.
bool Sky::dress_atmosphere(bool atmosphere, bool clouds)
{
    if (!sm || !sm->hasEntity(atmosphere_entity)) {
        VRDN_WARNING << "Atmosphere entity name is no longer \"globe/atmosphere\"!";
        return false;
    }
    sm->getEntity(atmosphere_entity)->setMaterial(shaders::getAtmosphereMaterial(atmosphere, clouds));
    return true;
}

void Sky::init(Ogre::SceneManager* scene)
{
    sm = scene;
    Ogre::Light* sun = sm->createLight("sun");
    sun->setType(Ogre::Light::LT_DIRECTIONAL);
    sun->setDiffuseColour(Ogre::ColourValue::White);
    sun->setSpecularColour(Ogre::ColourValue::White);
    sunNode = sm->createSceneNode("sun_node");
    sunNode->attachObject(sun);
    sunCore = sm->createSceneNode("sun_core");
    sunCore->setPosition(Ogre::Vector3::ZERO);
    sunCore->addChild(sunNode);
    sunNode->setPosition(3000, 0, 0);
    // The opening time of day: the core turned 45 degrees.
    setTime(0.125f);
}

// A program that never opened the module has no sun to turn.
void Sky::updateNight(double dt)
{
    if (!sunCore)
        return;
    sunCore->yaw(Ogre::Degree(static_cast<float>(-5.0 * dt)), Ogre::Node::TS_LOCAL);
    point_sun();
}

void Sky::setTime(float t)
{
    if (!sunCore)
        return;
    if (t > 1.0f)
        t = 1.0f;
    else if (!(t >= 0.0f))
        t = 0.0f;
    sunCore->resetOrientation();
    sunCore->yaw(Ogre::Degree(t * 360.0f), Ogre::Node::TS_LOCAL);
    point_sun();
}

void Sky::updateCloudShaderTime(double dt)
{
    const double advanced = cloudTime + dt / 9000.0;
    cloudTime = static_cast<float>(advanced - std::floor(advanced));
    // Looked up by name: a missing material is one more failed look-up of
    // the run, not the end of the program on its first frame.
    if (clouds_on)
        shaders::updateFragParam(shaders::findCloudParams(atmosphere_on, clouds_on), "gCloudPos", cloudTime);
}

void Sky::showNight(bool on)
{
    shaders::updateParam("showNight", on ? 1.0f : 0.0f, shaders::getDevastationParams);
}

void Sky::twinkleSize(float size)
{
    shaders::updateParam("twinkleSize", size, shaders::getOverlayParams);
}

void Sky::dirtColour(float r, float g, float b)
{
    const auto unit = [](float value) { return value > 1.0f ? 1.0f : value >= 0.0f ? value : 0.0f; };
    shaders::updateFragParamVector(shaders::getCloudParams(atmosphere_on, clouds_on), "dirtColour",
                                   Ogre::Vector3(unit(r), unit(g), unit(b)));
}

void Sky::cloudDirt(float x)
{
    shaders::updateFragParam(shaders::getCloudParams(atmosphere_on, clouds_on), "cloudDirt", x);
}

void Sky::showAtmosphere(bool on)
{
    if (dress_atmosphere(on, clouds_on))
        atmosphere_on = on;
}

void Sky::showClouds(bool on)
{
    if (dress_atmosphere(atmosphere_on, on))
        clouds_on = on;
}

void Sky::visible(bool on)
{
    showAtmosphere(on);
    showClouds(on);
    showNight(on);
}

void Sky::showAll()
{
    visible(true);
}

void Sky::hideAll()
{
    visible(false);
}

} // namespace sky
