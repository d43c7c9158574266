#ifndef VRDN_FRONTEND_SHELL_SETTINGS_MODULE_H
#define VRDN_FRONTEND_SHELL_SETTINGS_MODULE_H

struct lua_State;

// Registers the module table "settings" (also as a loaded module) over the
// player's settings (settings.h): settings.get(key) gives a key's value,
// settings.set(key, value) changes a key that exists, settings.load() reads
// the file again and settings.save() writes it. Leaves the stack as it was.
int luaopen_settings(lua_State* L);

#endif
