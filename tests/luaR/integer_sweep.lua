-- A seeded sweep of the runtime's libraries with integers at and beyond the
-- ends of an int: every function that reads a number is called with each
-- end value in each of its numeric arguments (all combinations), then with
-- random mixes of end values, values beside them and small ones. A call may
-- fail with a Lua error; what it may not do is crash, hang or overflow (the
-- sanitizer tree stops at the first signed overflow or bad shift). The
-- functions the runtime reckons differently are checked against what they
-- must answer.
--
-- sweep(seed) returns the number of calls made.

local ends = {
  2^31, -2^31, 2^31 + 1, -2^31 - 1, 2^31 - 1, -2^31 + 1, 2^32 + 1,
  2^53, -2^53, 2^63, -2^63, 2^64, 1/0, -1/0, 0/0, -1, 0, 1,
}

local random = math.random
local unpack, select, pcall, type = unpack, select, pcall, type

-- A table with values at small indices, at the ends and past them.
local function sample_table()
  local t = { "a", "b", "c", [-1] = "m", [0] = "z" }
  for _, k in ipairs(ends) do
    if k == k then t[k] = "e" end
  end
  return t
end

-- A Lua function with locals and upvalues, for the debug functions.
local up1, up2 = 1, 2
local function with_upvalues(a, b) return up1 + up2 + a + b end

-- Runs `f` inside a fresh coroutine that holds two locals, so that a level or
-- a local index found there changes nothing of the sweep's own.
local function in_coroutine(f, ...)
  local args, n = { ... }, select("#", ...)
  local co = coroutine.create(function()
    local first, second = 1, 2
    local ok, message = pcall(f, unpack(args, 1, n))
    return ok, message, first, second
  end)
  return coroutine.resume(co)
end

-- What each function is called with: "n" is a numeric argument (swept),
-- anything else a fixed argument made fresh for each call.
local fixed = {
  s = function() return "hello, world" end,
  p = function() return "(o)(r?)" end,
  t = sample_table,
  f = function() return with_upvalues end,
  v = function() return "value" end,
  fmt = function() return "%d %5.2f %x %c %g %i %o %u %e %s %q" end,
}

