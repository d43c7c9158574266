/*
 * Loads a Lua source file as a chunk on the stack. The file is read whole and a leading "#" line
 * is skipped, but its newline is kept so later line numbers still match the file. A precompiled
 * chunk is refused, and the rest goes to luaL_loadbuffer under the chunk name "@path".
 */
#include "lua_emissions/detail/load_text.h"

#include "core/logging.h"
#include "os/read_file.h"

#include <algorithm>
#include <string>

namespace lua_emissions::detail {

int load_text_file(lua_State* L, const char* path)
{
    std::string text;
    if (const os::file_read got = os::read_file(path, text); !got) {
        lua_pushfstring(L, "cannot open %s: %s", logging::bounded(path).c_str(), got.problem.message().c_str());
        return LUA_ERRFILE;
    }
    // As the file loader: a "#" first line is skipped, its newline kept;
    // the chunk proper begins after it.
    std::size_t start = 0;
    std::size_t body = 0;
    if (!text.empty() && text[0] == '#') {
        // find gives npos when the file has no newline; min clamps start to the size, so body then
        // lies past the end and the signature test below is skipped.
        start = std::min(text.find('\n'), text.size());
        body = start + 1;
    }
    if (body < text.size() && text[body] == LUA_SIGNATURE[0]) {
        lua_pushfstring(L, "cannot load %s: precompiled chunks are refused", logging::bounded(path).c_str());
        return LUA_ERRSYNTAX;
    }
    const std::string chunkname = std::string("@") + path;
    return luaL_loadbuffer(L, text.data() + start, text.size() - start, chunkname.c_str());
}

} // namespace lua_emissions::detail
