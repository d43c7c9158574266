#ifndef VRDN_SHADERS_SKY_H
#define VRDN_SHADERS_SKY_H

// What surrounds the globe: the directional light "sun", which circles the
// globe once every 72 seconds (the night side moves with it), the atmosphere
// entity's material chosen by two switches, the drift of the cloud layer and
// a few shader constants of the atmosphere and globe materials.

#include <OGRE/OgrePrerequisites.h>

namespace sky {

// The sky of one globe scene, owned beside the scene manager it lights and
// kept by the Lua state of its `sky` module only as a pointer: a second
// scene has a sky of its own, and nothing reaches a sun left by a scene that
// is gone. It makes nothing until `init`; the scene manager frees what it
// makes.
class Sky {
public:
    // The switches: atmosphere shown, clouds shown. Both start true and
    // change only after the atmosphere entity's material was set.
    bool atmosphere_on = true;
    bool clouds_on = true;

    // Makes the light "sun" on the node "sun_node" at (3000, 0, 0) under the
    // node "sun_core", both outside the scene's root, with the core turned
    // 45 degrees.
    void init(Ogre::SceneManager* scene);

    // The frame step, in this order: the cloud drift (one cycle in 9000
    // seconds, written while the clouds are shown) and the sun (5 degrees
    // per second, clockwise seen from +Y; nothing before `init` made it).
    void updateCloudShaderTime(double dt);
    void updateNight(double dt);

    // Puts the sun at the time of day t, clamped to [0, 1] (NaN reads as 0);
    // nothing before `init` made the sun.
    void setTime(float t);

    // "showNight" (1 or 0) on the pass "devastation", "twinkleSize" on the
    // pass "overlays" of the eight globe materials.
    void showNight(bool on);
    void twinkleSize(float size);

    // Constants of the pass "clouds" of the atmosphere material selected
    // now; a missing material throws as shaders::getAtmosphereMaterial does.
    // The colour's components are clamped to [0, 1].
    void dirtColour(float r, float g, float b);
    void cloudDirt(float x);

    // Dress the entity "globe/atmosphere" in the material of the switches (a
    // missing entity, or a sky not made yet, is warned about each time and
    // changes nothing; a missing material throws), then set the switch.
    void showAtmosphere(bool on);
    void showClouds(bool on);

    // Atmosphere, clouds and night side all on or all off.
    void visible(bool on);
    void showAll();
    void hideAll();

private:
    void point_sun();
    bool dress_atmosphere(bool atmosphere, bool clouds);

    Ogre::SceneManager* sm = nullptr;
    Ogre::SceneNode* sunNode = nullptr;
    Ogre::SceneNode* sunCore = nullptr;
    // The cloud drift's phase, in [0, 1).
    float cloudTime = 0.0f;
};

} // namespace sky

#endif