local calls = {
  -- base
  { "select", select, "n", "v", "v", "v" },
  { "unpack", unpack, "t", "n", "n" },
  { "ipairs step", (ipairs({})), "t", "n" },
  { "tonumber", tonumber, "s", "n" },
  { "tonumber 16", function(base) return tonumber("7fffffff", base) end, "n" },
  { "tostring", tostring, "n" },
  { "error", error, "v", "n" },
  { "getfenv", function(level) return in_coroutine(getfenv, level) end, "n" },
  { "setfenv", function(level) return in_coroutine(setfenv, level, {}) end, "n" },
  { "rawget", rawget, "t", "n" },
  { "rawset", rawset, "t", "n", "v" },
  { "next", next, "t", "n" },
  { "index", function(t, k) return t[k] end, "t", "n" },
  { "assign", function(t, k, v) t[k] = v return t[k] end, "t", "n", "v" },
  { "length after assign", function(t, k) t[k] = 1 return #t end, "t", "n" },
  { "constant", function(k)
      local chunk = loadstring(string.format("local t = {[%.17g] = 1, %.17g} return t[%.17g], -(%.17g)", k, k, k, k))
      return chunk and chunk()
    end, "n" },
  { "collectgarbage step", function(n) return collectgarbage("step", n) end, "n" },
  { "collectgarbage setpause", function(n) return collectgarbage("setpause", n) end, "n" },
  { "collectgarbage setstepmul", function(n) return collectgarbage("setstepmul", n) end, "n" },
  -- string
  { "string.byte", string.byte, "s", "n", "n" },
  { "string.char", string.char, "n", "n" },
  { "string.sub", string.sub, "s", "n", "n" },
  { "string.rep", string.rep, "s", "n" },
  { "string.find", string.find, "s", "p", "n" },
  { "string.find plain", function(s, init) return string.find(s, "o", init, true) end, "s", "n" },
  { "string.match", string.match, "s", "p", "n" },
  { "string.gsub", string.gsub, "s", "p", "v", "n" },
  { "string.format", string.format, "fmt", "n", "n", "n", "n", "n", "n", "n", "n", "n", "v", "v" },
  { "string.format one", function(n) return string.format("%d|%x|%c|%5.1f|%s|%q", n, n, n, n, n, n) end, "n" },
  -- table
  { "table.insert", table.insert, "t", "n", "v" },
  { "table.remove", table.remove, "t", "n" },
  { "table.concat", table.concat, "t", "v", "n", "n" },
  { "table.setn", table.setn, "t", "n" },
  { "table.maxn", table.maxn, "t" },
  { "table.getn", table.getn, "t" },
  -- math: below, every function by the numbers it reads
  { "arithmetic", function(a, b) return a + b, a - b, a * b, a / b, a % b, a ^ b, -a, a < b, a == b end, "n", "n" },
  { "numeric for", function(a, b) local n = 0 for _ = a, b, (b - a) / 4 do n = n + 1 if n > 8 then break end end return n end, "n", "n" },
  -- coroutine
  { "coroutine.resume", function(a, b)
      local co = coroutine.create(function(...) return coroutine.yield(...) end)
      return coroutine.resume(co, a, b), coroutine.resume(co, b, a), coroutine.status(co)
    end, "n", "n" },
  { "coroutine.wrap", function(a) return coroutine.wrap(function(x) return x end)(a) end, "n" },
  -- debug and os: not in the list above, but they read integers too
  { "debug.getinfo", function(level) return in_coroutine(debug.getinfo, level, "nSlu") end, "n" },
  { "debug.getlocal", function(level, n) return in_coroutine(debug.getlocal, level, n) end, "n", "n" },
  { "debug.setlocal", function(level, n) return in_coroutine(debug.setlocal, level, n, 0) end, "n", "n" },
  { "debug.getupvalue", debug.getupvalue, "f", "n" },
  { "debug.setupvalue", function(f, n) local ok = debug.setupvalue(f, n, 1) up1, up2 = 1, 2 return ok end, "f", "n" },
  { "debug.traceback", debug.traceback, "v", "n" },
  { "debug.traceback thread", function(level) return debug.traceback(coroutine.create(print), "x", level) end, "n" },
  { "debug.sethook", function(count) debug.sethook(function() end, "", count) debug.sethook() end, "n" },
  { "os.time", function(a, b) return os.time{ year = a, month = b, day = a, hour = b, min = a, sec = b } end, "n", "n" },
  { "os.time year", function(year) return os.time{ year = year, month = 1, day = 1 } end, "n" },
  { "os.date", function(t) return os.date("*t", t), os.date("!*t", t), os.date("%Y-%m-%d %H:%M:%S", t) end, "n" },
  -- a time whose year is past INT_MAX, yet less 1900 is an int
  { "os.date far", function(d) return os.date("!*t", 6.77679920119872e16 + d) end, "n" },
  { "os.difftime", os.difftime, "n", "n" },
}

-- Every function of math (randomseed would reseed the sweep itself), with
-- one number or, where it reads two, two; random in both forms.
do
  local reads_two = { atan2 = true, fmod = true, ldexp = true, max = true, min = true, pow = true, random = true }
  local names = {}
  for name, f in pairs(math) do
    if type(f) == "function" and name ~= "randomseed" then names[#names + 1] = name end
  end
  table.sort(names)
  for _, name in ipairs(names) do
    calls[#calls + 1] = { "math." .. name, math[name], "n" }
    if reads_two[name] then calls[#calls + 1] = { "math." .. name .. " 2", math[name], "n", "n" } end
  end
end

-- The collector's settings as the sweep found them, put back after each
-- call that may change them.
local function restore_collector()
  collectgarbage("restart")
  collectgarbage("setpause", 200)
  collectgarbage("setstepmul", 200)
end

-- What the functions that reckon counts and ranges must answer, where they
-- answer at all: a failed call (a Lua error) is checked by not crashing.
local function is_int(x)
  return x == math.floor(x) and x >= -2^31 and x < 2^31
end

local checks = {
  ["unpack"] = function(results, t, i, j)
    if is_int(i) and is_int(j) and i <= j and j - i < 1000 then
      assert(results.n - 1 == j - i + 1, "unpack answered " .. results.n - 1 .. " values")
    end
  end,
  ["string.rep"] = function(results, s, n)
    if n < 1000 then
      local expected = ""
      for _ = 1, n do expected = expected .. s end
      assert(results[2] == expected, "string.rep answered " .. #results[2] .. " bytes")
    end
  end,
  ["math.random 2"] = function(results, l, u)
    local x = results[2]
    if is_int(l) and is_int(u) then
      assert(x >= l and x <= u and x == math.floor(x), "math.random answered " .. tostring(x))
    end
  end,
}

-- One call: the function under pcall, its answer checked where it must hold.
local function call(entry, args, n)
  local results = { n = 0 }
  local function gather(...) results.n = select("#", ...) for i = 1, results.n do results[i] = select(i, ...) end end
  gather(pcall(entry[2], unpack(args, 1, n)))
  restore_collector()
  local check = checks[entry[1]]
  if check and results[1] then check(results, unpack(args, 1, n)) end
end

-- The walk of a table: its length, then its keys and values in the order
-- that `next` gives them.
local function walk(t)
  local parts = { "#" .. #t }
  for k, v in next, t do parts[#parts + 1] = tostring(k) .. "=" .. tostring(v) end
  return table.concat(parts, " ")
end

-- table.insert at positions near and below 1, on small tables with holes and
-- keys below 1, against the release's C loop (t[i] = t[i - 1] from #t + 1,
-- or pos where greater, down to pos + 1, then t[pos] = v) done with rawget
-- and rawset on a copy built the same way: the same keys and values, the
-- same walk and the same length as the release leaves.
local function check_insert_near_one()
  for _ = 1, 20000 do
    local t, copy = {}, {}
    for _ = 1, random(0, 10) do
      local k, v = random(-6, 8), random(100)
      t[k], copy[k] = v, v
    end
    local pos = random(-8, 2)
    local e = #copy + 1
    if pos > e then e = pos end
    for i = e, pos + 1, -1 do rawset(copy, i, rawget(copy, i - 1)) end
    rawset(copy, pos, "new")
    table.insert(t, pos, "new")
    local got, release = walk(t), walk(copy)
    assert(got == release, "table.insert at " .. pos .. " left " .. got .. "; the release " .. release)
  end
end

-- table.insert far below 1, where it moves through the keys the table holds
-- (at -2^31, beside it, and up to the highest position that does so): every
-- key in (pos, #t + 1] takes the value of the key below it, t[pos] the new
-- one, and no other key changes.
local function check_insert_far_below()
  for _, pos in ipairs{ -2^31, -2^31 + 2, -2^24, -2^20 - 1 } do
    for _ = 1, 50 do
      local t, expected = {}, {}
      for _ = 1, random(0, 10) do
        local k = ({ pos + random(-2, 3), random(-3, 4), random(pos, 0) })[random(3)]
        t[k], expected[k] = k, k
      end
      local e = #t + 1
      for k in pairs(t) do
        if pos < k and k <= e then expected[k] = nil end
      end
      for k, v in pairs(t) do
        if pos <= k and k < e then expected[k + 1] = v end
      end
      expected[pos] = "new"
      table.insert(t, pos, "new")
      for k, v in pairs(t) do
        assert(expected[k] == v, "table.insert at " .. pos .. " left t[" .. k .. "] = " .. tostring(v))
      end
      for k, v in pairs(expected) do
        assert(t[k] == v, "table.insert at " .. pos .. " left t[" .. k .. "] = " .. tostring(t[k]))
      end
    end
  end
end

-- An integer argument for the random part: an end, one beside an end, or
-- a small value.
local function random_integer()
  local kind = random(4)
  if kind <= 2 then return ends[random(#ends)] end
  if kind == 3 then return ends[random(6)] + random(-3, 3) end
  return random(-10, 10)
end

function sweep(seed)
  math.randomseed(seed)
  local made = 0
  local args = {}
  for _, entry in ipairs(calls) do
    -- every pair of ends in the first two numeric arguments; any further
    -- ones follow the first
    local slots = {}
    for i = 3, #entry do
      if entry[i] == "n" then slots[#slots + 1] = i - 2 end
    end
    local width = math.min(#slots, 2)
    local combos = (#ends) ^ width
    for c = 0, combos - 1 do
      for i = 3, #entry do
        args[i - 2] = entry[i] == "n" and 1 or fixed[entry[i]]()
      end
      local rest = c
      for s = 1, #slots do
        local index = s <= width and rest % #ends + 1 or (c % #ends) + 1
        if s <= width then rest = math.floor(rest / #ends) end
        args[slots[s]] = ends[index]
      end
      call(entry, args, #entry - 2)
      made = made + 1
    end
  end
  for _ = 1, 20000 do
    local entry = calls[random(#calls)]
    for i = 3, #entry do
      args[i - 2] = entry[i] == "n" and random_integer() or fixed[entry[i]]()
    end
    call(entry, args, #entry - 2)
    made = made + 1
  end
  check_insert_near_one()
  check_insert_far_below()
  return made
end
