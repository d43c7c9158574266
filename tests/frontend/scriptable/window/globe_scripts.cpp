/*
 * Builds the globe fixtures. Once per suite it makes the fixture materials and a plane mesh. For
 * each GlobeScripts it makes a scene holding the atmosphere entity, and a scheduler with the
 * devastation, overlays and sky modules. Task errors go to standard error through task_error,
 * where the err capture reads them; warnings are read from the clog capture. A chunk runs for one
 * pass, after which global reads back a string global and expect_outcome checks both captures.
 */
#include "globe_scripts.h"

#include "coro/task_error.h"
#include "frontend/scriptable/window/devastation_module.h"
#include "frontend/scriptable/window/overlays_module.h"
#include "frontend/scriptable/window/sky_module.h"
#include "shaders/detail/state.h"

#include <OGRE/OgreMeshManager.h>
#include <OGRE/OgreRoot.h>
#include <OGRE/OgreSceneManager.h>


namespace {

const char* const plane_mesh = "test/atmosphere_plane";

} // namespace

void GlobeMaterialsSuite::SetUpTestSuite()
{
    globe_materials::make_all();
    // The mesh stays in the mesh manager between suites, so it is created only when absent.
    if (!Ogre::MeshManager::getSingleton().resourceExists(plane_mesh, Ogre::RGN_DEFAULT))
        Ogre::MeshManager::getSingleton().createPlane(plane_mesh, Ogre::RGN_DEFAULT,
                                                      Ogre::Plane(Ogre::Vector3::UNIT_Z, 0), 1, 1);
}

GlobeScripts::GlobeScripts() : scene(Ogre::Root::getSingleton().createSceneManager("DefaultSceneManager"))
{
    shaders::detail::reset();
    scene->createEntity("globe/atmosphere", plane_mesh);
    sched.signal_error.connect(sigc::ptr_fun(&task_error));
    sched.register_module(luaopen_devastation);
    sched.register_module(luaopen_overlays);
    sched.register_module([this](lua_State* L) { luaopen_sky(L, globe_sky, scene); });
}

GlobeScripts::~GlobeScripts()
{
    Ogre::Root::getSingleton().destroySceneManager(scene);
}

void GlobeScripts::run(const std::string& source)
{
    sched.new_task(source, "test");
    sched.iter();
}

std::string GlobeScripts::global(const char* name)
{
    lua_State* L = sched.state();
    lua_getglobal(L, name);
    const std::string text = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    return text;
}

void GlobeScripts::expect_outcome(const char* error, const char* warning) const
{
    const std::string errors = err.text();
    if (error)
        EXPECT_NE(std::string::npos, errors.find(std::string(error) + "\n")) << errors;
    else
        EXPECT_EQ("", errors);
    const std::string warnings = log.text();
    if (warning) {
        // Each warning line carries ")\t" before its message, and the trailing newline makes the
        // warning the whole remainder of its line.
        EXPECT_NE(std::string::npos, warnings.find(std::string(")\t") + warning + "\n")) << warnings;
        EXPECT_EQ(1u, count_of(warnings, "\n")) << warnings;
    } else {
        EXPECT_EQ("", warnings);
    }
}
