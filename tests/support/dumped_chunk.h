#ifndef VRDN_TESTS_SUPPORT_DUMPED_CHUNK_H
#define VRDN_TESTS_SUPPORT_DUMPED_CHUNK_H

#include <lua.hpp>

#include <cstddef>
#include <string>

// The Lua function on top of L's stack precompiled, as string.dump gives it
// and as the build of the game's archive stores a chunk.
inline std::string dumped_chunk(lua_State* L)
{
    std::string chunk;
    lua_dump(
        L,
        [](lua_State*, const void* part, std::size_t size, void* out) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(part), size);
            return 0;
        },
        &chunk);
    return chunk;
}

#endif
