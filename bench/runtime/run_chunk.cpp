// The small main that runs a Lua file on a bare runtime, with the standard
// libraries and nothing of the engine: the same file is linked against the
// runtime in the tree and against the release as first imported, so that
// against_release.sh compares the two by their instruction counts alone.
// run_chunk FILE [ARG...]: the file's chunk gets the ARGs as its `...'.
#include <lua.hpp>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [ARG...]\n", argv[0]);
        return 2;
    }
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    int status = luaL_loadfile(L, argv[1]);
    if (status == 0) {
        for (int i = 2; i < argc; ++i)
            lua_pushstring(L, argv[i]);
        status = lua_pcall(L, argc - 2, 0, 0);
    }
    if (status != 0)
        std::fprintf(stderr, "%s: %s\n", argv[0], lua_tostring(L, -1));
    lua_close(L);
    return status == 0 ? 0 : 1;
}
