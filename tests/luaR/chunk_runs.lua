-- What the stresses of damaged chunks share: the functions whose dumps they
-- damage, and how a chunk that loads is run. A chunk may be refused or fail
-- with a Lua error; what it may not do is crash, hang or swell.
--
-- This file is loaded as "luaR/chunk_runs.lua" wherever the checkout lies,
-- so the dumps of its functions are the same bytes everywhere, and a
-- stress replays from its seed alone.

local runs = {}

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

runs.functions = { closures, tables, objects, control }

-- The arguments each is run with.
runs.arguments = { 3, 4, 5 }

-- The first local that the debug library misnamed in a run (below).
local misnamed

-- Writes a value other than the one it read into each local that the
-- debug library names at `level` of `thread`, reads it back, and puts back
-- the value it read. A damaged chunk's records of its locals may name any
-- slot, and only a slot that the frame owns may be named: a write past the
-- function slot of a call in progress would overwrite the callee's
-- function or arguments, and the next walk of the stack, or the C function
-- called, would fail. (A C function's frame is its own, and setlocal
-- changes nothing there.)
local function probe_locals(thread, level)
  local info = debug.getinfo(thread, level, "S")
  if not info or info.what == "C" then return end
  for n = 1, 300 do
    local name, value = debug.getlocal(thread, level, n)
    if not name then break end
    local other = value == 42 and 43 or 42
    local set = debug.setlocal(thread, level, n, other)
    local _, read = debug.getlocal(thread, level, n)
    if set ~= name or read ~= other then
      misnamed = misnamed or ("local %d of level %d is %s, set %s"):format(n, level, name, tostring(set))
    end
    debug.setlocal(thread, level, n, value)
  end
end

-- probe(thread, level): probes from a thread of its own, which has no hook,
-- so that the probe takes none of a chunk's steps and fires none of its
-- hooks. At level 0 of `thread` lies the call of the probe. A chunk's
-- thread may have no room left for a value that setlocal moves there: the
-- probe then ends there, and the thread lives on for the next.
local probe = coroutine.wrap(function(...)
  local thread, level = ...
  while true do
    pcall(probe_locals, thread, level)
    thread, level = coroutine.yield()
  end
end)

-- The functions that a chunk is given: ones that neither touch the world
-- nor run long in C.
local given = {
  select = select, unpack = unpack, type = type, tostring = tostring, tonumber = tonumber,
  pairs = pairs, ipairs = ipairs, next = next, pcall = pcall, error = error,
  setmetatable = setmetatable, getmetatable = getmetatable, rawget = rawget, rawset = rawset,
}

-- A pair that a sort orders with one call of its comparator.
local pair = { 1, 2 }

-- The environment of a chunk to run on `thread`: the functions given, each
-- as it is or, with `locals`, called through a Lua function that first
-- probes the locals of its caller, from itself and from a comparator of
-- table.sort. Also the functions of the stress that then run on the thread,
-- as a set.
local function environment(thread, locals)
  local env, ours = {}, { [probe] = true, [table.sort] = true }
  local function comparator() probe(thread, 4) return false end
  ours[comparator] = true
  for key, f in pairs(given) do
    env[key] = f
    if locals then
      env[key] = function(...)
        probe(thread, 2)
        table.sort(pair, comparator)
        return f(...)
      end
      ours[env[key]] = true
    end
  end
  return env, ours
end

-- Runs a chunk on a coroutine of its own with a count hook: past its steps,
-- every instruction fails, so that no pcall of the chunk's holds it. With
-- `locals`, the locals of each function called, of its caller, and of each
-- function returned from are probed from the hook (but for the stress's
-- own), and those of the chunk's functions as they call the functions
-- given (above). Answers whether the chunk ran to its end.
local steps = 2000
function runs.run(chunk, locals)
  local thread = coroutine.create(chunk)
  local env, ours = environment(thread, locals)
  setfenv(chunk, env)
  debug.sethook(thread, function(event)
    if event == "count" then
      debug.sethook(thread, function() error("out of steps", 0) end, "", 1)
      error("out of steps", 0)
    end
    if ours[debug.getinfo(2, "f").func] then return end
    probe(thread, 2)
    if event == "call" then probe(thread, 3) end
  end, locals and "cr" or "", steps)
  local ran = coroutine.resume(thread, unpack(runs.arguments))
  -- The debug library keeps a thread's hook until it is taken off, the
  -- thread too, which the hook names.
  debug.sethook(thread)
  -- In its steps a chunk may fill the heap (a string that doubles at each
  -- step), which then holds its garbage until the collector gets round to
  -- it: it is freed now, so that the stress does not run out of memory.
  if collectgarbage("count") > 4 * 1024 then collectgarbage() end
  local wrong
  wrong, misnamed = misnamed, nil
  assert(not wrong, wrong)
  return ran
end

-- The results of a call as one text.
function runs.results(...)
  local text = {}
  for i = 1, select("#", ...) do text[i] = tostring((select(i, ...))) end
  return table.concat(text, " ")
end

return runs
