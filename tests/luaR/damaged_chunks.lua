-- A seeded stress of the chunk loader and of the machine that runs what it
-- loads: string.dump of four functions (chunk_runs.lua), each time with a
-- few bytes changed, through loadstring, or one time in four through load a
-- few bytes at a time (as the four whole dumps are loaded first, the
-- collector stepping meanwhile). A chunk that loads runs as chunk_runs.lua
-- runs it. A chunk may be refused or fail with a Lua error; what it may not
-- do is crash, hang or swell (the test's heap holds 256 MiB), and no load
-- may run out of memory: the loader believes no count that the chunk's
-- bytes could not hold.
--
-- stress(seed, chunks) returns how many chunks loaded and how many of those
-- ran to their end.

local runs = test_dofile("luaR/chunk_runs.lua")
local functions, run, results = runs.functions, runs.run, runs.results
local dumps = {}
for i, f in ipairs(functions) do dumps[i] = string.dump(f) end

local header = 12 -- bytes of a chunk's header, which only has to match

-- `dump` with one to four bytes changed past its header: mostly to any
-- value, sometimes to one that makes a count or an argument extreme.
local function damaged(dump, random)
  local extremes = { 0, 1, 0x7f, 0x80, 0xff }
  for _ = 1, random(4) do
    local at = random(header + 1, #dump)
    local byte = random(3) == 1 and extremes[random(#extremes)] or random(0, 255)
    dump = dump:sub(1, at - 1) .. string.char(byte) .. dump:sub(at + 1)
  end
  return dump
end

-- A reader that gives `bytes` a few at a time, so that the counts and
-- strings of a chunk reach past the reader's blocks; with `collect`, the
-- collector takes a step before each piece, so that it marks the functions
-- being loaded.
local function pieces(bytes, random, collect)
  local at = 1
  return function()
    if collect then collectgarbage("step") end
    local size = random(16)
    at = at + size
    return bytes:sub(at - size, at - 1)
  end
end

function stress(seed, chunks)
  math.randomseed(seed)
  local random = math.random
  -- Whole, a dump loads a few bytes at a time as the function it was, the
  -- collector stepping meanwhile: each of the four, and one whose strings
  -- live nowhere else.
  for i, f in ipairs(functions) do
    local chunk = assert(load(pieces(dumps[i], random, true)))
    assert(results(chunk(unpack(runs.arguments))) == results(f(unpack(runs.arguments))),
           "a function loaded in pieces answers otherwise")
  end
  local strings = {}
  for i = 1, 100 do strings[i] = ("%d-%d"):format(seed, i) end
  local dump = string.dump(assert(loadstring("return '" .. table.concat(strings, "', '") .. "'")))
  local whole = table.concat(strings, " ")
  strings = nil
  collectgarbage()
  local chunk = assert(load(pieces(dump, random, true)))
  collectgarbage()
  assert(results(chunk()) == whole, "a function loaded in pieces lost its strings")
  local loaded, ran = 0, 0
  for _ = 1, chunks do
    local bytes = damaged(dumps[random(#dumps)], random)
    local chunk, message
    if random(4) == 1 then
      chunk, message = load(pieces(bytes, random), "=pieces")
    else
      chunk, message = loadstring(bytes)
    end
    if chunk then
      loaded = loaded + 1
      if run(chunk) then ran = ran + 1 end
    elseif message:find("not enough memory", 1, true) then
      error("a damaged chunk's load ran out of memory: " .. message)
    end
  end
  return loaded, ran
end
