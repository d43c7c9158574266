-- The readers that a data file's script is given (the mission's globe,
-- region and emissions, the policies file's card, dealer and version), kept
-- past the file by a call hook or by a finaliser that runs while it is read.
-- Once the game or the module has been made, every call of a kept reader is
-- a Lua error, and the program goes on.
dofile("../support/finalisable.lua")

-- Every reader kept. When the script ends, a finaliser older than all of
-- them calls each: the readers' own finalisers have run by then (the newer
-- go first), as the state closes at the latest.
local all_kept = {}
local closing = newproxy(true)
getmetatable(closing).__gc = function()
  for reader in pairs(all_kept) do
    local ok = pcall(reader, {})
    assert(not ok)
  end
end

-- The readers of the data file being read, by name, taken from the stack
-- of whatever runs during it: the file's chunk is the Lua function whose
-- environment is not the globals.
local kept
local function keep()
  for level = 2, math.huge do
    local info = debug.getinfo(level, "fS")
    if not info then return end
    local env = getfenv(info.func)
    if info.what ~= "C" and env ~= _G then
      for name, reader in pairs(env) do
        kept[name] = reader
        all_kept[reader] = true
      end
    end
  end
end

-- Each way of keeping: starts keeping and returns what stops it; whether
-- it makes the file fail.
local finaliser_armed = false
local function arm()
  finalisable(function()
    if finaliser_armed then
      keep()
      arm()
    end
  end)
end
local keepers = {
  {how = "call hook", fails = false, start = function()
    debug.sethook(keep, "c")
    return function() debug.sethook() end
  end},
  {how = "call hook that stops the file", fails = true, start = function()
    local stopped = false
    debug.sethook(function()
      keep()
      if next(kept) and not stopped then
        stopped = true
        error("stopped by the hook")
      end
    end, "c")
    return function() debug.sethook() end
  end},
  {how = "finaliser", fails = false, start = function()
    finaliser_armed = true
    collectgarbage("setpause", 0); collectgarbage("setstepmul", 1000000); collectgarbage("collect")
    arm()
    return function()
      finaliser_armed = false
      collectgarbage("setpause", 200); collectgarbage("setstepmul", 200)
    end
  end},
}

-- Each data file: what reading it makes, how to read it again, an argument
-- each of its readers takes while the file is read, and the check that what
-- it made is as the file wrote it.
local emissions
local files = {
  {made = "module",
   read = function()
     package.loaded.emissions = nil
     emissions = require "emissions"
     return emissions
   end,
   readers = {card = {id = 999}, dealer = {id = 999}, version = "kept"},
   holds = function(module) return module.version == "demo-1" and module.cards[1] ~= nil end},
  {made = "game",
   read = function() return emissions.new_history("demo", "Player", "Dr") end,
   readers = {globe = {attr = {score = 1}, start_year = 2000}, region = {id = "kept"}, emissions = {1, 2, 3}},
   holds = function(game)
     local plain = emissions.new_history("demo", "Player", "Dr")
     return #game:g_historical_emissions() == #plain:g_historical_emissions() and game:g_score() == plain:g_score()
   end},
}

-- Calls every reader of `readers` that `file` gave: each call a Lua error
-- naming the reader and what it made.
local function refused(file, readers, when)
  for name, argument in pairs(file.readers) do
    local reader = assert(readers[name], "the " .. name .. " reader was kept " .. when)
    for _ = 1, 3 do
      local ok, message = pcall(reader, argument)
      local expected = name .. " called after its " .. file.made .. " was made"
      assert(not ok and tostring(message):find(expected, 1, true),
             name .. " " .. when .. ": " .. tostring(ok) .. ", " .. tostring(message))
    end
  end
end

for _, file in ipairs(files) do
  for _, keeper in ipairs(keepers) do
    local how = keeper.how
    kept = {}
    local stop = keeper.start()
    local ok, message = pcall(file.read)
    stop()
    assert(ok ~= keeper.fails, "the file read kept by a " .. how .. ": " .. tostring(message))
    local readers = kept
    refused(file, readers, "by a " .. how)

    -- Called again while the next one is read, as the file's own readers
    -- work: each still refused, and the next one as the file made it.
    kept = {}
    local calls = 0
    debug.sethook(function()
      keep()
      if calls == 0 and next(kept) then
        calls = 1
        refused(file, readers, "by a " .. how .. " while the next is read")
      end
    end, "c")
    local made = file.read()
    debug.sethook()
    assert(calls == 1, "the kept readers were called while the next was read")
    assert(file.holds(made), "the next " .. file.made .. " holds what its file wrote")
    print("ok: readers kept by a " .. how .. " after the " .. file.made .. " was made")
  end
end

-- The program goes on: a game is still made and played.
local game = emissions.new_history("demo", "Player", "Dr")
game:process(1)
assert(game:turn() == 2)
