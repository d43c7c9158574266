#include "globe_scripts.h"

#include "frontend/coro/task_error.h"
#include "frontend/scriptable/window/devastation_module.h"
#include "frontend/scriptable/window/overlays_module.h"
#include "shaders/detail/state.h"
#include "support/gl_window.h"
#include "support/quiet_root.h"


std::unique_ptr<QuietRoot> GlobeMaterialsSuite::own_root;

void GlobeMaterialsSuite::SetUpTestSuite()
{
    if (!Ogre::Root::getSingletonPtr()) {
        own_root = std::make_unique<QuietRoot>();
        open_gl_window(own_root->get(), "globe scripts test", 64, 64);
    }
    globe_materials::make_all();
}

void GlobeMaterialsSuite::TearDownTestSuite()
{
    own_root.reset();
}

GlobeScripts::GlobeScripts()
{
    shaders::detail::reset();
    sched.signal_error.connect(sigc::ptr_fun(&task_error));
    sched.register_module(luaopen_devastation);
    sched.register_module(luaopen_overlays);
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
