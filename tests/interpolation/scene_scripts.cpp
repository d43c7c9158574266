/*
 * Sets up a windowless scene in which Lua scripts drive an animation manager whose clock is the
 * fixture's `time` field. The constructor wires the headless scene, the orbit globe, camera "main"
 * and a satellite on it into the manager. run hands source to the scheduler and returns the error
 * it reports. step_at moves the clock and then updates. entity turns a material list into a mesh
 * in the group that make_scene_material also fills.
 */
#include "scene_scripts.h"

#include "support/orbit_globe.h"

#include <OGRE/OgreEntity.h>
#include <OGRE/OgreManualObject.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreMesh.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreTechnique.h>

#include <optional>

namespace interpolation_test {

namespace {

const char* const fixture_group = "fade_fixture";

} // namespace

// Members initialise in declaration order, so headless exists before scene binds to it, and main
// exists before satellite takes it. The manager's clock lambda reads `time` on each call rather
// than copying it.
SceneScripts::SceneScripts()
    : scene(*headless.scene), globe(make_orbit_globe(scene)), main(scene.createCamera("main")), satellite(scene, *main),
      manager(sched, headless.get_root(), satellite, [this] { return time; })
{
}

std::string SceneScripts::run(const std::string& source)
{
    std::optional<std::string> error;
    sigc::connection report =
        sched.signal_error.connect([&error](std::string_view message, lua_State*) { error = std::string(message); });
    sched.new_task(source, "test");
    EXPECT_EQ(sched.iter(), 0u) << "the task waits: " << source;
    // The handler captures the local `error` by reference, so it must be disconnected before run
    // returns.
    report.disconnect();
    return error ? *error : "ok";
}

double SceneScripts::number(const char* name)
{
    lua_State* L = sched.state();
    lua_getglobal(L, name);
    // lua_tonumber yields 0 for a missing or non-numeric global. The pop keeps the Lua stack
    // balanced.
    const double value = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return value;
}

void SceneScripts::step_at(double at)
{
    // This is set before update so the manager's clock reads `at` during this step.
    time = at;
    manager.update();
}

Ogre::SceneNode* SceneScripts::node(const std::string& name, const Ogre::Vector3& position)
{
    return scene.getRootSceneNode()->createChildSceneNode(name, position);
}

Ogre::Entity* SceneScripts::entity(const std::string& name, const std::vector<std::string>& materials)
{
    const std::string mesh = name + ".mesh";
    Ogre::ManualObject* shape = scene.createManualObject();
    // Each material opens its own section, which convertToMesh turns into one submesh, so the
    // entity gets one sub-entity per material in list order. The temporary object is destroyed
    // once the mesh exists.
    for (const std::string& material : materials) {
        shape->begin(material, Ogre::RenderOperation::OT_TRIANGLE_LIST, fixture_group);
        shape->position(0, 0, 0);
        shape->position(1, 0, 0);
        shape->position(0, 1, 0);
        shape->end();
    }
    shape->convertToMesh(mesh, fixture_group);
    scene.destroyManualObject(shape);
    Ogre::Entity* made = scene.createEntity(name, mesh, fixture_group);
    node(name)->attachObject(made);
    return made;
}

std::uint64_t SceneScripts::next_handle()
{
    return Interpolation::Controller::next_handle + 1;
}

void make_scene_material(const std::string& name, const Ogre::ColourValue& diffuse)
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    // The group is created only when absent, so repeated calls reuse it.
    if (!groups.resourceGroupExists(fixture_group))
        groups.createResourceGroup(fixture_group);
    Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().create(name, fixture_group);
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    pass->setDiffuse(diffuse);
    // Ogre's colour times a float scales alpha too, so diffuse (0.9, 0.6, 0.3, 1) gives ambient
    // (0.3, 0.2, 0.1, 1/3).
    pass->setAmbient(diffuse * (1.0f / 3.0f));
}

} // namespace interpolation_test
