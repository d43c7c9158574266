-- Script code that an engine function runs makes garbage that the collector
-- collects as it goes: the handler of an error raised inside an engine
-- function (which runs before the error leaves it) holds at its peak what
-- the same handler holds after a plain error, not all that it made.
local emissions = require "emissions"
dofile("../support/finalisable.lua")
dofile("../support/short_lived_garbage.lua")

local function handler()
  for _ = 1, 16 do garbage() end
  return "handled"
end

local plain = measure(function()
  assert(select(2, xpcall(function() error("plain") end, handler)) == "handled")
end)
local engine = measure(function()
  assert(select(2, xpcall(function() emissions.load_history(nil) end, handler)) == "handled")
end)
print(string.format("handler's peak: %.0f KiB after a plain error, %.0f KiB inside load_history", plain, engine))
assert(plain < 16 * 1024, "the handler alone holds " .. plain .. " KiB")
assert(engine < 2 * plain + 1024, "inside the engine function the handler holds " .. engine .. " KiB")
