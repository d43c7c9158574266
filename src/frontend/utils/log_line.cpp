#include "core/logging.h"
#include "luaR/lua_params.h"
#include "frontend/utils/detail/utils_functions.h"

#include <lua.hpp>

#include <iostream>
#include <string_view>

namespace utils {

int log_line(lua_State* L, int level)
{
    if (level > 0)
        return 0;

    // The names and texts of the script are outside text to the line.
    logging::line text;
    text << "logging::";
    lua_Debug frame;
    // The name this function was called by; a name Lua does not know is nothing.
    if (lua_getstack(L, 0, &frame)) {
        lua_getinfo(L, "n", &frame);
        text << (frame.name ? frame.name : "");
    } else {
        text << "<level?>";
    }
    text << " ";
    // Where it was called from: "<file>:<line>(<function>)" and a tab.
    if (lua_getstack(L, 1, &frame)) {
        lua_getinfo(L, "Snl", &frame);
        text << logging::base_name(frame.short_src) << ":" << frame.currentline << "("
             << (frame.name ? frame.name : "") << ")\t";
    }
    // The arguments up to the first nil; those without a text form are nothing.
    const int count = lua_gettop(L);
    for (int i = 1; i <= count && !lua_isnil(L, i); ++i) {
        if (i > 1)
            text << " ";
        if (lua_isstring(L, i))
            text << luaR::string_at(L, i);
    }
    logging::write_line(std::clog, text);
    return 0;
}

} // namespace utils
