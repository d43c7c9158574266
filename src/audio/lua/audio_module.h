#ifndef VRDN_AUDIO_LUA_AUDIO_MODULE_H
#define VRDN_AUDIO_LUA_AUDIO_MODULE_H

struct lua_State;

// Registers the global table "audio" (also a loaded module) and starts the
// sound library, loading every sound file. A sound folder that cannot be
// walked throws its file-system error to the caller. Returns 0.
int luaopen_audio(lua_State* L);

#endif
