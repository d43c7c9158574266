-- A name that a script hands the engine is read with all its bytes: a
-- region's name followed by a NUL and more names no region, as "nowhere"
-- names none, and an engine error that repeats it keeps every byte.

local emissions = require "emissions"

local game = emissions.new_history("demo", "Player", "Dr")
local region = game:g_regions()[1]
local ghost = region .. "\0x"

-- `text` with each `old` replaced by `new`, all plain bytes.
local function replaced(text, old, new)
  local out, from = {}, 1
  while true do
    local at = text:find(old, from, true)
    if not at then break end
    out[#out + 1] = text:sub(from, at - 1) .. new
    from = at + #old
  end
  out[#out + 1] = text:sub(from)
  return table.concat(out)
end

-- A value as text, tables by their sorted keys, so that two states compare.
local function dump(value)
  if type(value) ~= "table" then return type(value) .. ":" .. tostring(value) end
  local keys = {}
  for k in pairs(value) do keys[#keys + 1] = k end
  table.sort(keys, function(a, b) return tostring(a) < tostring(b) end)
  local out = {}
  for _, k in ipairs(keys) do out[#out + 1] = tostring(k) .. "=" .. dump(value[k]) end
  return "{" .. table.concat(out, ",") .. "}"
end

-- Lookups: the name with a NUL fails as "nowhere" fails, and the message
-- names it whole.
local lookups = {
  { "r_population", function(name) return game:r_population(name) end },
  { "r_support of turn 1", function(name) return game:r_support(1, name) end },
  { "r_tags", function(name) return game:r_tags(name) end },
  { "r_abandoned", function(name) return game:r_abandoned(name) end },
  { "slot_info", function(name) return game:slot_info(name) end },
  { "preview", function(name) return game:preview(1, name) end },
  { "policy_attitude", function(name) return game:policy_attitude(name, 1) end },
}
for _, case in ipairs(lookups) do
  local what, call = case[1], case[2]
  local ok_nowhere, nowhere = pcall(call, "nowhere")
  local ok_ghost, message = pcall(call, ghost)
  assert(ok_ghost == ok_nowhere, what)
  if ok_ghost then
    assert(dump(message) == dump(nowhere), what .. ": " .. dump(message))
  else
    assert(message == replaced(nowhere, "nowhere", ghost), what .. ": " .. message)
  end
end

-- Orders under the name with a NUL leave the region as they find it, after
-- orders under its own name have given each order something to act on.
game:recruit_agent(region, 1, "Ann")
game:recruit_agent(region, 2, "Bob")
game:play_policy(region, 2, 3)
game:process(1)
local function state()
  return dump{ game:slot_info(region), game:finances(), game:r_abandoned(region), game:r_threat(region) }
end
local before = state()
for _, order in ipairs{
  function() game:recruit_agent(ghost, 3, "Cid") end,
  function() game:unrecruit_agent(ghost, 1) end,
  function() game:play_policy(ghost, 1, 3) end,
  function() game:cancel_policy(ghost, 1) end,
  function() game:cancel_policy(ghost, 2) end,
  function() game:pause_policy(ghost, 2) end,
  function() game:unpause_policy(ghost, 2) end,
  function() game:r_abandon(ghost) end,
} do
  pcall(order)
  assert(state() == before, "an order under " .. ghost .. " changed " .. region)
end

-- Tags: a namespace or tag name with a NUL names none.
assert(next(game:r_tags(region, "tech\0x")) == nil)
assert(next(game:g_tags("tech\0x")) == nil)
for name in pairs(game:g_tags("tech")) do
  assert(game:g_tags("tech", name .. "\0x") == 0, name)
  assert(game:r_tags(region, "tech", name .. "\0x") == 0, name)
end

-- An agent's and a player's names come back with all their bytes.
game:recruit_agent(region, 3, "Cid\0x")
assert(game:slot_info(region)[3].future_agent == "Cid\0x")
local named = emissions.new_history("demo", "Player\0x", "Dr\0y")
assert(named:player_name() == "Player\0x" and named:honorific() == "Dr\0y")

-- Save and mission names with a NUL are refused, named whole.
local ok, message = pcall(emissions.save_history, game, "a\0b.vrsav")
assert(not ok and message == "save name is not a plain file name: a\0b.vrsav", message)
ok, message = pcall(emissions.new_history, "demo\0x", "Player", "Dr")
assert(not ok and message == "mission name outside the scripts folder: demo\0x", message)
