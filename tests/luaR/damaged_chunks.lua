-- A seeded stress of the chunk loader and of the machine that runs what it
-- loads: string.dump of four functions, each time with a few bytes changed,
-- through loadstring, or one time in four through load a few bytes at a
-- time (as the four whole dumps are loaded first, the collector stepping
-- meanwhile). A chunk that loads runs in a small environment of its own, on
-- a coroutine with a count hook. A chunk may be refused or fail with a Lua
-- error; what it may not do is crash, hang or swell (the test's heap holds
-- 256 MiB), and no load may run out of memory: the loader believes no count
-- that the chunk's bytes could not hold.
--
-- stress(seed, chunks) returns how many chunks loaded and how many of those
-- ran to their end.

-- The four functions: between them they use every kind of instruction.
local function closures(n, ...)
  local parts, count = { ... }, select("#", ...)
  local function add(k) count = count + k return count end
  for i = 1, n do add(parts[i] or i) end
  local t = { add(1), add(2), ... }
  return count, #t, unpack(t)
end

local function tables(n)
  local t = { 1, 2, 3, "x", "y", n = n, [10] = true, { n, -n } }
  local sum = 0
  for i = #t, 1, -1 do
    if type(t[i]) == "number" then sum = sum + t[i] % 7 * 2 ^ 2 / 3 - 1 end
  end
  for k, v in pairs(t) do sum = sum + (tonumber(v) or #tostring(k)) end
  t.n, t[n] = nil, sum
  return sum, t[n], #t
end

local function objects(n)
  local meta = {}
  meta.__index = function(_, key) return key .. "!" end
  meta.__lt = function(a, b) return rawget(a, 1) < rawget(b, 1) end
  meta.__add = function(a, b) return setmetatable({ rawget(a, 1) + rawget(b, 1) }, meta) end
  local a, b = setmetatable({ n }, meta), setmetatable({ n + 1 }, meta)
  local text = a.missing .. n .. tostring(a < b) .. tostring(a <= b)
  if not (a == b) and -n < 0 then text = text .. rawget(a + b, 1) end
  return text, a ~= b, not a
end

local function control(n)
  local made, i = {}, 0
  while i < n do
    i = i + 1
    local j = i
    made[i] = function() return j * 2 end
  end
  repeat n = n - 1 until n <= 0 or made[n] == nil
  local function down(k) if k > 0 then return down(k - 1) end return k end
  local ok, message = pcall(error, { made[1] and made[1]() or false })
  return down(#made), ok or message[1], n > 0 and "more" or "none"
end

local functions = { closures, tables, objects, control }
local dumps = {}
for i, f in ipairs(functions) do dumps[i] = string.dump(f) end

-- The environment of a chunk: functions that neither touch the world nor
-- run long in C.
local function environment()
  return {
    select = select, unpack = unpack, type = type, tostring = tostring, tonumber = tonumber,
    pairs = pairs, ipairs = ipairs, next = next, pcall = pcall, error = error,
    setmetatable = setmetatable, getmetatable = getmetatable, rawget = rawget, rawset = rawset,
  }
end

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

-- Runs a chunk on a coroutine of its own with a count hook: past its steps,
-- every instruction fails, so that no pcall of the chunk's holds it.
local steps = 2000
local function run(chunk)
  setfenv(chunk, environment())
  local thread = coroutine.create(chunk)
  debug.sethook(thread, function()
    debug.sethook(thread, function() error("out of steps", 0) end, "", 1)
    error("out of steps", 0)
  end, "", steps)
  return (coroutine.resume(thread, 3, 4, 5))
end

-- The results of a call as one text.
local function results(...)
  local text = {}
  for i = 1, select("#", ...) do text[i] = tostring((select(i, ...))) end
  return table.concat(text, " ")
end

function stress(seed, chunks)
  math.randomseed(seed)
  local random = math.random
  -- Whole, a dump loads a few bytes at a time as the function it was, the
  -- collector stepping meanwhile: each of the four, and one whose strings
  -- live nowhere else.
  for i, f in ipairs(functions) do
    local chunk = assert(load(pieces(dumps[i], random, true)))
    assert(results(chunk(3, 4, 5)) == results(f(3, 4, 5)), "a function loaded in pieces answers otherwise")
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
