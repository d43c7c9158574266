-- The achievements_lua table and the announcer as scripts see them in
-- vrdn-script, which builds the store on achievements.cfg of the data folder
-- and lets it announce after every pass.
assert(achievements_lua == package.loaded.achievements_lua)

-- The name is the last argument; a number counts as its text.
achievements_lua.register_achievement("ignored", "last")
achievements_lua.register_achievement(7)
assert(not achievements_lua.is_unlocked("last"))
assert(not achievements_lua.is_unlocked("ignored"))

-- Every function refuses a call without a name, or with a name of another type.
local function refused(name, call, got)
  local ok, message = pcall(call)
  local expected = "bad argument #-1 to '" .. name .. "' (string expected, got " .. got .. ")"
  assert(not ok and message:find(expected, 1, true), message)
end
refused("register_achievement", function() achievements_lua.register_achievement() end, "no value")
refused("trigger_achievement", function() achievements_lua.trigger_achievement() end, "no value")
refused("is_unlocked", function() achievements_lua.is_unlocked() end, "no value")
refused("register_achievement", function() achievements_lua.register_achievement("x", {}) end, "table")

-- Triggered names are announced one per frame, to the tasks waiting then.
local announcer = dulo.get_achievement_manager_handle()
local description = dulo.describe(announcer)
assert(description.handle == announcer and description.name == "Achievement Manager Waitable")
achievements_lua.trigger_achievement("7")
achievements_lua.trigger_achievement("ignored", "last")
achievements_lua.trigger_achievement("never registered")
local heard = {}
for i = 1, 2 do
  local events = dulo.wait_on2(announcer)
  assert(#events == 1 and events[1].handle == announcer, #events)
  heard[i] = events[1].signal
end
assert(table.concat(heard, ",") == "7,last", table.concat(heard, ","))
assert(achievements_lua.is_unlocked(7) and achievements_lua.is_unlocked("last"))

-- Each announcement saved the registered names.
local file = assert(io.open(os.getenv("XDG_DATA_HOME") .. "/vrdn/achievements.cfg", "rb"))
local text = file:read("*a")
file:close()
assert(text == "7=1\nlast=1\n", text)
