-- Engine calls while a script finaliser, armed for every collection, changes
-- what they read: it plays a turn, ends the game by hand or replaces a
-- setting. Every call gives a result that was once true, or a Lua error, and
-- the program goes on.
dofile("../support/finalisable.lua")
local emissions = require "emissions"

-- The finaliser runs `action` once, after passing over `skip` runs.
local action, skip
local function arm()
  finalisable(function()
    arm()
    if action and skip > 0 then
      skip = skip - 1
    elseif action then
      local run = action
      action = nil
      run()
    end
  end)
end
collectgarbage("setpause", 0); collectgarbage("setstepmul", 1000000); collectgarbage("collect")
arm()

local function count(t)
  local n = 0
  for _ in pairs(t) do n = n + 1 end
  return n
end

-- Runs `call` twelve times, each with `make_action()` armed for the first,
-- second or third collection (with the collector as set above, allocation)
-- from then on; `check` judges each result (pcall's status and values).
local function rounds(name, make_action, call, check)
  for round = 1, 12 do
    action, skip = make_action(), round % 3
    check(round, pcall(call))
    action = nil
  end
  print("ok: " .. name)
end

local game = emissions.new_history("demo", "Player", "Dr")
local regions = game:g_regions()
local region = regions[1]

-- (engine function, finaliser action, check of each result)
local cases = {
  {"finances while a turn is played",
   function() return function() game:process(1) end end,
   function() return game:finances() end,
   function(round, ok, f) assert(ok and count(f.income) == #regions, "income of round " .. round) end},
  {"g_regions while a turn is played",
   function() return function() game:process(1) end end,
   function() return game:g_regions() end,
   function(round, ok, list) assert(ok and #list == #regions, "regions of round " .. round) end},
  {"g_tags while a turn is played",
   function() return function() game:process(1) end end,
   function() return game:g_tags() end,
   function(round, ok, tags) assert(ok and type(tags) == "table", "tags of round " .. round) end},
  {"slot_info while a turn is played",
   function() return function() game:process(1) end end,
   function() return game:slot_info(region) end,
   function(round, ok, slots) assert(ok and #slots == 6, "slots of round " .. round) end},
}
for _, case in ipairs(cases) do rounds(unpack(case)) end

-- A game finalised by hand during its own methods: each ends, with a result
-- or a Lua error, and afterwards every method is refused.
local arguments = {finances = {}, g_regions = {}, preview = {1, region}, slot_info = {region}, g_tags = {}}
for method, args in pairs(arguments) do
  local doomed = emissions.new_history("demo", "Player", "Dr")
  local call = doomed[method]
  action, skip = function() doomed.__gc(doomed) end, 1
  pcall(call, doomed, unpack(args))
  collectgarbage("collect")
  assert(action == nil, "the finaliser ran")
  local ok = pcall(function() return doomed:turn() end)
  assert(not ok, "a finalised game refuses " .. method)
end
print("ok: a game finalised by hand")

-- A setting read while the finaliser replaces it with a longer value: the
-- text is the old value or the new one, one letter throughout.
local letters = {"B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M"}
settings.set("scores", string.rep("A", 1000))
rounds("settings.get while the value is replaced",
  function()
    local letter = table.remove(letters, 1)
    return function() settings.set("scores", string.rep(letter, 3000)) end
  end,
  function() return settings.get("scores") end,
  function(round, ok, text)
    assert(ok and (#text == 1000 or #text == 3000) and text == string.rep(text:sub(1, 1), #text), "setting of round " .. round)
  end)
