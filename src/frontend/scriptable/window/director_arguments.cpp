/*
 * Reads the director's arguments from the Lua stack. A camera is named by the string at index 1,
 * an offset comes from a sequence table of numbers, and element() picks one number of that
 * sequence, defaulting to 0.
 */
#include "frontend/scriptable/window/detail/director_arguments.h"

#include "core/logging.h"
#include "luaR/lua_params.h"

#include <OGRE/OgreSceneManager.h>

namespace Scriptable::detail {

namespace {

// The name of a camera at `index`: a Lua string only, all its bytes.
std::string get_name(lua_State* L, int index)
{
    luaR::check_type(L, index, LUA_TSTRING, "bad handle value?");
    return luaR::checked_string(L, index);
}

} // namespace

Ogre::Camera& get_camera(lua_State* L, Ogre::SceneManager& scene)
{
    const std::string name = get_name(L, 1);
    if (!scene.hasCamera(name))
        luaR::error(L, "No camera called [" + logging::bounded(name) + "] was found");
    return *scene.getCamera(name);
}

std::vector<double> get_vector(lua_State* L, int index)
{
    std::vector<double> numbers;
    if (lua_isnoneornil(L, index))
        return numbers;
    luaR::check_type(L, index, LUA_TTABLE, "Not a table!");
    // The sequence ends at its first nil, so {1, nil, 3} gives just {1}; a non-number before that
    // raises "bad position value?".
    for (int n = 1;; ++n) {
        lua_rawgeti(L, index, n);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            return numbers;
        }
        luaR::check_type(L, -1, LUA_TNUMBER, "bad position value?");
        numbers.push_back(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
}

double element(lua_State* L, const std::vector<double>& vector, std::size_t n, const char* subject)
{
    // An element past the end reads as 0 and is not checked. For example, {5} read as x, y, z
    // gives (5, 0, 0).
    return n < vector.size() ? luaR::finite(L, vector[n], subject) : 0.0;
}

} // namespace Scriptable::detail
