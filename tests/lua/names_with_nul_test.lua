-- Every name a script hands the engine, in every module vrdn-script opens,
-- is read with all its bytes: NAME .. "\0x" is what NAME .. "x" is, a name
-- that matches nothing (refused with the same error, naming the value
-- whole, or answered the same), never NAME, which the part before the NUL
-- names. A long name is named once, bounded once. The names the engine
-- gives back come back with all their bytes.

dofile("../support/outcomes.lua")

local emissions = require "emissions"

local game = emissions.new_history("demo", "Player", "Dr")
local region = game:g_regions()[1]

-- What a call answers or raises, as text.
local function outcome(call, name)
  return dump{ pcall(call, name) }
end

-- The state of the game that an order could change.
local function state()
  return dump{ game:slot_info(region), game:finances(), game:r_abandoned(region), game:r_threat(region) }
end

-- Orders under the region's own name give each order something to act on.
game:recruit_agent(region, 1, "Ann")
game:recruit_agent(region, 2, "Bob")
game:play_policy(region, 2, 3)
game:process(1)

-- A card to which the region's attitude is not an unknown region's (0), so
-- that the name read up to its NUL would show.
local liked
for id in pairs(emissions.cards) do
  if game:policy_attitude(region, id) ~= game:policy_attitude("nowhere", id) then liked = id break end
end
assert(liked, "no card that " .. region .. " likes or dislikes")

-- Each case: what it is, a call of one name, and the name the call knows.
-- An order answers the state it leaves.
local function order(call)
  return function(name) call(name) return state() end
end
local lookups = {
  { "r_population of turn 1", function(name) return game:r_population(1, name) end, region },
  { "slot_info", function(name) return game:slot_info(name) end, region },
  { "preview", function(name) return game:preview(1, name) end, region },
  { "policy_attitude", function(name) return game:policy_attitude(name, liked) end, region },
  { "recruit_agent", order(function(name) game:recruit_agent(name, 3, "Cid") end), region },
  { "unrecruit_agent", order(function(name) game:unrecruit_agent(name, 1) end), region },
  { "play_policy", order(function(name) game:play_policy(name, 1, 3) end), region },
  { "cancel_policy", order(function(name) game:cancel_policy(name, 2) end), region },
  { "pause_policy", order(function(name) game:pause_policy(name, 2) end), region },
  { "unpause_policy", order(function(name) game:unpause_policy(name, 2) end), region },
}
-- Every region accessor of the game's method table, r_abandon and r_tags among them.
for method, call in pairs(getmetatable(game).__index) do
  if method:find("^r_") then
    lookups[#lookups + 1] = { method, function(name) return call(game, name) end, region }
  end
end
assert(#lookups > 600, #lookups)

local cases = {
  { "g_tags namespace", function(name) return game:g_tags(name) end, "demo" },
  { "r_tags namespace", function(name) return game:r_tags(region, name) end, "hot" },
  { "require", function(name) return require(name) end, "emissions" },
  { "settings.get", function(name) return settings.get(name) end, "music" },
  { "settings.set", function(name) settings.set(name, "0.125") return settings.get("music") end, "music" },
  { "audio.playSound", function(name) return audio.playSound(name) end, "chime" },
  { "audio.playSound of a list", function(name) return audio.playSound{ name } end, "chime" },
  { "audio.playMusic", function(name) return audio.playMusic(name) end, "theme_loop" },
  { "audio.playMusic of a list", function(name) return audio.playMusic{ name } end, "theme_loop" },
}

-- The unknown name's outcome, with the one name for the other.
local function check(what, call, name)
  local unknown, nul = name .. "x", name .. "\0x"
  local expected = replaced(outcome(call, unknown), unknown, nul)
  local got = outcome(call, nul)
  assert(got == expected, what .. ": " .. got .. " where " .. expected)
end

local before = state()
for _, case in ipairs(lookups) do check(case[1], case[2], case[3]) end
for _, case in ipairs(cases) do check(case[1], case[2], case[3]) end
assert(state() == before, "an order under a name with a NUL changed " .. region)

-- A long name is named once, bounded once, in every lookup's error: as
-- "nowhere" is named, with its start, its end and its one length.
local long = string.rep("A", 3000)
local bounded = string.rep("A", 128) .. "\226\128\166" .. string.rep("A", 128) .. " (3000 bytes)"
for _, case in ipairs(lookups) do
  local what, call = case[1], case[2]
  local expected = replaced(outcome(call, "nowhere"), "nowhere", bounded)
  local got = outcome(call, long)
  assert(got == expected, what .. ": " .. got .. " where " .. expected)
end

-- The names a script gives come back with all their bytes: an agent's,
-- before and after the turn that recruits it, in the slot's history too.
game:recruit_agent(region, 3, "A\0B")
assert(game:slot_info(region)[3].future_agent == "A\0B")
game:process(1)
assert(game:slot_info(region)[3].agent.name == "A\0B")
local recruited
for _, entry in ipairs(game:r_slot_history(region)[3]) do
  if entry[1] == "recruited" then recruited = entry[2] end
end
assert(recruited == "A\0B", recruited)
local named = emissions.new_history("demo", "Player\0x", "Dr\0y")
assert(named:player_name() == "Player\0x" and named:honorific() == "Dr\0y")
assert(package.loaded["emissions\0x"] == nil)

-- Achievements: under a name with a NUL nothing happens to the name before
-- it; the name itself is one of its own, announced whole. What the store
-- announced comes one name a frame, the marker last.
local store = achievements_lua
local announcer = dulo.get_achievement_manager_handle()
for _, name in ipairs{ "medal", "marker" } do store.register_achievement(name) end
store.register_achievement("later\0x")
store.register_achievement("n\0m")
for _, name in ipairs{ "medal\0x", "later", "n\0m", "marker" } do store.trigger_achievement(name) end
local heard = {}
repeat
  local events = dulo.wait_on2(announcer)
  heard[#heard + 1] = events[1].signal
until heard[#heard] == "marker"
assert(#heard == 2 and heard[1] == "n\0m", dump(heard))
assert(store.is_unlocked("n\0m") and not store.is_unlocked("n"))
assert(not store.is_unlocked("medal") and not store.is_unlocked("medal\0x"))

-- Save and mission names with a NUL are refused before any file is
-- touched, named whole.
for _, refused in ipairs{ { pcall(emissions.load_history, "a\0b.vrsav") },
                          { pcall(emissions.delete_history, "a\0b.vrsav") },
                          { pcall(emissions.save_history, game, "a\0b.vrsav") } } do
  assert(not refused[1] and refused[2] == "save name is not a plain file name: a\0b.vrsav", refused[2])
end
local ok, message = pcall(emissions.new_history, "demo\0x", "Player", "Dr")
assert(not ok and message == "mission name outside the scripts folder: demo\0x", message)
