-- A script reaches the registry (debug.getregistry) and may drop or replace
-- anything there, as Lua allows; what the engine keeps for itself is not
-- there. So while tasks wait in their calls and a game is under way, each
-- change below leaves tasks, the calls, finalisers and games going on as
-- before: the waiting tasks wake with their results, the calls answer, and
-- nothing is read after it was freed. The changes come from the least to
-- the most: later ones find what earlier ones left.
dofile("../support/finalisable.lua")
local emissions = require "emissions"
local registry = debug.getregistry()

-- Replaces each value by one of another kind; no table by a table, so that
-- the metatables that luaL_newmetatable finds are made anew.
local others = {
  thread = "text", string = coroutine.create(function() end), ["function"] = function() hijacked = true end,
  userdata = 1, number = newproxy(), table = 2, boolean = 3,
}

local changes = {
  {"threads dropped", function()
    for k, v in pairs(registry) do if type(v) == "thread" then registry[k] = nil end end
  end},
  {"everything but the tables dropped", function()
    for k, v in pairs(registry) do if type(v) ~= "table" then registry[k] = nil end end
  end},
  {"values of other kinds", function()
    for k, v in pairs(registry) do registry[k] = others[type(v)] end
  end},
  {"everything dropped", function()
    for k in pairs(registry) do registry[k] = nil end
  end},
}

-- Tasks waiting in "wait_on2" on a timer, in "delay" and in "wait" for the
-- first; a game made and played; then the change and the collector.
local function change_while_waiting(change)
  local timer = dulo.create_timer(0)
  local events
  local waiter = dulo.new_task(function() events = dulo.wait_on2(timer) end)
  local slept = false
  dulo.new_task(function() dulo.delay(0) slept = true end)
  local followed = false
  dulo.new_task(function() dulo.wait(waiter) followed = true end)
  local game = emissions.new_history("demo", "Player", "Dr")
  game:process(1)
  dulo.yield()
  change()
  collectgarbage()
  collectgarbage()
  return {timer = timer, game = game, events = function() return events end, slept = function() return slept end,
          followed = function() return followed end}
end

for _, case in ipairs(changes) do
  local name = case[1]
  local finalised = 0
  for _ = 1, 20 do finalisable(function() finalised = finalised + 1 end) end
  local waiting = change_while_waiting(case[2])

  for _ = 1, 100 do
    if waiting.followed() and waiting.slept() then break end
    dulo.yield()
  end
  assert(waiting.slept() and waiting.followed(), name .. ": the waiting tasks did not wake")
  local events = waiting.events()
  assert(#events == 1 and events[1].handle == waiting.timer and events[1].signal == "finished", name)
  local description = dulo.describe(waiting.timer)
  assert(description.handle == waiting.timer and description.name == "timer", name)
  dulo.destroy(waiting.timer)
  local child = dulo.new_task(function() dulo.yield() end)
  assert(dulo.gettid() ~= child, name)
  dulo.wait(child)

  -- The game goes on, a new one is made and a game is saved and loaded.
  local game = waiting.game
  game:process(1)
  local other = emissions.new_history("demo", "Player", "Dr")
  other:process(1)
  other:process(1)
  assert(other:turn() == game:turn() and other:g_year() == game:g_year(), name)
  emissions.save_history(game, "changed.vrsav")
  assert(emissions.load_history("changed.vrsav"):turn() == game:turn(), name)

  collectgarbage()
  assert(finalised == 20, name .. ": " .. finalised .. " finalisers ran")
  assert(hijacked == nil, name .. ": a script's function ran as the engine's")
end

-- What Lua's own libraries keep there is gone with the rest: `require`,
-- with no table of the modules loaded, refuses with a Lua error.
assert(not pcall(require, "emissions"), "require ran with no table of loaded modules")

-- The games' metatable stays in the registry, where Lua's libraries keep
-- theirs: a game made while a table of the script's own is there has that
-- table for its metatable and none of the methods, yet the module's
-- functions still take it for a game.
local methods = getmetatable(emissions.new_history("demo", "Player", "Dr"))
registry["emissions.history"] = {__gc = methods.__gc}
local bare = emissions.new_history("demo", "Player", "Dr")
local ok, message = pcall(function() return bare:turn() end)
assert(not ok and message:find("attempt to index", 1, true), message)
emissions.save_history(bare, "bare.vrsav")
local foreign = registry["emissions.history"]
assert(getmetatable(emissions.load_history("bare.vrsav")) == foreign)
registry["emissions.history"] = methods
assert(emissions.load_history("bare.vrsav"):turn() == 1)
