#include "lua_emissions/detail/load_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace lua_emissions::detail {

namespace {

// The whole file, or the failed step ("open" or "read") with errno set.
const char* read_all(const char* path, std::string& text)
{
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return "open";
    char chunk[4096];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        text.append(chunk, got);
    const bool read = !std::ferror(file);
    const int error = errno;
    std::fclose(file);
    errno = error;
    return read ? nullptr : "read";
}

} // namespace

int load_text_file(lua_State* L, const char* path)
{
    std::string text;
    if (const char* failed = read_all(path, text)) {
        lua_pushfstring(L, "cannot %s %s: %s", failed, path, std::strerror(errno));
        return LUA_ERRFILE;
    }
    // As the file loader: a "#" first line is skipped, its newline kept;
    // the chunk proper begins after it.
    std::size_t start = 0;
    std::size_t body = 0;
    if (!text.empty() && text[0] == '#') {
        start = std::min(text.find('\n'), text.size());
        body = start + 1;
    }
    if (body < text.size() && text[body] == LUA_SIGNATURE[0]) {
        lua_pushfstring(L, "cannot load %s: precompiled chunks are refused", path);
        return LUA_ERRSYNTAX;
    }
    const std::string chunkname = std::string("@") + path;
    return luaL_loadbuffer(L, text.data() + start, text.size() - start, chunkname.c_str());
}

} // namespace lua_emissions::detail
