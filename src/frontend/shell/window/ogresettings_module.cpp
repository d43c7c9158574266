#include "frontend/shell/window/ogresettings_module.h"

#include "core/logging.h"
#include "luaR/bound_module.h"
#include "luaR/lua_params.h"
#include "frontend/shell/window/ogre_config.h"
#include "os/render_config.h"

#include <OGRE/OgreRenderSystem.h>
#include <OGRE/OgreRoot.h>

#include <exception>
#include <string>

namespace ogresettings {
namespace {

// The root whose render system the functions configure, which each of them
// carries.
constexpr auto root = luaR::upvalue<Ogre::Root, 1>;

int get_option(lua_State* L, const std::string& name)
{
    Ogre::RenderSystem* system = root(L).getRenderSystem();
    if (!system)
        return 0;
    const Ogre::ConfigOptionMap& options = system->getConfigOptions();
    const auto option = options.find(name);
    if (option == options.end())
        return 0;
    lua_newtable(L);
    int index = 1;
    for (const Ogre::String& value : option->second.possibleValues) {
        lua_pushlstring(L, value.data(), value.size());
        lua_rawseti(L, -2, index++);
    }
    const Ogre::String& current = option->second.currentValue;
    lua_pushlstring(L, current.data(), current.size());
    lua_setfield(L, -2, "current");
    return 1;
}

int set_option(lua_State* L, const std::string& name)
{
    Ogre::RenderSystem* system = root(L).getRenderSystem();
    if (!system)
        return 0;
    // The topmost argument; without any, the first one is reported missing.
    const std::string value = luaR::checked_string(L, lua_gettop(L) > 0 ? -1 : 1);
    // What ogre.cfg could not give back is refused, as the settings refuse it.
    if (const char* reason = config_value_refusal(system->getName(), system->getConfigOptions(), name, value)) {
        VRDN_WARNING << "Refused a value " << reason << " for option: " << name << ": " << logging::excerpt(value);
        return 0;
    }
    system->setConfigOption(name, value);
    return 0;
}

// Each getter returns a table of the option's possible values at 1, 2, ...
// and its current value under "current"; nil without the option.
int get_resolution(lua_State* L)
{
    return get_option(L, os::get_config_resolution_string());
}

int get_fsaa(lua_State* L)
{
    return get_option(L, "FSAA");
}

int get_fullscreen(lua_State* L)
{
    return get_option(L, os::get_config_fullscreen_string());
}

// Each setter stores its argument's text (a string or a number) as the
// option's value, unchecked against the option's possible values (a bad
// value is caught by the next start's check); only a value that ogre.cfg
// could not give back is refused, with a warning.
int set_resolution(lua_State* L)
{
    return set_option(L, os::get_config_resolution_string());
}

int set_fsaa(lua_State* L)
{
    return set_option(L, "FSAA");
}

int set_fullscreen(lua_State* L)
{
    return set_option(L, os::get_config_fullscreen_string());
}

// Writes the configuration file; a failure is a warning line only.
int save(lua_State* L)
{
    try {
        root(L).saveConfig();
    } catch (const std::exception& e) {
        VRDN_WARNING << "Exception thrown whilst saving: " << e;
    }
    return 0;
}

const luaR::reg functions[] = {
    luaR::reg::of<get_resolution>("getresolution"),
    luaR::reg::of<get_fsaa>("getfsaa"),
    luaR::reg::of<get_fullscreen>("getfullscreen"),
    luaR::reg::of<set_resolution>("setresolution"),
    luaR::reg::of<set_fsaa>("setfsaa"),
    luaR::reg::of<set_fullscreen>("setfullscreen"),
    luaR::reg::of<save>("save"),
};

} // namespace
} // namespace ogresettings

int luaopen_ogresettings(lua_State* L, Ogre::Root& root)
{
    luaR::open_bound_module(L, "ogresettings", ogresettings::functions, {&root});
    return 0;
}
